/*
 * Answers questions about campaign stages by joining two sources in GameData: the static stage
 * table, which says what stages exist, and the player's progress, which holds a list of flags per
 * stage id, indexed by difficulty. The queries treat a table or record that is not loaded as
 * empty, while UnlockCampaignProgress, the one method that writes, returns an error instead. Map
 * and stage numbers start at 1, difficulties at 0, and the "last" checks depend on that.
 */
#include "game/profile/MapUtils.h"

#include <charconv>

#include "game/core/StaticValue.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/profile/records/PlayerCampaignProgressData.h"

namespace zivad {
namespace {

constexpr int MAP_COUNT = static_cast<int>(EnumNames<MapType>::table.size());
constexpr int DIFFICULTY_COUNT = static_cast<int>(EnumNames<Difficulty>::table.size());

// Six digits at most keep the value well inside an int. The end check refuses trailing text: for
// "1.2.3" the stage part is "2.3", parsing stops at the point, and the whole id is rejected.
std::optional<int> ParsePositive(std::string_view text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

std::vector<bool> Progress(const std::string& stageId) {
    if (!GameData::playerCampaignStageProgress) return std::vector<bool>(DIFFICULTY_COUNT, false);
    return GameData::playerCampaignStageProgress->GetProgress(stageId);
}

const StaticCampaignStageData* StageRecord(const std::string& stageId) {
    return GameData::staticCampaignStageData ? GameData::staticCampaignStageData->GetData(stageId) : nullptr;
}

// Returns a copy, and a difficulty without a list looks the same as one with an empty list.
std::vector<RewardData> RewardsOf(const OrderedMap<Difficulty, std::vector<RewardData>>& lists,
                                  Difficulty difficulty) {
    const std::vector<RewardData>* list = lists.Find(difficulty);
    return list ? *list : std::vector<RewardData>{};
}

}  // namespace

std::string MapUtils::StageId(int map, int stage) { return std::to_string(map) + "." + std::to_string(stage); }

std::optional<StageNumber> MapUtils::ParseStageId(std::string_view stageId) {
    const size_t point = stageId.find('.');
    if (point == std::string_view::npos) return std::nullopt;
    auto map = ParsePositive(stageId.substr(0, point));
    auto stage = ParsePositive(stageId.substr(point + 1));
    if (!map || !stage) return std::nullopt;
    return StageNumber{*map, *stage};
}

int MapUtils::GetMapType(std::string_view stageId) {
    auto parsed = ParseStageId(stageId);
    return parsed ? parsed->map : 0;
}

std::string MapUtils::GetMapName(int map) {
    switch (map) {
        case 1: return StaticValue::NAME_MAP_1_DESERT;
        case 2: return StaticValue::NAME_MAP_2_LAB;
        case 3: return StaticValue::NAME_MAP_3_JUNGLE;
        default: return "";
    }
}

int MapUtils::GetNumberOfStage(int map) {
    if (!GameData::staticCampaignStageData) return 0;
    int count = 0;
    for (const StaticCampaignStageData& stage : GameData::staticCampaignStageData->stages)
        if (static_cast<int>(stage.map) == map) ++count;
    return count;
}

// Compares a stage number with a count, so the stages of a map must be numbered from 1 without
// gaps: with 8 records on map 1, "1.8" is the last.
bool MapUtils::IsLastStageInMap(std::string_view stageId) {
    auto parsed = ParseStageId(stageId);
    return parsed && parsed->stage == GetNumberOfStage(parsed->map);
}

bool MapUtils::IsLastMap(int map) { return map == MAP_COUNT; }

bool MapUtils::IsLastDifficulty(Difficulty difficulty) {
    return static_cast<int>(difficulty) == DIFFICULTY_COUNT - 1;
}

// With 10 stages on map 1, "1.3" gives "1.4" and "1.10" gives "2.1". A malformed id comes back
// unchanged.
StageData MapUtils::GetNextStage(const StageData& stage) {
    auto parsed = ParseStageId(stage.id);
    if (!parsed) return stage;
    StageData next = stage;
    if (parsed->stage < GetNumberOfStage(parsed->map))
        next.id = StageId(parsed->map, parsed->stage + 1);
    else if (!IsLastMap(parsed->map))
        next.id = StageId(parsed->map + 1, 1);
    return next;
}

std::string MapUtils::GetCurrentProgressStageId() {
    std::optional<StageNumber> furthest;
    std::string furthestId;
    if (GameData::playerCampaignStageProgress) {
        for (const auto& [id, flags] : *GameData::playerCampaignStageProgress) {
            bool passed = false;
            for (bool flag : flags) passed = passed || flag;
            auto parsed = ParseStageId(id);
            if (!passed || !parsed) continue;
            // Compares the parsed numbers, map first and then stage. As text, "1.10" would sort
            // before "1.2" and the wrong stage would win.
            if (!furthest || *furthest < *parsed) {
                furthest = parsed;
                furthestId = id;
            }
        }
    }
    if (!furthest) return StageId(1, 1);
    // The difficulty only fills the struct; just the id of the result is used.
    return GetNextStage(StageData{furthestId, Difficulty::Normal}).id;
}

bool MapUtils::IsStagePassed(const std::string& stageId, Difficulty difficulty) {
    const std::vector<bool> flags = Progress(stageId);
    const auto index = static_cast<size_t>(difficulty);
    // A flag list too short for the difficulty counts as not passed.
    return index < flags.size() && flags[index];
}

// Only the highest set flag matters, not gaps below it. No flags give -1 + 1 = 0, {true, false,
// false} gives 1, and with all three set the minimum holds the result at 2.
Difficulty MapUtils::GetHighestPlayableDifficulty(const std::string& stageId) {
    const std::vector<bool> flags = Progress(stageId);
    int highest = -1;
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) highest = static_cast<int>(i);
    const int playable = std::min(highest + 1, DIFFICULTY_COUNT - 1);
    return static_cast<Difficulty>(playable);
}

int MapUtils::GetNumberOfStar(const std::string& stageId) {
    int stars = 0;
    for (bool flag : Progress(stageId)) stars += flag ? 1 : 0;
    return stars;
}

// Walks the stage table rather than the progress, so progress stored for an id the table lacks
// adds no stars.
int MapUtils::GetNumberOfStarOfMap(int map) {
    if (!GameData::staticCampaignStageData) return 0;
    int stars = 0;
    for (const StaticCampaignStageData& stage : GameData::staticCampaignStageData->stages)
        if (static_cast<int>(stage.map) == map) stars += GetNumberOfStar(stage.stageNameId);
    return stars;
}

Status MapUtils::UnlockCampaignProgress(const StageData& stage) {
    auto& records = GameData::playerCampaignStageProgress;
    if (!records) return MakeError("player_campaign_stage_progress_data: not loaded");
    // The cast turns a negative value into a very large one, so the single check below covers both
    // ends of the range.
    const auto index = static_cast<size_t>(stage.difficulty);
    if (index >= static_cast<size_t>(DIFFICULTY_COUNT)) return Ok{};
    std::vector<bool>* flags = FindEntry(*records, stage.id);
    if (flags && (*flags)[index]) return Ok{};
    if (!flags) {
        std::vector<bool> fresh(DIFFICULTY_COUNT, false);
        fresh[index] = true;
        records->Insert(stage.id, std::move(fresh));
    } else {
        (*flags)[index] = true;
    }
    // Reached only when a flag has changed, so replaying a passed stage causes no save.
    return SaveRecord(*records);
}

std::vector<RewardData> MapUtils::GetFirstTimeRewards(const std::string& stageId, Difficulty difficulty) {
    const StaticCampaignStageData* record = StageRecord(stageId);
    return record ? RewardsOf(record->firstTimeRewards, difficulty) : std::vector<RewardData>{};
}

std::vector<RewardData> MapUtils::GetStaticRewards(const std::string& stageId, Difficulty difficulty) {
    const StaticCampaignStageData* record = StageRecord(stageId);
    return record ? RewardsOf(record->rewards, difficulty) : std::vector<RewardData>{};
}

}  // namespace zivad
