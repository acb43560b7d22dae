/*
 * Scales special-gun damage by Fraction(): 100 at 0.15 becomes 115.
 */
#include "game/units/skills/S_IncreaseSpecialGunDamage.h"

namespace zivad {

float S_IncreaseSpecialGunDamage::Apply(float damage) const {
    return damage * (1.f + Fraction());
}

}  // namespace zivad
