#pragma once
// Slot reduceDamageTaken: hits on the soldier hurt less.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_ReduceTakenDamage : public BaseSkill {
public:
    // damage − damage × clamp01(v / 100) once learnt: never below 0, never
    // above the hit.
    // Called by ResolveHitOnPlayer (CombatFormula) for hits that landed.
    float Apply(float damage) const;
};

}  // namespace zivad
