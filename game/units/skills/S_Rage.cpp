/*
 * Supplies the rage's stat changes and posts the event that asks for it. One fraction feeds all
 * three modifiers, so a value of 20 gives each 0.2.
 */
#include "game/units/skills/S_Rage.h"

#include "game/core/EventDispatcher.h"

namespace zivad {

std::array<ModifierData, 3> S_Rage::Modifiers() const {
    const float fraction = Fraction();
    return {{
        {StatsType::Damage, ModifierType::AddPercentBase, fraction},
        {StatsType::AttackTimePerSecond, ModifierType::AddPercentBase, fraction},
        {StatsType::CriticalRate, ModifierType::AddPercentBase, fraction},
    }};
}

void S_Rage::Excute() {
    PostEvent(this, EventID::ActiveRage);
}

}  // namespace zivad
