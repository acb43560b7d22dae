/*
 * Fires a BulletRifle through the base class's FireBullet, ignoring the target.
 */
#include "game/enemies/weapons/GunEnemyRifle.h"

#include "game/enemies/projectiles/BulletRifle.h"

namespace zivad {

Component* GunEnemyRifle::ReleaseBullet(BaseUnit* attacker, BaseUnit*) {
    return FireBullet<BulletRifle>(attacker);
}

}  // namespace zivad
