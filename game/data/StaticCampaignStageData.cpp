/*
 * Reads the campaign stages and the box rewards of each map from JSON lists, then answers
 * questions about one stage at one difficulty. Most stage queries go through GetData and then pick
 * the difficulty's entry, by position in a plain list or by key in an OrderedMap. GetLevelEnemy is
 * the exception: it takes its base level from the shared GameData::campaignStageLevelData.
 */
#include "game/data/StaticCampaignStageData.h"

#include <algorithm>
#include <cstdint>

#include "game/core/GameData.h"

namespace zivad {

namespace {

// The entry of a per-difficulty list, or nothing past its end.
std::optional<int32_t> AtDifficulty(const std::vector<int32_t>& values, Difficulty difficulty) {
    // The enum's number is the position in the list, so reordering Difficulty would shift every
    // stamina and coin value. A list of two entries answers for 0 and 1 and gives nothing for 2.
    auto index = static_cast<int32_t>(difficulty);
    if (index < 0 || static_cast<size_t>(index) >= values.size()) return std::nullopt;
    return values[static_cast<size_t>(index)];
}

}  // namespace

Result<StaticCampaignStageData> JsonReader<StaticCampaignStageData>::Read(const Json& value,
                                                                          const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticCampaignStageData stage;
    in.Field("stageNameId", stage.stageNameId);
    in.Field("map", stage.map);
    in.Field("stamina", stage.stamina);
    in.Field("coinCompleteStage", stage.coinCompleteStage);
    in.Field("firstTimeRewards", stage.firstTimeRewards);
    in.Field("rewards", stage.rewards);
    return in.Finish(std::move(stage));
}

Result<StaticCampaignBoxRewardData> JsonReader<StaticCampaignBoxRewardData>::Read(const Json& value,
                                                                                  const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticCampaignBoxRewardData box;
    in.Field("map", box.map);
    in.Field("rewards", box.rewards);
    return in.Finish(std::move(box));
}

Result<_StaticCampaignStageData> _StaticCampaignStageData::Load(const std::string& resourcePath) {
    auto json = Resources::LoadJson(resourcePath);
    if (!json) return Error{json.error()};
    return FromJson(*json, resourcePath);
}

// Takes a document that is already parsed; resourcePath serves only to say where an error lies.
// Stages keep the list's order, and repeated ids are not rejected.
Result<_StaticCampaignStageData> _StaticCampaignStageData::FromJson(const Json& json,
                                                                    const std::string& resourcePath) {
    auto stages = ReadJson<std::vector<StaticCampaignStageData>>(json, JsonPlace{resourcePath, ""});
    if (!stages) return Error{stages.error()};
    _StaticCampaignStageData data;
    data.stages = std::move(stages).value();
    return data;
}

const StaticCampaignStageData* _StaticCampaignStageData::GetData(const std::string& stageId) const {
    // The first match wins when an id repeats. The pointer leads into the stages vector, so
    // changing that vector can leave it dangling.
    for (const auto& stage : stages)
        if (stage.stageNameId == stageId) return &stage;
    return nullptr;
}

// The id is not looked up in stages, so a stage known only to the level data still gets its level.
// While that data is unset, every stage is level 1.
int32_t _StaticCampaignStageData::GetLevelEnemy(const std::string& stageId, Difficulty difficulty) const {
    const auto& levels = GameData::campaignStageLevelData;
    if (!levels) return 1;
    auto it = levels->find(stageId);
    if (it == levels->end()) return 1;
    // Widened to 64 bits so that the raise cannot overflow. A base of 15 becomes 17 on Hard; on
    // Crazy it reaches 22 and is cut to 20.
    int64_t level = it->second;
    if (difficulty == Difficulty::Hard) level += LEVEL_INCREASE_MODE_HARD;
    if (difficulty == Difficulty::Crazy) level += LEVEL_INCREASE_MODE_CRAZY;
    return static_cast<int32_t>(std::clamp<int64_t>(level, 1, MAX_LEVEL_ENEMY));
}

int32_t _StaticCampaignStageData::GetCoinDrop(const std::string& stageId, Difficulty difficulty) const {
    const auto* stage = GetData(stageId);
    if (!stage) return 0;
    const auto* rewards = stage->rewards.Find(difficulty);
    // A stage without rewards for this difficulty gives 0, the same as an absent stage.
    if (!rewards) return 0;
    // Coin entries add up and other rewards are skipped: coins of 100 and 50 give 150. The wide
    // sum is clamped at the end, so a huge total stops at the int32_t limit instead of wrapping.
    int64_t coins = 0;
    for (const auto& reward : *rewards)
        if (reward.type == RewardType::Coin) coins += reward.value;
    return static_cast<int32_t>(std::clamp<int64_t>(coins, INT32_MIN, INT32_MAX));
}

const std::vector<RewardData>* _StaticCampaignStageData::GetFirstTimeRewards(const std::string& stageId,
                                                                             Difficulty difficulty) const {
    const auto* stage = GetData(stageId);
    return stage ? stage->firstTimeRewards.Find(difficulty) : nullptr;
}

int32_t _StaticCampaignStageData::GetCoinCompleteStage(const std::string& stageId,
                                                       Difficulty difficulty) const {
    const auto* stage = GetData(stageId);
    if (!stage) return 0;
    // A listed 0 and a missing entry look the same to the caller, unlike in GetStamina, which
    // keeps them apart.
    return AtDifficulty(stage->coinCompleteStage, difficulty).value_or(0);
}

std::optional<int32_t> _StaticCampaignStageData::GetStamina(const std::string& stageId,
                                                            Difficulty difficulty) const {
    const auto* stage = GetData(stageId);
    if (!stage) return std::nullopt;
    return AtDifficulty(stage->stamina, difficulty);
}

Result<_StaticCampaignBoxRewardData> _StaticCampaignBoxRewardData::Load(const std::string& resourcePath) {
    auto boxes = LoadJsonAs<std::vector<StaticCampaignBoxRewardData>>(resourcePath);
    if (!boxes) return Error{boxes.error()};
    _StaticCampaignBoxRewardData data;
    data.boxes = std::move(boxes).value();
    return data;
}

const std::vector<RewardData>* _StaticCampaignBoxRewardData::GetRewards(MapType map, int32_t boxIndex) const {
    // The first record of the map decides: if it lacks boxIndex, later records of the same map are
    // not tried. boxIndex is a key, not a position.
    for (const auto& box : boxes)
        if (box.map == map) return box.rewards.Find(boxIndex);
    return nullptr;
}

}  // namespace zivad
