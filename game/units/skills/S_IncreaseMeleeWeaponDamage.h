#pragma once
// Slot increaseMeleeWeaponDamage: melee hit damage grows by the skill's percentage.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_IncreaseMeleeWeaponDamage : public BaseSkill {
public:
    // Melee hit damage × (1 + v / 100) once learnt; unchanged before.
    // Called by MakeMeleeAttack (CombatFormula) when the soldier strikes.
    float Apply(float damage) const;
};

}  // namespace zivad
