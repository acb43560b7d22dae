#pragma once
// How the soldier holds a gun: it picks the pistol or the rifle idle, aim
// and shoot animations.
#include <cstdint>

namespace zivad {

enum class GunType : int32_t { Pistol = 0, Rifle = 1 };

}  // namespace zivad
