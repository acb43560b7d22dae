/*
 * Runs a burst of heals and a rest as one timed routine, with isReady barring a second start until
 * both are over. The Refs are read again after waits because either object may be gone by then.
 */
#include "game/units/skills/S_RecoverAtLowHP.h"

#include "game/units/BaseUnit.h"

namespace zivad {

bool S_RecoverAtLowHP::ShouldStart(float hpPercent) const {
    return IsLearnt() && isReady && hpPercent <= LOW_HP_PERCENT;
}

float S_RecoverAtLowHP::HealAmount(float maxHp) const {
    return maxHp * Fraction();
}

bool S_RecoverAtLowHP::TryStart(BaseUnit& soldier, std::function<void(float)> restoreHp) {
    if (soldier.isDead || !ShouldStart(soldier.HpPercent())) return false;
    // An inactive soldier cannot run routines: the skill then stays ready.
    return soldier.StartRoutine(Regenerate(this, &soldier, std::move(restoreHp))).Valid();
}

Routine S_RecoverAtLowHP::Regenerate(Ref<S_RecoverAtLowHP> skill, Ref<BaseUnit> soldier,
                                     std::function<void(float)> restoreHp) {
    S_RecoverAtLowHP* self = skill.Get();
    BaseUnit* unit = soldier.Get();
    if (!self || !unit) co_return;
    self->isReady = false;
    // Amount and rest are read once, so later changes to maxHp or cooldown leave this run alone.
    const float amount = self->HealAmount(unit->stats.maxHp);
    const int rest = self->cooldown;
    for (int i = 0; i < NUMBER_OF_HEALS; ++i) {
        unit = soldier.Get();
        if (unit && !unit->isDead && restoreHp) restoreHp(amount);
        // The wait follows the fifth heal too, so a cooldown of 60 means about 65 seconds from
        // start to ready.
        co_await WaitForSeconds(HEAL_INTERVAL);
    }
    for (int i = 0; i < rest; ++i) co_await WaitForSeconds(1.f);
    if (S_RecoverAtLowHP* done = skill.Get()) done->isReady = true;
}

}  // namespace zivad
