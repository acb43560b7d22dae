/*
 * Combines two motions: the body's launch velocity carries the shell along its arc, while Move
 * turns the nose to the destination and adds a step along it. A contact outside its own side leads
 * to the shared grenade blast, the effect and the return to the pool, in that order.
 */
#include "game/enemies/projectiles/BulletTankCannon.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/SoundManager.h"
#include "game/enemies/weapons/BaseGrenadeEnemy.h"

namespace zivad {

BulletTankCannon::BulletTankCannon() {
    hitEffect = EffectObjectName::BulletImpactExplodeMedium;
    shakeAmount = 0.15f;
    shakeDuration = 0.35f;
}

void BulletTankCannon::Active(const AttackData& data, const Transform& startPoint, Vec2 endPoint,
                              Vec2 direction) {
    attackData = data;
    PoolingController* pools = PoolingController::Current();
    Place(startPoint.position(), startPoint.right().Angle(), pools ? pools->groupBullet() : nullptr);
    destinationRocket = endPoint;
    SetTagAndLayer();
    StartFlight();
    // A reused body may still spin or move from its last flight, so both velocities are set anew.
    if (Rigidbody2D* body = rigid()) {
        body->SetAngularVelocity(0.f);
        body->SetVelocity(direction *
                          BaseGrenadeEnemy::LaunchSpeed(startPoint.position(), endPoint, direction));
    }
}

void BulletTankCannon::Move() {
    const float dt = Time::deltaTime();
    const Vec2 toDestination = (destinationRocket - transform().position()).Normalized();
    if (toDestination.SqrLength() > 0.f) {
        const Vec2 right = Vec2::MoveTowards(transform().right(), toDestination, TURN_SPEED * dt);
        // Turning from the exactly opposite course can pass through a zero vector, which has no
        // angle; the old rotation is kept then.
        if (right.SqrLength() > 1e-8f) transform().SetRotation(right.Angle());
    }
    transform().Translate(transform().right() * (moveSpeed * dt));
}

void BulletTankCannon::OnContact(Collider2D& other) {
    if (IsOwnSide(other)) return;
    // Needs the position and record before Deactive gives the shell up for reuse. The blast lowers
    // attackData's damage, which the next Active overwrites.
    BaseGrenadeEnemy::BlastPlayers(transform().position(), attackData, layerVictim, victims);
    SpawnHitEffect();
    Deactive();
}

void BulletTankCannon::SpawnHitEffect() {
    BaseBulletEnemy::SpawnHitEffect();
    if (!soundExplode.empty()) SoundManager::Instance().PlaySfx(soundExplode);
}

void BulletTankCannon::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
