/*
 * Ties the M4's id, template and stats to the base's scattered single shot and cross burst.
 */
#include "game/weapons/guns/GunM4.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletMachineGunM4.h"

namespace zivad {

GunM4::GunM4() {
    id = StaticValue::GUN_ID_M4;
    bulletPrefab = "BulletMachineGunM4";
}

void GunM4::LoadScriptableObject() {
    LoadGunStats(StaticValue::GUN_ID_M4);
}

void GunM4::ReleaseBullet(const AttackData& attackData) {
    ReleasePlainBullet<BulletMachineGunM4>(attackData, true);
}

// The burst's cartridges are taken at once; with one left, all the bullets still fly and the gun
// is empty.
void GunM4::ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint, bool) {
    ReleaseCross<BulletMachineGunM4>(attackData, crossFirePoint);
}

}  // namespace zivad
