#pragma once
// The four behaviour states of every enemy; None until its first activation.
#include <cstdint>

namespace zivad {

enum class EnemyState : int32_t {
    None = 0,
    Idle = 1,
    Patrol = 2,
    Attack = 3,
    Die = 4,
};

}  // namespace zivad
