/*
 * Cycles a soldier between grenades and a gun, with the animation callbacks doing the counting.
 * Attack starts a clip only while isReadyAttack is set and no throw is running; the shot or
 * grenade leaves during the clip, and its completion counts toward the round. A full round clears
 * isReadyAttack and schedules SwitchWeapon, which resets the counters and arranges for the next
 * ReadyToAttack. All waits are DelayAction timers, so they need an active object.
 */
#include "game/enemies/EnemyGrenade.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemySoldierKit.h"

namespace zivad {

namespace {
constexpr int TRACK_AIM = 1;
constexpr int TRACK_ACTION = 2;
}  // namespace

void EnemyGrenade::LoadScriptableObject() {
    if (auto asset = GameResourcesUtils::GetEnemyStats<SO_EnemyHasProjectileStats>(
            StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_GRENADE, level))
        baseStats = *asset;
}

// isUsingGun has to be set before PlayAnimationIdle, which picks its loop from it. Taking the
// grenade clears isReadyAttack through ActiveAim(false); taking the gun plays the aim clip, whose
// completion also schedules readiness.
void EnemyGrenade::SwitchWeapon(bool useGun) {
    isUsingGun = useGun;
    if (BaseGunEnemy* held = gun.Get()) held->gameObject()->SetActive(useGun);
    if (GameObject* inHand = grenade.Get()) inHand->SetActive(!useGun);
    bulletShot = grenadeThrew = 0;
    flagThrow = false;
    ActiveAim(useGun);
    PlayAnimationIdle();
    // A renew runs while the enemy is still switched off, where no timer
    // runs: the wait then starts on activation.
    if (gameObject()->activeInHierarchy())
        DelayAction([this] { ReadyToAttack(); }, SWITCH_READY_DELAY);
    else
        isReadyPending_ = true;
}

void EnemyGrenade::Active(int unitId, int unitLevel, Vec2 position) {
    PooledEnemy<EnemyGrenade>::Active(unitId, unitLevel, position);
    // Picks up the wait that a renew could not start. Without it the first grenade round would
    // stay unready, because ActiveAim(false) has cleared isReadyAttack and no aim clip will
    // complete.
    if (isReadyPending_ && gameObject()->activeInHierarchy()) {
        isReadyPending_ = false;
        DelayAction([this] { ReadyToAttack(); }, SWITCH_READY_DELAY);
    }
}

// No aim tracking: the pose changes only when the weapon does.
void EnemyGrenade::Update() {
    if (isDead || state == EnemyState::None) return;
    UpdateDirection();
    Idle();
    Patrol();
    Attack();
}

void EnemyGrenade::Attack() {
    if (state != EnemyState::Attack) return;
    if (!target || target->isDead) {
        CancelCombat();
        return;
    }
    GetCloseToTarget();
    // The approach above goes on while he waits or throws; only new attacks are held back.
    if (!isReadyAttack || flagThrow) return;
    const float now = soldier::Now();
    if (isUsingGun) {
        if (now - lastTimeAttack > stats.AttackRate()) {
            lastTimeAttack = now;
            PlayAnimationShoot();
        }
    } else if (now - lastTimeThrowGrenade > TIME_BETWEEN_GRENADES) {
        lastTimeThrowGrenade = now;
        flagThrow = true;
        // Fixed at the start of the throw, so a target that moves on can escape the grenade.
        destinationThrow = target->transform().position();
        PlayAnimationThrow();
    }
}

void EnemyGrenade::ReleaseAttack() {
    BaseEnemy::ReleaseAttack();
    if (BaseGunEnemy* held = gun.Get()) held->Attack(this);
}

void EnemyGrenade::HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) {
    BaseEnemy::HandleAnimationEvent(entry, event);
    if (!isDead && !eventThrowGrenade.empty() && event.name == eventThrowGrenade)
        soldier::ThrowGrenade(*this, grenadePrefab, throwStartPoint, throwDirection, destinationThrow);
}

void EnemyGrenade::HandleAnimationCompleted(TrackEntry entry) {
    const std::string& name = entry.animationName();
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!isDead && !shoot.empty() && name == shoot) {
        // The third completed shot makes the count 3, so the grenade comes to hand 0.5 seconds
        // later and is ready 1 second after that.
        if (++bulletShot >= SHOTS_PER_ROUND) {
            isReadyAttack = false;
            DelayAction([this] { SwitchWeapon(false); }, READY_DELAY);
        }
        if (skeleton) skeleton->SetEmptyAnimation(TRACK_ACTION, 0.f);
    } else if (!isDead && !throwGrenade.empty() && name == throwGrenade) {
        flagThrow = false;
        if (++grenadeThrew >= GRENADES_PER_ROUND) {
            // Cleared at once, so no further throw starts during the delay before the switch.
            isReadyAttack = false;
            DelayAction([this] { SwitchWeapon(true); }, READY_DELAY);
        }
        if (skeleton) skeleton->SetEmptyAnimation(TRACK_ACTION, 0.f);
    } else if (!isDead && !aim.empty() && name == aim) {
        // With an aim clip of 0.2 seconds this makes the gun ready after 0.7, ahead of the 1
        // second timer from SwitchWeapon.
        DelayAction([this] { ReadyToAttack(); }, READY_DELAY);
    }
    BaseEnemy::HandleAnimationCompleted(entry);
}

void EnemyGrenade::Die() {
    BaseEnemy::Die();
    PostEvent(this, EventID::KillEnemyGrenade);
}

void EnemyGrenade::Renew() {
    BaseEnemy::Renew();
    lastTimeThrowGrenade = 0.f;
    // Each life starts with grenades and zeroed counters, whatever the last one ended with.
    SwitchWeapon(false);
}

void EnemyGrenade::InitWeapon() {
    gun = soldier::CreateWeapon<BaseGunEnemy>(*this, gunPrefabs, gunBone);
}

void EnemyGrenade::InitSortingLayerSpine() {
    soldier::SpreadDrawOrder(gun ? gun->spr.Get() : nullptr, frontWeaponParts, behindWeaponParts);
}

// Lowering the aim also withdraws readiness, so whoever calls this with false must see that
// ReadyToAttack runs later.
void EnemyGrenade::ActiveAim(bool isActive) {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (isActive) {
        // An aim clip already on the track is left alone; a restart would make it complete again
        // and schedule another ReadyToAttack.
        if (skeleton && !aim.empty() && skeleton->CurrentAnimationName(TRACK_AIM) != aim)
            skeleton->SetAnimation(TRACK_AIM, aim, false);
        return;
    }
    if (skeleton) skeleton->SetEmptyAnimation(TRACK_AIM, 0.f);
    isReadyAttack = false;
    ResetAim();
}

void EnemyGrenade::PlayAnimationIdle() {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    const std::string& name = isUsingGun ? idleGun : idleNade;
    // A weapon without an idle clip of its own uses the common one.
    const std::string& loop = name.empty() ? idle : name;
    if (!skeleton || loop.empty() || skeleton->CurrentAnimationName(0) == loop) return;
    skeleton->SetAnimation(0, loop, true);
}

// The track argument is ignored: shots go on the action track, so the aim pose on its own track
// stays.
void EnemyGrenade::PlayAnimationShoot(int) {
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !shoot.empty())
        skeleton->SetAnimation(TRACK_ACTION, shoot, false);
}

void EnemyGrenade::PlayAnimationThrow() {
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !throwGrenade.empty())
        skeleton->SetAnimation(TRACK_ACTION, throwGrenade, false);
}

}  // namespace zivad
