#pragma once
// Slot bonusCoin: at the end of a won stage the stage's coins grow by v percent (the campaign controller does
// the sum).
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_BonusCoinCollect : public BaseSkill {
public:
    // Posts BonusCoinCollected with v (a percentage) once learnt; false when it posted
    // nothing. The soldier passes itself as the sender.
    // Called by the soldier's OnFinishStage when the victory starts.
    bool PostStageWinBonus(Component* sender) const;
};

}  // namespace zivad
