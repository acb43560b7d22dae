#pragma once
// Slot increaseNormalGunDamage: normal-gun hit damage grows by the skill's percentage.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_IncreaseNormalGunDamage : public BaseSkill {
public:
    // Normal-gun hit damage × (1 + v / 100) once learnt; unchanged before.
    // Called by MakeGunAttack (CombatFormula) for normal-gun shots.
    float Apply(float damage) const;
};

}  // namespace zivad
