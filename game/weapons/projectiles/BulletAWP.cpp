/*
 * Stores ended bullets in the AWP's own pool, chosen by type.
 */
#include "game/weapons/projectiles/BulletAWP.h"

namespace zivad {

void BulletAWP::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
