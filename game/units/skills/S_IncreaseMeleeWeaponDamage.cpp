/*
 * Scales melee damage by Fraction(): 40 at 0.25 becomes 50.
 */
#include "game/units/skills/S_IncreaseMeleeWeaponDamage.h"

namespace zivad {

float S_IncreaseMeleeWeaponDamage::Apply(float damage) const {
    return damage * (1.f + Fraction());
}

}  // namespace zivad
