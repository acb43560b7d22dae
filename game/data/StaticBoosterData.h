#pragma once
// Boosters sold before a stage, keyed by type name.
#include <cstdint>
#include <string>

#include "engine/core/Result.h"
#include "game/core/GameEnums.h"
#include "game/data/JsonRead.h"
#include "game/data/OrderedMap.h"

namespace zivad {

struct StaticBoosterData {
    BoosterType type = BoosterType::None;
    std::string boosterName;
    std::string description;
    // Coins.
    int32_t price = 0;
    // Carried by the table; the booster effects use fixed factors.
    float value = 0.f;
};

template <>
struct JsonReader<StaticBoosterData> {
    static Result<StaticBoosterData> Read(const Json& value, const JsonPlace& place);
};

struct _StaticBoosterData {
    static constexpr const char* PATH = "JSON/Static Data/static_booster_data";
    OrderedMap<BoosterType, StaticBoosterData> boosters;

    static Result<_StaticBoosterData> Load(const std::string& resourcePath = PATH);
    const StaticBoosterData* GetData(BoosterType type) const { return boosters.Find(type); }
};

}  // namespace zivad
