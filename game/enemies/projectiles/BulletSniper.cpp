/*
 * Pairs a small explosion effect with a matching sound and leaves the flight to the base class.
 */
#include "game/enemies/projectiles/BulletSniper.h"

#include "game/core/StaticValue.h"

namespace zivad {

BulletSniper::BulletSniper() {
    hitEffect = EffectObjectName::BulletImpactExplodeSmall;
    soundHit = "sfx_explosion_small";
}

void BulletSniper::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
