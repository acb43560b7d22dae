#pragma once
// The gun and level recommended for each stage, per difficulty.
#include <cstdint>
#include <string>

#include "engine/core/Result.h"
#include "game/core/GameEnums.h"
#include "game/data/JsonRead.h"
#include "game/data/OrderedMap.h"

namespace zivad {

struct SimpleGunData {
    int32_t id = 0;
    int32_t level = 0;
};

template <>
struct JsonReader<SimpleGunData> {
    static Result<SimpleGunData> Read(const Json& value, const JsonPlace& place);
};

// Stage id to recommended gun.
using StaticRecommendGunData = OrderedMap<std::string, SimpleGunData>;

struct _StaticRecommendGunData {
    static constexpr const char* PATH = "JSON/Static Data/static_recommend_gun_data";
    OrderedMap<Difficulty, StaticRecommendGunData> byDifficulty;

    static Result<_StaticRecommendGunData> Load(const std::string& resourcePath = PATH);
    // Nothing when the difficulty or the stage is absent.
    const SimpleGunData* GetData(Difficulty difficulty, const std::string& stageId) const;
};

}  // namespace zivad
