#pragma once
// Today's daily quests and how far the player got in each.
#include <cstdint>
#include <vector>

#include "game/data/StaticDailyQuestData.h"
#include "game/profile/records/RecordJson.h"

namespace zivad {

struct PlayerDailyQuestData {
    DailyQuestType type = DailyQuestType::COMPLETE_ALL_QUEST;
    int32_t progress = 0;
    bool isClaimed = false;
    bool operator==(const PlayerDailyQuestData&) const = default;
};

struct _PlayerDailyQuestData : std::vector<PlayerDailyQuestData> {
    using Container = std::vector<PlayerDailyQuestData>;
    static constexpr const char* KEY = "player_daily_quest_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerDailyQuestData;

    // Quests that reached their table target and are not claimed; a quest
    // whose type the table lacks is never ready.
    int32_t GetNumberReadyQuest(const _StaticDailyQuestData& table) const;
    // The first quest of the type; false when there is none.
    bool IsAlreadyClaimed(DailyQuestType type) const;

    Status Check(const JsonPlace&) const { return Ok{}; }
};

template <>
struct JsonWriter<PlayerDailyQuestData> {
    static Json Write(const PlayerDailyQuestData& r);
};
template <>
struct JsonReader<PlayerDailyQuestData> {
    static Result<PlayerDailyQuestData> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
