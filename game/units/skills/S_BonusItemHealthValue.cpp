/*
 * Scales a heal by Fraction(): 50 at a fraction of 0.2 becomes 60.
 */
#include "game/units/skills/S_BonusItemHealthValue.h"

namespace zivad {

float S_BonusItemHealthValue::Apply(float healAmount) const {
    return healAmount * (1.f + Fraction());
}

}  // namespace zivad
