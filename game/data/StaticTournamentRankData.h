#pragma once
// Tournament ranks by score, and the rewards of the top three places.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/RewardData.h"
#include "game/data/JsonRead.h"
#include "game/data/Records.h"

namespace zivad {

struct StaticTournamentRankData {
    // A TournamentRank value.
    int32_t rankIndex = 0;
    std::string rankName;
    // Lowest score of the rank.
    int32_t score = 0;
    std::vector<RewardData> rewards;
};

template <>
struct JsonReader<StaticTournamentRankData> {
    static Result<StaticTournamentRankData> Read(const Json& value, const JsonPlace& place);
};

// Listed in ascending order of score, starting at 0.
struct _StaticTournamentRankData {
    static constexpr const char* PATH = "JSON/Tournament Data/tournament_rank_data";
    std::vector<StaticTournamentRankData> ranks;

    static Result<_StaticTournamentRankData> Load(const std::string& resourcePath = PATH);

    const StaticTournamentRankData* GetData(int32_t rankIndex) const;
    // The last rank whose score is reached; below every rank, the first
    // rank's index (0 for an empty table).
    int32_t GetCurrentRank(int32_t score) const;
};

inline constexpr const char* PATH_JSON_TOURNAMENT_TOP_RANK_REWARD =
    "JSON/Tournament Data/tournament_top_rank_reward_data";
// Key 0 is first place.
Result<TournamentTopRankRewards> LoadTournamentTopRankRewards(
    const std::string& resourcePath = PATH_JSON_TOURNAMENT_TOP_RANK_REWARD);

}  // namespace zivad
