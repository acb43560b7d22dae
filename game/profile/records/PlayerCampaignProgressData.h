#pragma once
// Campaign progress: which stages are passed on which difficulty, which map
// boxes are claimed, and the earlier per-difficulty form kept only to be
// converted.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/GameEnums.h"
#include "game/profile/records/RecordJson.h"

namespace zivad {

// Stage id ("1.1") → passed on Normal, Hard, Crazy.
struct _PlayerCampaignStageProgressData : OrderedMap<std::string, std::vector<bool>> {
    using Container = OrderedMap<std::string, std::vector<bool>>;
    static constexpr const char* KEY = "player_campaign_stage_progress_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerCampaignStageProgessData;

    // The stage's flags, or three false ones (not stored) for a stage without progress.
    std::vector<bool> GetProgress(const std::string& stageId) const;

    // Every entry holds one flag per difficulty.
    Status Check(const JsonPlace& place) const;
};

// Map → claimed flags of its three boxes.
struct _PlayerCampaignRewardProgressData : OrderedMap<MapType, std::vector<bool>> {
    using Container = OrderedMap<MapType, std::vector<bool>>;
    static constexpr const char* KEY = "player_campaign_reward_progress_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerCampaignRewardProgessData;
    static constexpr size_t BOX_COUNT = 3;

    // Adds three unclaimed boxes for a map without an entry, and saves.
    Status AddNewProgress(MapType map);
    // Nothing (and no save) for a map without an entry or a box index out of range.
    Status ClaimReward(MapType map, int32_t boxIndex);

    Status Check(const JsonPlace& place) const;
};

struct PlayerCampaignProgressData {
    OrderedMap<std::string, std::vector<bool>> stageProgress;
    bool operator==(const PlayerCampaignProgressData& other) const {
        return stageProgress.entries() == other.stageProgress.entries();
    }
};

// The earlier form: difficulty → stage id → flags.
struct _PlayerCampaignProgressData : OrderedMap<Difficulty, PlayerCampaignProgressData> {
    using Container = OrderedMap<Difficulty, PlayerCampaignProgressData>;
    static constexpr const char* KEY = "player_campaign_progress_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerCampaignProgessData;

    Status Check(const JsonPlace&) const { return Ok{}; }
};

template <>
struct JsonWriter<PlayerCampaignProgressData> {
    static Json Write(const PlayerCampaignProgressData& r);
};
template <>
struct JsonReader<PlayerCampaignProgressData> {
    static Result<PlayerCampaignProgressData> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
