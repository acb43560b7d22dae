#pragma once
// The player's progress in each achievement and how many milestones were claimed.
#include <cstdint>

#include "game/data/StaticAchievementData.h"
#include "game/profile/records/RecordJson.h"

namespace zivad {

struct PlayerAchievementData {
    AchievementType type = AchievementType::KILL_ENEMY;
    int32_t claimTimes = 0;
    int32_t progress = 0;
    bool isReady = false;
    bool operator==(const PlayerAchievementData&) const = default;
};

struct _PlayerAchievementData : OrderedMap<AchievementType, PlayerAchievementData> {
    using Container = OrderedMap<AchievementType, PlayerAchievementData>;
    static constexpr const char* KEY = "player_achievement_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerAchievementData;

    // Achievements whose next milestone's requirement the progress reaches.
    int32_t GetNumberReadyAchievement(const _StaticAchievementData& table) const;
    // Held, and every milestone of the table claimed.
    bool IsAlreadyCompleted(AchievementType type, const _StaticAchievementData& table) const;

    // Each entry's type must be its key.
    Status Check(const JsonPlace& place) const;
};

template <>
struct JsonWriter<PlayerAchievementData> {
    static Json Write(const PlayerAchievementData& r);
};
template <>
struct JsonReader<PlayerAchievementData> {
    static Result<PlayerAchievementData> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
