/*
 * Turns the rank JSON into a list in memory and answers look-ups by level or by total experience.
 * The two readers build the records, Load wraps the finished list, and the queries scan it without
 * changing it. Names come from GameData::rankNames, a table loaded separately.
 */
#include "game/data/StaticRankData.h"

#include <cctype>

#include "game/core/GameData.h"

namespace zivad {

Result<RankBenefitData> JsonReader<RankBenefitData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    RankBenefitData benefit;
    in.Field("type", benefit.type);
    in.Field("value", benefit.value);
    return in.Finish(benefit);
}

Result<StaticRankData> JsonReader<StaticRankData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticRankData rank;
    in.Field("level", rank.level);
    in.Field("exp", rank.exp);
    in.Field("rewards", rank.rewards);
    in.Field("benefits", rank.benefits);
    return in.Finish(std::move(rank));
}

Result<_StaticRankData> _StaticRankData::Load(const std::string& resourcePath) {
    auto ranks = LoadJsonAs<std::vector<StaticRankData>>(resourcePath);
    if (!ranks) return Error{ranks.error()};
    _StaticRankData data;
    data.ranks = std::move(ranks).value();
    return data;
}

const StaticRankData* _StaticRankData::GetData(int32_t level) const {
    for (const auto& rank : ranks)
        if (rank.level == level) return &rank;
    return nullptr;
}

int32_t _StaticRankData::GetExpOfLevel(int32_t level) const {
    const auto* rank = GetData(level);
    return rank ? rank->exp : 0;
}

// Walks from the last rank down, which relies on ascending exp. With thresholds 0, 100 and 300, a
// total of 150 skips 300 and stops at 100.
int32_t _StaticRankData::GetLevelByExp(int32_t exp) const {
    for (auto it = ranks.rbegin(); it != ranks.rend(); ++it)
        if (it->exp <= exp) return it->level;
    // Below every threshold the player holds the lowest rank, not the highest.
    return ranks.empty() ? 0 : ranks.front().level;
}

std::string _StaticRankData::GetRankName(int32_t level) const {
    const auto& names = GameData::rankNames;
    if (!names) return {};
    auto it = names->find(level);
    if (it == names->end()) return {};
    std::string upper = it->second;
    // std::toupper is undefined for negative values other than EOF, and char may be signed, so
    // bytes above 127 go through unsigned char first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace zivad
