/*
 * Drives a stationary gunner whose attack cycle advances through animation callbacks. Update
 * refreshes facing and aim before the state handlers run. When the aim clip completes, a delayed
 * ReadyToAttack follows; Attack then starts the shoot clip, ReleaseAttack passes the target to the
 * gun, and the end of the shoot clip returns to idle.
 */
#include "game/enemies/EnemyBazooka.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemySoldierKit.h"
#include "game/enemies/EnemySpecialsTemplates.h"

namespace zivad {

void EnemyBazooka::Update() {
    if (isDead || state == EnemyState::None) return;
    UpdateDirection();
    TrackAimPoint();
    Idle();
    Patrol();
    Attack();
}

void EnemyBazooka::LoadScriptableObject() {
    // A failed lookup keeps the previous baseStats.
    if (auto asset =
            GameResourcesUtils::GetEnemyStats(StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_BAZOOKA, level))
        baseStats = *asset;
}

void EnemyBazooka::InitWeapon() {
    gun = soldier::CreateWeapon<BaseGunEnemy>(*this, gunPrefabs, gunBone);
}

void EnemyBazooka::InitSortingLayerSpine() {
    soldier::SpreadDrawOrder(gun ? gun->spr.Get() : nullptr, frontWeaponParts, behindWeaponParts);
}

void EnemyBazooka::Attack() {
    if (state != EnemyState::Attack) return;
    if (!target || target->isDead) {
        CancelCombat();
        return;
    }
    // It never walks up: it fires from where it stands once aimed.
    const float now = soldier::Now();
    // The interval runs from one shot's start to the next: with a rate of 2, a shot at 10 allows
    // another only after 12.
    if (isReadyAttack && now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationShoot();
    }
}

void EnemyBazooka::ReleaseAttack() {
    BaseEnemy::ReleaseAttack();
    if (BaseGunEnemy* weapon = gun.Get()) weapon->Attack(this, target.Get());
}

void EnemyBazooka::HandleAnimationCompleted(TrackEntry entry) {
    BaseEnemy::HandleAnimationCompleted(entry);
    if (isDead) return;
    const std::string& name = entry.animationName();
    if (!aim.empty() && name == aim) {
        DelayAction([this] { ReadyToAttack(); }, READY_DELAY);
    } else if (!shoot.empty() && name == shoot) {
        PlayAnimationIdle();
    }
}

}  // namespace zivad
