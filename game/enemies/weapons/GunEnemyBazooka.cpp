/*
 * Fires a BulletBazooka and gives it the target's bodyCenterPoint to follow, or the target's own
 * transform when that is unset.
 */
#include "game/enemies/weapons/GunEnemyBazooka.h"

#include "game/enemies/projectiles/BulletBazooka.h"

namespace zivad {

Component* GunEnemyBazooka::ReleaseBullet(BaseUnit* attacker, BaseUnit* target) {
    BulletBazooka* rocket = FireBullet<BulletBazooka>(attacker);
    if (rocket && target)
        rocket->SetTarget(target->bodyCenterPoint ? target->bodyCenterPoint : &target->transform());
    return rocket;
}

}  // namespace zivad
