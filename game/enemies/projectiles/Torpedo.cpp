/*
 * Sets the same medium explosion, shake and sound as the tank's shell, and leaves the flight to
 * the base class.
 */
#include "game/enemies/projectiles/Torpedo.h"

#include "game/core/StaticValue.h"

namespace zivad {

Torpedo::Torpedo() {
    hitEffect = EffectObjectName::BulletImpactExplodeMedium;
    shakeAmount = 0.15f;
    shakeDuration = 0.35f;
    soundHit = StaticValue::SOUND_SFX_EXPLOSIVE;
}

void Torpedo::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
