#pragma once
// Slot rage (active): more damage, attack speed and critical rate for a while.
#include "game/units/skills/BaseSkill.h"

#include <array>

#include "game/units/UnitStats.h"

namespace zivad {

class S_Rage : public BaseSkill {
public:
    // Rage lasts up to this many one-second steps; death ends it early.
    static constexpr int MAX_SECONDS = 15;

    // The three modifiers the soldier adds when rage starts and removes,
    // the very same values, when it ends: Damage, AttackTimePerSecond and
    // CriticalRate, each AddPercentBase v / 100.
    std::array<ModifierData, 3> Modifiers() const;

    // Posts ActiveRage; the soldier starts the rage when ready.
    void Excute() override;
};

}  // namespace zivad
