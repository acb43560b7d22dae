/*
 * Sets up the bomb's explosion and gives each released bomb a random shove and a spin on top of
 * the normal launch.
 */
#include "game/enemies/projectiles/Bomb.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/StaticValue.h"

namespace zivad {

Bomb::Bomb() {
    hitEffect = EffectObjectName::ExplosionBomb;
    shakeAmount = 0.15f;
    shakeDuration = 0.35f;
    soundHit = StaticValue::SOUND_SFX_EXPLOSIVE;
}

void Bomb::Active(const AttackData& data, const Transform& releasePoint, float speed, Transform* parent) {
    BaseBulletEnemy::Active(data, releasePoint, speed, parent);
    Rigidbody2D* body = rigid();
    if (!body) return;
    // A reused bomb would keep the speed and spin it hit the ground with.
    body->SetVelocity({});
    body->SetAngularVelocity(0.f);
    // The angle covers the full circle while the strength stays PUSH_FORCE, so bombs scatter in
    // direction only.
    const Vec2 push = Vec2::FromAngle(Random::Game().Range(0.f, 360.f));
    body->AddForce(push * PUSH_FORCE);
    body->AddTorque(SPIN_TORQUE);
}

void Bomb::ReturnToPool() {
    // Passes this as a Bomb, so the pool is chosen by the concrete class.
    StoreInPool(this);
}

}  // namespace zivad
