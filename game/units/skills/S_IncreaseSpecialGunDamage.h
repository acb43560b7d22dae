#pragma once
// Slot increaseSpecialGunDamage: special-gun hit damage grows by the skill's percentage.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_IncreaseSpecialGunDamage : public BaseSkill {
public:
    // Special-gun hit damage × (1 + v / 100) once learnt; unchanged before.
    // Called by MakeGunAttack (CombatFormula) for special and picked-up gun shots.
    float Apply(float damage) const;
};

}  // namespace zivad
