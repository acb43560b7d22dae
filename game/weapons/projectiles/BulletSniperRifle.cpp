/*
 * Counts the enemies a bullet has pierced and weakens its own attack record as it goes, with the
 * count restarted for each firing.
 */
#include "game/weapons/projectiles/BulletSniperRifle.h"

#include "game/units/BaseUnit.h"

namespace zivad {

void BulletSniperRifle::Active(const AttackData& data, const Transform& releasePoint, float speed,
                               Transform* parent) {
    hitEnemies = 0;
    BaseBullet::Active(data, releasePoint, speed, parent);
}

void BulletSniperRifle::OnContact(Collider2D& other) {
    if (BaseUnit* victim = FindVictim(other)) {
        // The cut is written back to attackData, so it multiplies: 100 damage stays 100, then
        // becomes 100 × 0.85 = 85, then 85 × 0.7 = 59.5.
        attackData.damage *= 1.f - DAMAGE_LOSS_PER_ENEMY * static_cast<float>(hitEnemies);
        Strike(*victim, attackData);
        ++hitEnemies;
    }
    SpawnHitEffect();
    if (hitEnemies >= MAX_ENEMIES) Deactive();
}

void BulletSniperRifle::SpawnHitEffect() {
    PlayHitEffect(EffectObjectName::BulletImpactExplodeSmall);
}

void BulletSniperRifle::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
