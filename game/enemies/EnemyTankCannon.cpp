/*
 * Loads the cannon tank's stats and lobs a shell at the place where the target stands at the
 * moment of firing.
 */
#include "game/enemies/EnemyTankCannon.h"

#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemyVehiclesTemplates.h"
#include "game/enemies/projectiles/BulletTankCannon.h"

namespace zivad {

void EnemyTankCannon::LoadScriptableObject() {
    if (auto asset =
            GameResourcesUtils::GetEnemyStats(StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_TANK_CANNON, level))
        baseStats = *asset;
}

void EnemyTankCannon::ReleaseAttack() {
    BaseUnit* held = target.Get();
    // A lob needs a point to land on.
    if (!baseStats || !held) return;
    if (BulletTankCannon* shell = vehicles::TakeProjectile<BulletTankCannon>(bulletPrefab)) {
        const AttackData record(Ref<BaseUnit>(this), baseStats->damage, 1.f);
        // Only the horizontal part is mirrored: the default direction becomes (-0.819, 0.574)
        // facing left, so the shell still starts upwards.
        const Vec2 direction{IsFacingRight() ? fireDirection.x : -fireDirection.x, fireDirection.y};
        shell->Active(record, firePoint ? *firePoint : transform(), held->transform().position(), direction);
    }
    // Reached only with stats and a target, so a refused shot shows no flash.
    FlashMuzzle(muzzlePoint);
}

}  // namespace zivad
