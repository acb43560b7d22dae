/*
 * Picks the impact effect and passes StoreInPool a pointer of the bullet's own class.
 */
#include "game/weapons/projectiles/BulletScarHGun.h"

namespace zivad {

void BulletScarHGun::SpawnHitEffect() {
    PlayHitEffect(EffectObjectName::BulletImpactExplodeSmall);
}

void BulletScarHGun::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
