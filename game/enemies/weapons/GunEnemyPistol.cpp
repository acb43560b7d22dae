/*
 * Fires a BulletPistol through the base class's FireBullet, ignoring the target.
 */
#include "game/enemies/weapons/GunEnemyPistol.h"

#include "game/enemies/projectiles/BulletPistol.h"

namespace zivad {

Component* GunEnemyPistol::ReleaseBullet(BaseUnit* attacker, BaseUnit*) {
    return FireBullet<BulletPistol>(attacker);
}

}  // namespace zivad
