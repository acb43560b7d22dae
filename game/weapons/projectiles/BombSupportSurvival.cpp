/*
 * Keeps survival bombs in their own pool, apart from the skill's bombs.
 */
#include "game/weapons/projectiles/BombSupportSurvival.h"

namespace zivad {

void BombSupportSurvival::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
