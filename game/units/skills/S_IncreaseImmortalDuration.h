#pragma once
// Slot increaseImmortalDuration: a longer safe spell after a revive.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_IncreaseImmortalDuration : public BaseSkill {
public:
    // Seconds of immortality after a revive: v once learnt, else the
    // soldier's default (3 s).
    // Called by the soldier's GetReviveImmortalDuration.
    float ReviveImmortalDuration(float defaultSeconds) const;
};

}  // namespace zivad
