/*
 * Ended bullets go to the pool that StoreInPool picks by class.
 */
#include "game/weapons/projectiles/BulletFamasGun.h"

namespace zivad {

void BulletFamasGun::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
