#pragma once
// Which attack animation the soldier plays with the melee weapon in hand.
#include <cstdint>

namespace zivad {

enum class MeleeWeaponType : int32_t { Knife = 0, Pan = 1, Guitar = 2 };

}  // namespace zivad
