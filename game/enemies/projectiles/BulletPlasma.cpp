/*
 * Sets a medium explosion with its sound and a shake of 0.3, twice the tank shell's 0.15.
 */
#include "game/enemies/projectiles/BulletPlasma.h"

#include "game/core/StaticValue.h"

namespace zivad {

BulletPlasma::BulletPlasma() {
    hitEffect = EffectObjectName::BulletImpactExplodeMedium;
    shakeAmount = 0.3f;
    shakeDuration = 0.5f;
    soundHit = StaticValue::SOUND_SFX_EXPLOSIVE;
}

void BulletPlasma::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
