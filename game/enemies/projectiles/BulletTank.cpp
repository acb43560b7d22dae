/*
 * Sets a medium explosion, a shake of 0.15 and the explosive sound; the flight is the base
 * class's.
 */
#include "game/enemies/projectiles/BulletTank.h"

#include "game/core/StaticValue.h"

namespace zivad {

BulletTank::BulletTank() {
    hitEffect = EffectObjectName::BulletImpactExplodeMedium;
    shakeAmount = 0.15f;
    shakeDuration = 0.35f;
    soundHit = StaticValue::SOUND_SFX_EXPLOSIVE;
}

void BulletTank::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
