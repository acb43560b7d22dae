#pragma once
// Slot decreaseCooldownGrenade: grenades come back sooner.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_DecreaseCooldownGrenade : public BaseSkill {
public:
    // The grenade's cooldown × (1 − v / 100) once learnt, never under 0 (a
    // value above 100 would otherwise give a negative wait).
    // Called by the soldier when it sets up its grenade's cooldown.
    float Apply(float cooldown) const;
};

}  // namespace zivad
