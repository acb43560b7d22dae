#pragma once
// Slot recoverAtLowHP: a hit that leaves the soldier at 20 % HP or less starts
// a burst of heals, then the skill rests for a while before it can start again.
#include <functional>

#include "engine/core/Routine.h"
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class BaseUnit;

class S_RecoverAtLowHP : public BaseSkill {
public:
    static constexpr float LOW_HP_PERCENT = 0.2f;
    static constexpr int NUMBER_OF_HEALS = 5;
    static constexpr float HEAL_INTERVAL = 1.f;
    static constexpr int DEFAULT_COOLDOWN = 60;

    // Whole seconds of rest after the heals (the soldier's cooldownRegen).
    int cooldown = DEFAULT_COOLDOWN;
    // False from the first heal until the rest is over (isReadyRegen).
    bool isReady = true;

    // Learnt, ready, and the soldier at LOW_HP_PERCENT or less.
    bool ShouldStart(float hpPercent) const;
    // One heal: maxHp × v / 100, fixed when the burst starts.
    float HealAmount(float maxHp) const;

    // Called by the soldier's TakeDamage when it is still alive after a hit.
    // When ShouldStart holds, starts Regenerate as a routine on the soldier
    // (so it ends with the soldier's object) and returns true; the first
    // heal happens at once. restoreHp is the soldier's RestoreHP(amount,
    // false).
    bool TryStart(BaseUnit& soldier, std::function<void(float)> restoreHp);

    // Heals NUMBER_OF_HEALS times, HEAL_INTERVAL apart, then waits `cooldown`
    // seconds in one-second steps and is ready again. A dead soldier is not
    // healed, but the rest still runs so the skill cannot restart at once
    // after a revive.
    static Routine Regenerate(Ref<S_RecoverAtLowHP> skill, Ref<BaseUnit> soldier,
                              std::function<void(float)> restoreHp);
};

}  // namespace zivad
