#pragma once
// Campaign progress by stage id ("1.1": map number, a point, stage number).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/GameData.h"
#include "game/core/GameEnums.h"
#include "game/core/RewardData.h"

namespace zivad {

struct StageNumber {
    int map = 0;
    int stage = 0;
    auto operator<=>(const StageNumber&) const = default;
};

class MapUtils {
public:
    MapUtils() = delete;

    // "{map}.{stage}".
    static std::string StageId(int map, int stage);
    // Both numbers of a stage id, or nothing for text that is not two
    // positive decimal numbers joined by one point. Never throws: ids come
    // from stored progress too.
    static std::optional<StageNumber> ParseStageId(std::string_view stageId);

    // The map number; 0 for a malformed id.
    static int GetMapType(std::string_view stageId);
    // The map's shown name; empty for an unknown map.
    static std::string GetMapName(int map);
    // Stage records of the map in the stage table.
    static int GetNumberOfStage(int map);
    static bool IsLastStageInMap(std::string_view stageId);
    static bool IsLastMap(int map);
    static bool IsLastDifficulty(Difficulty difficulty);
    // The next stage on the same map, else stage 1 of the next map; the same
    // stage after the last stage of the last map. The difficulty is kept.
    static StageData GetNextStage(const StageData& stage);
    // The stage after the furthest stage passed on any difficulty, in map then
    // stage order; "1.1" when nothing is passed. (Taking the latest entry
    // instead would move the frontier back when an earlier stage is replayed.)
    static std::string GetCurrentProgressStageId();
    static bool IsStagePassed(const std::string& stageId, Difficulty difficulty);
    // One above the highest difficulty passed, at most Crazy; Normal when none.
    static Difficulty GetHighestPlayableDifficulty(const std::string& stageId);
    // Difficulties passed on the stage, 0 to 3.
    static int GetNumberOfStar(const std::string& stageId);
    // Stars of every stage of the map.
    static int GetNumberOfStarOfMap(int map);
    // Marks the stage passed on its difficulty and saves; a stage already
    // passed there changes nothing.
    static Status UnlockCampaignProgress(const StageData& stage);
    // The stage's lists for a difficulty; empty when absent.
    static std::vector<RewardData> GetFirstTimeRewards(const std::string& stageId, Difficulty difficulty);
    static std::vector<RewardData> GetStaticRewards(const std::string& stageId, Difficulty difficulty);
};

}  // namespace zivad
