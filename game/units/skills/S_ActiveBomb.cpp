#include "game/units/skills/S_ActiveBomb.h"

#include <cmath>

#include "game/core/EventDispatcher.h"

namespace zivad {

int S_ActiveBomb::NumberOfBombs() const {
    if (!(value > 0.f)) return 0;
    // A little slack so a value that is a whole number of shares but for
    // float error is not rounded up to one bomb too many.
    constexpr double SLACK = 1e-4;
    const double shares = static_cast<double>(value) / static_cast<double>(BOMB_SHARE);
    return static_cast<int>(std::ceil(shares - SLACK));
}

void S_ActiveBomb::Excute() {
    PostEvent(this, EventID::ActiveBomb);
}

}  // namespace zivad
