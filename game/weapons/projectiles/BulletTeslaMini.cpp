/*
 * Chooses the spark's impact effect and returns it to the pool.
 */
#include "game/weapons/projectiles/BulletTeslaMini.h"

namespace zivad {

void BulletTeslaMini::SpawnHitEffect() {
    PlayHitEffect(EffectObjectName::BulletImpactTeslaMini);
}

void BulletTeslaMini::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
