/*
 * Fires BulletSniper rounds, toggles the laser sight's object, and tells whether a hit was dealt
 * with the AWP.
 */
#include "game/enemies/weapons/GunEnemyAWP.h"

#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticGunData.h"
#include "game/enemies/projectiles/BulletSniper.h"

namespace zivad {

void GunEnemyAWP::ActiveLaserAim(bool isActive) {
    if (SniperLaser* laser = laserAim.Get()) laser->gameObject()->SetActive(isActive);
}

bool GunEnemyAWP::IsFromGunAWP(const AttackData& attackData) {
    // An id of -1 or a missing table ends the check here, so GetData is called only on a loaded
    // table.
    if (attackData.weaponId == -1 || !GameData::staticGunData) return false;
    const StaticGunData* gun = GameData::staticGunData->GetData(attackData.weaponId);
    return gun && gun->id == StaticValue::GUN_ID_AWP;
}

Component* GunEnemyAWP::ReleaseBullet(BaseUnit* attacker, BaseUnit*) {
    return FireBullet<BulletSniper>(attacker);
}

}  // namespace zivad
