/*
 * Fires a fan of bullets for a single cartridge, each turned by a fixed step from its neighbour.
 */
#include "game/weapons/guns/GunSpread.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletSpreadGun.h"

namespace zivad {

GunSpread::GunSpread() {
    id = StaticValue::GUN_ID_SPREAD;
    bulletPrefab = "BulletSpreadGun";
}

void GunSpread::LoadScriptableObject() {
    LoadGunStats(StaticValue::GUN_ID_SPREAD);
}

void GunSpread::ReleaseBullet(const AttackData& attackData) {
    if (!TakeAmmo(1)) return;
    Transform* from = FirePoint();
    // Runs evenly about 0, so the middle bullet flies straight: a count of 5 would give -2 to 2.
    for (int k = -BULLETS_PER_SHOT / 2; k <= BULLETS_PER_SHOT / 2; ++k) {
        BulletSpreadGun* bullet = TakeBullet<BulletSpreadGun>(nullptr);
        if (!bullet) return;
        bullet->Active(attackData, *from, bulletSpeed, nullptr);
        // Turned after Active, since the step adds to the rotation the bullet has once launched.
        bullet->transform().SetRotation(bullet->transform().rotation() +
                                        STEP_DEGREES * static_cast<float>(k));
        ActiveMuzzle();
    }
}

}  // namespace zivad
