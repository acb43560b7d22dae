#pragma once
// Player ranks: experience thresholds, rewards on reaching them and benefits.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/GameEnums.h"
#include "game/core/RewardData.h"
#include "game/data/JsonRead.h"

namespace zivad {

enum class RankBenefitType : int32_t { MaxHpPackIngame = 0, BonusCoin = 1, BonusExp = 2 };

template <>
struct EnumNames<RankBenefitType> {
    static constexpr std::array<std::pair<RankBenefitType, std::string_view>, 3> table{{
        {RankBenefitType::MaxHpPackIngame, "MaxHpPackIngame"},
        {RankBenefitType::BonusCoin, "BonusCoin"},
        {RankBenefitType::BonusExp, "BonusExp"},
    }};
};

struct RankBenefitData {
    RankBenefitType type = RankBenefitType::MaxHpPackIngame;
    int32_t value = 0;
};

struct StaticRankData {
    int32_t level = 0;
    // Total experience at which the level starts.
    int32_t exp = 0;
    std::vector<RewardData> rewards;
    std::vector<RankBenefitData> benefits;
};

template <>
struct JsonReader<RankBenefitData> {
    static Result<RankBenefitData> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<StaticRankData> {
    static Result<StaticRankData> Read(const Json& value, const JsonPlace& place);
};

// Listed in ascending order of exp, starting at 0.
struct _StaticRankData {
    static constexpr const char* PATH = "JSON/Static Data/static_rank_data";
    std::vector<StaticRankData> ranks;

    static Result<_StaticRankData> Load(const std::string& resourcePath = PATH);

    const StaticRankData* GetData(int32_t level) const;
    // 0 when the level is absent.
    int32_t GetExpOfLevel(int32_t level) const;
    // The last rank whose exp the total reaches; below every rank, the first
    // rank's level (0 for an empty table).
    int32_t GetLevelByExp(int32_t exp) const;
    // The name from GameData::rankNames, upper-cased; "" when absent.
    std::string GetRankName(int32_t level) const;
};

}  // namespace zivad
