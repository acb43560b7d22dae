/*
 * A learnt value replaces the default outright, even when it is the shorter one.
 */
#include "game/units/skills/S_IncreaseImmortalDuration.h"

namespace zivad {

float S_IncreaseImmortalDuration::ReviveImmortalDuration(float defaultSeconds) const {
    return IsLearnt() ? value : defaultSeconds;
}

}  // namespace zivad
