#pragma once
// Slot grenadeStun: grenade hits stun their victims.
#include "game/core/AttackData.h"
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_GrenadeStun : public BaseSkill {
public:
    // Adds Stun for v seconds to a grenade's hit once learnt; false when it
    // added nothing (not learnt, or the list is full).
    // Called by MakeGrenadeAttack (CombatFormula) when the soldier throws.
    bool AppendDebuff(DebuffList& debuffs) const;
};

}  // namespace zivad
