/*
 * Launches the charged shot and lets percentCharge, set anew by each Active, decide its size,
 * burst and camera shake. OnContact replaces the base rules, so the projectile's tag plays no part
 * in choosing a victim.
 */
#include "game/weapons/projectiles/BulletKamePower.h"

#include "game/core/StageCamera.h"
#include "game/units/BaseUnit.h"

namespace zivad {

void BulletKamePower::Active(const AttackData& data, const Transform& releasePoint, float speed, float charge,
                             Transform* parent) {
    percentCharge = charge;
    transform().SetLocalScale({charge, charge});
    BaseBullet::Active(data, releasePoint, speed, parent);
}

EffectObjectName BulletKamePower::HitEffectFor(float charge) {
    // The higher limit is tested first: a charge of 0.96 gives the large burst, 0.8 the medium one
    // and 0.5 the normal one.
    if (charge >= CHARGE_LARGE) return EffectObjectName::BulletImpactExplodeLarge;
    if (charge >= CHARGE_MEDIUM) return EffectObjectName::BulletImpactExplodeMedium;
    return EffectObjectName::BulletImpactNormal;
}

void BulletKamePower::SpawnHitEffect() {
    PlayHitEffect(HitEffectFor(percentCharge));
    if (percentCharge >= CHARGE_LARGE) StageCamera::AddShake(SHAKE_AMOUNT, SHAKE_DURATION);
}

void BulletKamePower::OnContact(Collider2D& other) {
    BaseUnit* victim = FindVictim(other);
    // Without a victim the shot neither bursts nor ends.
    if (!victim) return;
    Strike(*victim, attackData);
    SpawnHitEffect();
    Deactive();
}

void BulletKamePower::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
