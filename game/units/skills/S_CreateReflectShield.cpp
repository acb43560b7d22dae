/*
 * Posts the request for a shield and gives its length: a value of 5.9 yields 5 seconds, 0.9 yields
 * 0.
 */
#include "game/units/skills/S_CreateReflectShield.h"

#include <cmath>

#include "game/core/EventDispatcher.h"

namespace zivad {

int S_CreateReflectShield::ShieldSeconds() const {
    if (!IsLearnt() || !(value > 0.f)) return 0;
    return static_cast<int>(std::floor(value));
}

void S_CreateReflectShield::Excute() {
    PostEvent(this, EventID::ActiveReflectShield);
}

}  // namespace zivad
