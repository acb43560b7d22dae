/*
 * Returns the increase alone, not the new speed: 4 at 0.25 gives 1.
 */
#include "game/units/skills/S_IncreaseSpeed.h"

namespace zivad {

float S_IncreaseSpeed::MoveSpeedBonus(float assetMoveSpeed) const {
    return assetMoveSpeed * Fraction();
}

}  // namespace zivad
