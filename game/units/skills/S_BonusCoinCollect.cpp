/*
 * Turns a learnt skill into one event that carries value as a raw percentage.
 */
#include "game/units/skills/S_BonusCoinCollect.h"

#include "game/core/EventDispatcher.h"

namespace zivad {

bool S_BonusCoinCollect::PostStageWinBonus(Component* sender) const {
    if (!IsLearnt()) return false;
    PostEvent(sender, EventID::BonusCoinCollected, value);
    return true;
}

}  // namespace zivad
