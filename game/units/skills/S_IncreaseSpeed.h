#pragma once
// Slot increaseSpeed: faster running, a share of the soldier's own level asset.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_IncreaseSpeed : public BaseSkill {
public:
    // Move speed added: the per-level asset's move speed × v / 100.
    // Called by AddSkillBaseStats (CombatFormula) during the stat assembly.
    float MoveSpeedBonus(float assetMoveSpeed) const;
};

}  // namespace zivad
