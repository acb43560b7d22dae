#pragma once
// Slot bonusItemHealthValue: health pick-ups heal more.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_BonusItemHealthValue : public BaseSkill {
public:
    // A health pick-up's heal × (1 + v / 100) once learnt.
    // Called by the soldier's RestoreHP for amounts from item drops.
    float Apply(float healAmount) const;
};

}  // namespace zivad
