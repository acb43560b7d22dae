/*
 * Clamps the fraction first, so 1.5 removes the whole hit and no more.
 */
#include "game/units/skills/S_ReduceTakenDamage.h"

#include <algorithm>

namespace zivad {

float S_ReduceTakenDamage::Apply(float damage) const {
    return damage - damage * std::clamp(Fraction(), 0.f, 1.f);
}

}  // namespace zivad
