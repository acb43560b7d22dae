#pragma once
// Slot increaseDamageUnitMuchHP: gun hits hurt more while the victim is at half health or more.
#include "game/core/AttackData.h"
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_IncreaseDamageToUnitMuchHP : public BaseSkill {
public:
    // Adds TakeMoreDamageWhenHighHP with v percent to a gun hit once learnt;
    // false when it added nothing. The victim decides whether it is healthy
    // enough for the bonus (ApplyEnemyDebuffs).
    // Called by MakeGunAttack (CombatFormula).
    bool AppendDebuff(DebuffList& debuffs) const;
};

}  // namespace zivad
