/*
 * Reports value as a raw percentage in one event, or nothing while unlearnt.
 */
#include "game/units/skills/S_BonusExp.h"

#include "game/core/EventDispatcher.h"

namespace zivad {

bool S_BonusExp::PostStageWinBonus(Component* sender) const {
    if (!IsLearnt()) return false;
    PostEvent(sender, EventID::BonusExpWin, value);
    return true;
}

}  // namespace zivad
