/*
 * Keeps the draw (RollEvade) apart from the rule (IsEvaded): a value of 15 evades on rolls 1 to
 * 15.
 */
#include "game/units/skills/S_Evade.h"

#include "engine/core/Random.h"

namespace zivad {

bool S_Evade::IsEvaded(int roll) const {
    return IsLearnt() && value >= static_cast<float>(roll);
}

bool S_Evade::RollEvade() const {
    if (!IsLearnt()) return false;
    return IsEvaded(Random::Game().Range(ROLL_MIN, ROLL_MAX));
}

}  // namespace zivad
