/*
 * Gives the bullet a metal impact sound and stores it by its own type.
 */
#include "game/enemies/projectiles/BulletPistol.h"

#include "game/core/StaticValue.h"

namespace zivad {

BulletPistol::BulletPistol() {
    soundHit = "sfx_impact_metal";
}

void BulletPistol::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
