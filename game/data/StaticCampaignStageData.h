#pragma once
// Campaign stage table and the reward boxes of each map.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/GameEnums.h"
#include "game/core/RewardData.h"
#include "game/data/JsonRead.h"
#include "game/data/OrderedMap.h"

namespace zivad {

struct StaticCampaignStageData {
    // Map and stage number joined by a point, e.g. "1.1".
    std::string stageNameId;
    MapType map = MapType::Map_1_Desert;
    // Indexed by difficulty.
    std::vector<int32_t> stamina;
    std::vector<int32_t> coinCompleteStage;
    OrderedMap<Difficulty, std::vector<RewardData>> firstTimeRewards;
    // Its Coin entries are the coins dropped in the stage.
    OrderedMap<Difficulty, std::vector<RewardData>> rewards;
};

struct StaticCampaignBoxRewardData {
    MapType map = MapType::Map_1_Desert;
    OrderedMap<int32_t, std::vector<RewardData>> rewards;
};

template <>
struct JsonReader<StaticCampaignStageData> {
    static Result<StaticCampaignStageData> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<StaticCampaignBoxRewardData> {
    static Result<StaticCampaignBoxRewardData> Read(const Json& value, const JsonPlace& place);
};

struct _StaticCampaignStageData {
    static constexpr const char* PATH = "JSON/Static Data/static_campaign_stage_data";
    static constexpr int32_t LEVEL_INCREASE_MODE_HARD = 2;
    static constexpr int32_t LEVEL_INCREASE_MODE_CRAZY = 7;
    static constexpr int32_t MAX_LEVEL_ENEMY = 20;

    std::vector<StaticCampaignStageData> stages;

    static Result<_StaticCampaignStageData> Load(const std::string& resourcePath = PATH);
    static Result<_StaticCampaignStageData> FromJson(const Json& json, const std::string& resourcePath);

    // Stage ids compare exactly, case included.
    const StaticCampaignStageData* GetData(const std::string& stageId) const;
    // The stage's base level from GameData::campaignStageLevelData, raised by
    // difficulty and kept within 1..MAX_LEVEL_ENEMY; 1 for a stage without one.
    int32_t GetLevelEnemy(const std::string& stageId, Difficulty difficulty) const;
    // 0 when the stage is absent.
    int32_t GetCoinDrop(const std::string& stageId, Difficulty difficulty) const;
    // Nothing when the stage or the difficulty is absent.
    const std::vector<RewardData>* GetFirstTimeRewards(const std::string& stageId,
                                                       Difficulty difficulty) const;
    // 0 when the stage is absent or its list is shorter than the difficulty.
    int32_t GetCoinCompleteStage(const std::string& stageId, Difficulty difficulty) const;
    // Nothing when the stage is absent or its list is shorter than the difficulty.
    std::optional<int32_t> GetStamina(const std::string& stageId, Difficulty difficulty) const;
};

struct _StaticCampaignBoxRewardData {
    static constexpr const char* PATH = "JSON/Static Data/static_campaign_box_reward_data";
    std::vector<StaticCampaignBoxRewardData> boxes;

    static Result<_StaticCampaignBoxRewardData> Load(const std::string& resourcePath = PATH);
    // Box rewards of the first record of the map; nothing when absent.
    const std::vector<RewardData>* GetRewards(MapType map, int32_t boxIndex) const;
};

}  // namespace zivad
