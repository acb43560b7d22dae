/*
 * Returns the added HP alone, not the new total: 200 at 0.1 gives 20.
 */
#include "game/units/skills/S_IncreaseHP.h"

namespace zivad {

float S_IncreaseHP::MaxHpBonus(float assetHp) const {
    return assetHp * Fraction();
}

}  // namespace zivad
