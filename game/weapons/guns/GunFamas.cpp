/*
 * Ties the Famas's id, template and stats to the base's releases: unscattered single shots and the
 * cross burst.
 */
#include "game/weapons/guns/GunFamas.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletFamasGun.h"

namespace zivad {

GunFamas::GunFamas() {
    id = StaticValue::GUN_ID_FAMAS;
    bulletPrefab = "BulletFamasGun";
}

void GunFamas::LoadScriptableObject() {
    LoadGunStats(StaticValue::GUN_ID_FAMAS);
}

void GunFamas::ReleaseBullet(const AttackData& attackData) {
    ReleasePlainBullet<BulletFamasGun>(attackData, false);
}

// With numberCrossBullet at 3 the step is 90 / 4 = 22.5 degrees, so bullets turn by 0, 22.5 and
// 45.
void GunFamas::ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint, bool) {
    ReleaseCross<BulletFamasGun>(attackData, crossFirePoint);
}

}  // namespace zivad
