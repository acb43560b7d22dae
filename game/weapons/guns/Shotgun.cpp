/*
 * Fires a single pellet per shot and shakes the camera. Ammo is taken before the pellet, and
 * failing at either step ends the shot, so the flash and the shake come only with a launched
 * pellet.
 */
#include "game/weapons/guns/Shotgun.h"

#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletShotgun.h"

namespace zivad {

Shotgun::Shotgun() {
    id = StaticValue::GUN_ID_SHOTGUN;
    bulletPrefab = "BulletShotgun";
}

void Shotgun::LoadScriptableObject() {
    LoadGunStats(StaticValue::GUN_ID_SHOTGUN);
}

void Shotgun::ReleaseBullet(const AttackData& attackData) {
    if (!TakeAmmo(1)) return;
    BulletShotgun* pellet = TakeBullet<BulletShotgun>(nullptr);
    if (!pellet) return;
    pellet->Active(attackData, *FirePoint(), bulletSpeed, nullptr);
    ActiveMuzzle();
    StageCamera::AddShake(SHAKE_AMOUNT, SHAKE_DURATION);
}

}  // namespace zivad
