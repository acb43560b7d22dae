#pragma once
// Slot evade: a chance for a hit on the soldier to miss.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_Evade : public BaseSkill {
public:
    // The roll is a whole number drawn from ROLL_MIN to ROLL_MAX, both ends
    // included; v is the chance in 100.
    static constexpr int ROLL_MIN = 1;
    static constexpr int ROLL_MAX = 100;

    // The hit misses when the skill is learnt and v ≥ roll.
    bool IsEvaded(int roll) const;
    // Draws the roll from the game's random numbers; no draw before the
    // skill is learnt, so an unlearnt skill leaves the sequence alone.
    // Called by ResolveHitOnPlayer (CombatFormula), after the immortal check
    // and before the damage reduction.
    bool RollEvade() const;
};

}  // namespace zivad
