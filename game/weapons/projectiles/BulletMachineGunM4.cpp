/*
 * Hands ended bullets to the pool kept for this class.
 */
#include "game/weapons/projectiles/BulletMachineGunM4.h"

namespace zivad {

void BulletMachineGunM4::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
