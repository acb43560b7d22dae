/*
 * Adds a spin to the base flight and pools the bullet by class.
 */
#include "game/weapons/projectiles/BulletP100.h"

#include "engine/core/Time.h"

namespace zivad {

void BulletP100::Update() {
    if (SpriteRenderer* picture = sprRenderer.Get()) {
        Transform& spin = picture->transform();
        // Scaled by frame time: a 0.02 second frame turns the picture 20 degrees.
        spin.SetLocalRotation(spin.localRotation() + SPIN_DEGREES_PER_SECOND * Time::deltaTime());
    }
    BaseBullet::Update();
}

void BulletP100::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
