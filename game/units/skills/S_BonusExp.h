#pragma once
// Slot bonusExp: at the end of a won stage the won stage reports v percent of extra experience.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_BonusExp : public BaseSkill {
public:
    // Posts BonusExpWin with v (a percentage) once learnt; false when it posted
    // nothing. The soldier passes itself as the sender.
    // Called by the soldier's OnFinishStage when the victory starts.
    bool PostStageWinBonus(Component* sender) const;
};

}  // namespace zivad
