/*
 * Adds the pooling step to what BaseBullet already does.
 */
#include "game/weapons/projectiles/BulletUzi.h"

namespace zivad {

void BulletUzi::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
