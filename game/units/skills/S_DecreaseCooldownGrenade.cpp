/*
 * Shortens a cooldown by Fraction(): 10 seconds at 0.3 become 7.
 */
#include "game/units/skills/S_DecreaseCooldownGrenade.h"

#include <algorithm>

namespace zivad {

float S_DecreaseCooldownGrenade::Apply(float cooldown) const {
    return std::max(0.f, cooldown * (1.f - Fraction()));
}

}  // namespace zivad
