#pragma once
// A bonus an equipment could carry on one stat. Nothing in the game fills or
// applies these yet; the list on every equipment stays empty.
#include <cstdint>

#include "game/units/UnitStats.h"

namespace zivad {

enum class EquipmentOptionAdjust : int32_t { Percent = 0, Point = 1 };

struct EquipmentOption {
    StatsType type = StatsType::Damage;
    EquipmentOptionAdjust adjustType = EquipmentOptionAdjust::Percent;
    float value = 0.f;
    bool operator==(const EquipmentOption&) const = default;
};

}  // namespace zivad
