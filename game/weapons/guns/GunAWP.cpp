/*
 * Ties the AWP's id, template and stats to the base's plain release: one cartridge, one
 * unscattered projectile, and no cross burst override.
 */
#include "game/weapons/guns/GunAWP.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletAWP.h"

namespace zivad {

GunAWP::GunAWP() {
    id = StaticValue::GUN_ID_AWP;
    bulletPrefab = "BulletAWP";
}

void GunAWP::LoadScriptableObject() {
    LoadGunStats(StaticValue::GUN_ID_AWP);
}

void GunAWP::ReleaseBullet(const AttackData& attackData) {
    ReleasePlainBullet<BulletAWP>(attackData, false);
}

}  // namespace zivad
