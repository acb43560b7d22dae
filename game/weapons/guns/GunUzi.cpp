/*
 * Both ways of firing pass the work to the base gun's templates with BulletUzi as the bullet type,
 * so the prefab named in the constructor has to match that type.
 */
#include "game/weapons/guns/GunUzi.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletUzi.h"

namespace zivad {

GunUzi::GunUzi() {
    id = StaticValue::GUN_ID_UZI;
    bulletPrefab = "BulletUzi";
}

void GunUzi::LoadScriptableObject() {
    LoadGunStats(StaticValue::GUN_ID_UZI);
}

void GunUzi::ReleaseBullet(const AttackData& attackData) {
    ReleasePlainBullet<BulletUzi>(attackData, true);
}

void GunUzi::ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint, bool) {
    ReleaseCross<BulletUzi>(attackData, crossFirePoint);
}

}  // namespace zivad
