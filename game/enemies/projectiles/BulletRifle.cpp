/*
 * Sets a metal impact sound and stores the bullet by its own type.
 */
#include "game/enemies/projectiles/BulletRifle.h"

#include "game/core/StaticValue.h"

namespace zivad {

BulletRifle::BulletRifle() {
    soundHit = "sfx_impact_metal";
}

void BulletRifle::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
