/*
 * Scales normal-gun damage by Fraction(): 20 at 0.5 becomes 30.
 */
#include "game/units/skills/S_IncreaseNormalGunDamage.h"

namespace zivad {

float S_IncreaseNormalGunDamage::Apply(float damage) const {
    return damage * (1.f + Fraction());
}

}  // namespace zivad
