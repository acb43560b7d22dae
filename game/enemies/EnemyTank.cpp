/*
 * Loads the tank's stats and fires one shell from the fire point at a fixed speed, then shows the
 * muzzle flash.
 */
#include "game/enemies/EnemyTank.h"

#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemyVehiclesTemplates.h"
#include "game/enemies/projectiles/BulletTank.h"

namespace zivad {

void EnemyTank::LoadScriptableObject() {
    if (auto asset = GameResourcesUtils::GetEnemyStats(StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_TANK, level))
        baseStats = *asset;
}

void EnemyTank::ReleaseAttack() {
    if (!baseStats) return;
    if (BulletTank* shell = vehicles::TakeProjectile<BulletTank>(bulletPrefab)) {
        // The asset's number, not the modified stats.
        const AttackData record(Ref<BaseUnit>(this), baseStats->damage);
        shell->Active(record, firePoint ? *firePoint : transform(), SHELL_SPEED, vehicles::BulletGroup());
    }
    // Outside the if, so the flash shows even when no shell could be had.
    FlashMuzzle(muzzlePoint ? muzzlePoint->parent() : nullptr);
}

}  // namespace zivad
