/*
 * Ties the bullpup's id, template and stats to the base's two releases, the scattered single shot
 * and the cross burst.
 */
#include "game/weapons/guns/GunBullpup.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletBullpup.h"

namespace zivad {

GunBullpup::GunBullpup() {
    id = StaticValue::GUN_ID_BULLPUP;
    bulletPrefab = "BulletBullpup";
}

void GunBullpup::LoadScriptableObject() {
    LoadGunStats(StaticValue::GUN_ID_BULLPUP);
}

void GunBullpup::ReleaseBullet(const AttackData& attackData) {
    ReleasePlainBullet<BulletBullpup>(attackData, true);
}

// The facing flag is ignored because ReleaseCross reads the side from the point's own mirroring.
void GunBullpup::ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint, bool) {
    ReleaseCross<BulletBullpup>(attackData, crossFirePoint);
}

}  // namespace zivad
