/*
 * Ties the sniper rifle's id, template and stats to the base's plain release, unscattered; with no
 * burst override, a cross burst costs no cartridges.
 */
#include "game/weapons/guns/GunSniperRifle.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletSniperRifle.h"

namespace zivad {

GunSniperRifle::GunSniperRifle() {
    id = StaticValue::GUN_ID_SNIPER_RIFLE;
    bulletPrefab = "BulletSniperRifle";
}

void GunSniperRifle::LoadScriptableObject() {
    LoadGunStats(StaticValue::GUN_ID_SNIPER_RIFLE);
}

void GunSniperRifle::ReleaseBullet(const AttackData& attackData) {
    ReleasePlainBullet<BulletSniperRifle>(attackData, false);
}

}  // namespace zivad
