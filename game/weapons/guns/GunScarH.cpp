/*
 * Ties the Scar-H's id, template and stats to the base's unscattered single shot and cross burst.
 */
#include "game/weapons/guns/GunScarH.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletScarHGun.h"

namespace zivad {

GunScarH::GunScarH() {
    id = StaticValue::GUN_ID_SCAR_H;
    bulletPrefab = "BulletScarHGun";
}

void GunScarH::LoadScriptableObject() {
    LoadGunStats(StaticValue::GUN_ID_SCAR_H);
}

void GunScarH::ReleaseBullet(const AttackData& attackData) {
    ReleasePlainBullet<BulletScarHGun>(attackData, false);
}

// A null cross point is allowed: ReleaseCross then starts the bullets at the fire point.
void GunScarH::ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint, bool) {
    ReleaseCross<BulletScarHGun>(attackData, crossFirePoint);
}

}  // namespace zivad
