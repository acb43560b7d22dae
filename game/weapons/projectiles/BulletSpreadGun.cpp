/*
 * Leaves flight and impact to BaseBullet and supplies the pooling step.
 */
#include "game/weapons/projectiles/BulletSpreadGun.h"

namespace zivad {

void BulletSpreadGun::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
