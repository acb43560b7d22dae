#pragma once
// Slot createReflectShield (active): the soldier is immortal and returns part of each hit.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_CreateReflectShield : public BaseSkill {
public:
    // Whole seconds the shield stays up: v rounded down, never negative.
    // The soldier counts them in one-second steps.
    int ShieldSeconds() const;

    // Posts ActiveReflectShield; the soldier raises the shield when ready.
    // While it is up ResolveHitOnPlayer (CombatFormula) sends hits back.
    void Excute() override;
};

}  // namespace zivad
