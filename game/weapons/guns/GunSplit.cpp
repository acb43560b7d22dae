/*
 * Fires one splitting shot per cartridge, kept under the pool's bullet group and carrying the
 * fragments' damage from the stat asset.
 */
#include "game/weapons/guns/GunSplit.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletSplitGun.h"

namespace zivad {

GunSplit::GunSplit() {
    id = StaticValue::GUN_ID_SPLIT;
    bulletPrefab = BulletSplitGun::TEMPLATE_NAME;
}

void GunSplit::LoadScriptableObject() {
    LoadGunStats<SO_GunSplitStats>(StaticValue::GUN_ID_SPLIT);
}

void GunSplit::ReleaseBullet(const AttackData& attackData) {
    if (!TakeAmmo(1)) return;
    PoolingController* pools = PoolingController::Current();
    // Without pools the group is null and TakeBullet copies the template instead.
    Transform* group = pools ? pools->groupBullet() : nullptr;
    BulletSplitGun* shot = TakeBullet<BulletSplitGun>(group);
    if (!shot) return;
    const auto* stats = StatsAs<SO_GunSplitStats>();
    const float speed = stats ? stats->bulletSpeed : bulletSpeed;
    // Without the asset the shot still flies, at the gun's bulletSpeed and with 0 split damage.
    shot->Active(attackData, *FirePoint(), speed, true, stats ? stats->damageSplit : 0.f, nullptr, group);
    ActiveMuzzle();
}

}  // namespace zivad
