/*
 * Runs a rifle soldier that patrols, approaches and shoots. Each update settles direction and aim
 * before Attack, which fires once the target may be attacked, the soldier is ready and the
 * interval has passed. Attack just starts the shooting animation; the gun itself fires in
 * ReleaseAttack.
 */
#include "game/enemies/EnemyRifle.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemySoldierKit.h"

namespace zivad {

void EnemyRifle::LoadScriptableObject() {
    if (auto asset = GameResourcesUtils::GetEnemyStats<SO_BaseUnitStats>(
            StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_RIFLE, level))
        baseStats = *asset;
}

void EnemyRifle::Update() {
    if (isDead || state == EnemyState::None) return;
    UpdateDirection();
    TrackAimPoint();
    Idle();
    Patrol();
    Attack();
}

void EnemyRifle::Attack() {
    if (state != EnemyState::Attack) return;
    if (!target || target->isDead) {
        CancelCombat();
        return;
    }
    GetCloseToTarget();
    CheckAllowAttackTarget();
    const float now = soldier::Now();
    // The clock restarts when a shot begins, so time spent blocked or unready still counts towards
    // the next one.
    if (isAllowAttackTarget && isReadyAttack && now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationShoot();
    }
}

void EnemyRifle::ReleaseAttack() {
    BaseEnemy::ReleaseAttack();
    if (BaseGunEnemy* held = gun.Get()) held->Attack(this);
}

void EnemyRifle::HandleAnimationCompleted(TrackEntry entry) {
    // The delay runs from the end of the aim animation, and a dead soldier schedules nothing.
    if (!isDead && entry.animationName() == aim) DelayAction([this] { ReadyToAttack(); }, READY_DELAY);
    BaseEnemy::HandleAnimationCompleted(entry);
}

void EnemyRifle::Die() {
    BaseEnemy::Die();
    PostEvent(this, EventID::KillEnemyRifle);
}

void EnemyRifle::InitWeapon() {
    gun = soldier::CreateWeapon<BaseGunEnemy>(*this, gunPrefabs, gunBone);
}

void EnemyRifle::InitSortingLayerSpine() {
    soldier::SpreadDrawOrder(gun ? gun->spr.Get() : nullptr, frontWeaponParts, behindWeaponParts);
}

}  // namespace zivad
