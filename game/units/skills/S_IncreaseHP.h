#pragma once
// Slot increaseHP: more max HP, a share of the soldier's own level asset.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_IncreaseHP : public BaseSkill {
public:
    // Max HP added: the per-level asset's HP × v / 100 (0 before learnt).
    // Called by AddSkillBaseStats (CombatFormula) during the stat assembly.
    float MaxHpBonus(float assetHp) const;
};

}  // namespace zivad
