/*
 * Replaces the base's empty ReturnToPool, so ended bullets can be reused.
 */
#include "game/weapons/projectiles/BulletBullpup.h"

namespace zivad {

void BulletBullpup::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
