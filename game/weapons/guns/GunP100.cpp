/*
 * Ties the P100's id, template and stats to the base's scattered single shot and cross burst.
 */
#include "game/weapons/guns/GunP100.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletP100.h"

namespace zivad {

GunP100::GunP100() {
    id = StaticValue::GUN_ID_P100;
    bulletPrefab = "BulletP100";
}

void GunP100::LoadScriptableObject() {
    LoadGunStats(StaticValue::GUN_ID_P100);
}

void GunP100::ReleaseBullet(const AttackData& attackData) {
    ReleasePlainBullet<BulletP100>(attackData, true);
}

// If a bullet cannot be made midway, the burst ends there with its cartridges already spent.
void GunP100::ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint, bool) {
    ReleaseCross<BulletP100>(attackData, crossFirePoint);
}

}  // namespace zivad
