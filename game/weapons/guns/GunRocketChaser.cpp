/*
 * Fires one rocket per cartridge, giving it both a start at the fire point and a ready position to
 * reach first.
 */
#include "game/weapons/guns/GunRocketChaser.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletRocketChaser.h"

namespace zivad {

GunRocketChaser::GunRocketChaser() {
    id = StaticValue::GUN_ID_ROCKET_CHASER;
    bulletPrefab = "BulletRocketChaser";
}

void GunRocketChaser::LoadScriptableObject() {
    LoadGunStats<SO_GunRocketChaserStats>(StaticValue::GUN_ID_ROCKET_CHASER);
}

void GunRocketChaser::ReleaseBullet(const AttackData& attackData) {
    if (!TakeAmmo(1)) return;
    BulletRocketChaser* rocket = TakeBullet<BulletRocketChaser>(nullptr);
    if (!rocket) return;
    // The caller's record is const, so the blast radius goes into a copy; without the asset the
    // record's own radius stands.
    AttackData shot = attackData;
    if (const auto* stats = StatsAs<SO_GunRocketChaserStats>())
        shot.radiusDealDamage = stats->radiusDealDamage;
    Transform* from = FirePoint();
    // Read once at release, so later movement of the gun does not shift it.
    const Vec2 ready = rocketReadyPosition ? rocketReadyPosition->transform().position() : from->position();
    rocket->Active(shot, *from, ready, bulletSpeed, nullptr);
    ActiveMuzzle();
}

}  // namespace zivad
