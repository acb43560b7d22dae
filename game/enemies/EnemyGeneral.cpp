/*
 * Alternates pistol fire with grenades according to how long ago the general last hit. Update aims
 * and then calls Attack, which starts either the shoot or the throw clip; the shot and the grenade
 * leave later, from ReleaseAttack and HandleAnimationEvent. flagThrow ties these together: Attack
 * sets it, and the completed throw clip clears it.
 */
#include "game/enemies/EnemyGeneral.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemySoldierKit.h"

namespace zivad {

void EnemyGeneral::Awake() {
    PooledEnemy<EnemyGeneral>::Awake();
    RegisterListener<AttackData>(
        this, EventID::EnemyShootHitPlayer,
        std::function<void(Component*, const AttackData&)>([this](Component*, const AttackData& hit) {
            // The event is shared by other shooters, so only a hit by this general restarts the
            // window.
            if (hit.attacker.Get() == this) timeCheckThrowGrenade = soldier::Now();
        }));
}

void EnemyGeneral::LoadScriptableObject() {
    if (auto asset = GameResourcesUtils::GetEnemyStats<SO_EnemyHasProjectileStats>(
            StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_GENERAL, level))
        baseStats = *asset;
}

void EnemyGeneral::Update() {
    if (isDead || state == EnemyState::None) return;
    UpdateDirection();
    TrackAimPoint();
    Idle();
    Patrol();
    Attack();
}

void EnemyGeneral::SetTarget(BaseUnit* unit) {
    BaseEnemy::SetTarget(unit);
    // A new target gets a full window of shots before the first grenade.
    timeCheckThrowGrenade = soldier::Now();
}

// The arms point straight at the player's body.
void EnemyGeneral::TrackAimPoint() {
    BaseUnit* unit = target.Get();
    if (!unit) {
        ActiveAim(false);
        return;
    }
    // Closer than MIN_AIM_DISTANCE, or during a throw, the last aim point is left as it is.
    if (std::fabs(transform().position().x - unit->transform().position().x) >= MIN_AIM_DISTANCE &&
        !flagThrow) {
        ActiveAim(true);
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
            skeleton->SetAimTarget(unit->BodyCenterPoint());
    }
}

void EnemyGeneral::Attack() {
    if (state != EnemyState::Attack) return;
    if (!target || target->isDead) {
        CancelCombat();
        return;
    }
    if (flagThrow) return;
    GetCloseToTarget();
    const float now = soldier::Now();
    // With the window started at 10 and a switch time of 3, he shoots up to 13 and throws on the
    // first attack after that.
    if (now - timeCheckThrowGrenade <= timeSwitchGrenade) {
        if (now - lastTimeAttack > stats.AttackRate()) {
            lastTimeAttack = now;
            PlayAnimationShoot();
        }
        return;
    }
    // Restarting the window here puts another round of shooting before the next grenade.
    timeCheckThrowGrenade = now;
    flagThrow = true;
    // The grenade goes to where the target stood when the throw began, not where it is at release.
    destinationThrow = target->transform().position();
    PlayAnimationThrow();
}

void EnemyGeneral::ReleaseAttack() {
    BaseEnemy::ReleaseAttack();
    if (BaseGunEnemy* held = gun.Get()) held->Attack(this);
}

void EnemyGeneral::HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) {
    BaseEnemy::HandleAnimationEvent(entry, event);
    if (!isDead && !eventThrowGrenade.empty() && event.name == eventThrowGrenade)
        soldier::ThrowGrenade(*this, grenadePrefab, throwStartPoint, throwDirection, destinationThrow);
}

void EnemyGeneral::HandleAnimationCompleted(TrackEntry entry) {
    if (!throwGrenade.empty() && entry.animationName() == throwGrenade) {
        flagThrow = false;
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetEmptyAnimation(1, 0.f);
    }
    BaseEnemy::HandleAnimationCompleted(entry);
}

void EnemyGeneral::Die() {
    BaseEnemy::Die();
    PostEvent(this, EventID::KillEnemyGeneral);
}

void EnemyGeneral::Renew() {
    BaseEnemy::Renew();
    // A general that died in mid-throw would otherwise come back with the flag set, and Attack
    // would keep returning early.
    flagThrow = false;
}

void EnemyGeneral::InitWeapon() {
    gun = soldier::CreateWeapon<BaseGunEnemy>(*this, gunPrefabs, gunBone);
}

void EnemyGeneral::InitSortingLayerSpine() {
    soldier::SpreadDrawOrder(gun ? gun->spr.Get() : nullptr, frontWeaponParts, behindWeaponParts);
}

}  // namespace zivad
