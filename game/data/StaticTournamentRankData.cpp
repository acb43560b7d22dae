/*
 * Loads the tournament ranks and the rewards for top places, and finds the rank that a score
 * earns. The ranks stay a list in file order, because GetCurrentRank depends on that order; the
 * top rewards are keyed by place.
 */
#include "game/data/StaticTournamentRankData.h"

#include "game/data/OrderedMap.h"

namespace zivad {

Result<StaticTournamentRankData> JsonReader<StaticTournamentRankData>::Read(const Json& value,
                                                                            const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticTournamentRankData rank;
    in.Field("rankIndex", rank.rankIndex);
    in.Field("rankName", rank.rankName);
    in.Field("score", rank.score);
    in.Field("rewards", rank.rewards);
    return in.Finish(std::move(rank));
}

Result<_StaticTournamentRankData> _StaticTournamentRankData::Load(const std::string& resourcePath) {
    auto ranks = LoadJsonAs<std::vector<StaticTournamentRankData>>(resourcePath);
    if (!ranks) return Error{ranks.error()};
    _StaticTournamentRankData data;
    data.ranks = std::move(ranks).value();
    return data;
}

// The pointer refers into ranks and holds only while that vector is left unchanged.
const StaticTournamentRankData* _StaticTournamentRankData::GetData(int32_t rankIndex) const {
    for (const auto& rank : ranks)
        if (rank.rankIndex == rankIndex) return &rank;
    return nullptr;
}

// Searches from the highest score down: with ranks starting at 0, 500 and 1000, a score of 500
// meets the second threshold exactly and earns that rank.
int32_t _StaticTournamentRankData::GetCurrentRank(int32_t score) const {
    for (auto it = ranks.rbegin(); it != ranks.rend(); ++it)
        if (it->score <= score) return it->rankIndex;
    return ranks.empty() ? 0 : ranks.front().rankIndex;
}

Result<TournamentTopRankRewards> LoadTournamentTopRankRewards(const std::string& resourcePath) {
    // Read through the ordered reader so duplicate or malformed keys are caught.
    auto read = LoadJsonAs<OrderedMap<int32_t, std::vector<RewardData>>>(resourcePath);
    if (!read) return Error{read.error()};
    TournamentTopRankRewards rewards;
    for (const auto& [place, list] : *read) rewards.emplace(place, list);
    return rewards;
}

}  // namespace zivad
