/*
 * Moves a gunner through two phases split by isParachuting. In the air it sinks at a fixed speed
 * on a kinematic body, aims straight at its target and fires without approaching. CheckLanding
 * ends that phase on ground contact, hands the body to physics and lets idling, patrol and
 * approach begin. The sensor callbacks follow the same split: in the air they just take or drop
 * the target. Renew puts a reused enemy back under its parachute.
 */
#include "game/enemies/EnemyParachutist.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemySensor.h"
#include "game/enemies/EnemySoldierKit.h"
#include "game/enemies/EnemySpecialsTemplates.h"

namespace zivad {

void EnemyParachutist::Update() {
    if (isDead || state == EnemyState::None) return;
    // The landing check comes first, so on the frame it touches down it already idles and patrols
    // as a ground soldier.
    if (isParachuting) CheckLanding();
    UpdateDirection();
    TrackAimPoint();
    if (!isParachuting) {
        Idle();
        Patrol();
    }
    Attack();
}

void EnemyParachutist::CheckLanding() {
    const Vec2 at = transform().position();
    // Without a check point the probe reaches 0.1 below the origin.
    const Vec2 below = groundUnderCheckPoint ? groundUnderCheckPoint->position() : at + Vec2{0.f, -0.1f};
    // Triggers do not count as ground, and ground that already surrounds the starting point does.
    const QueryOptions solid{.hitTriggers = false, .startInColliders = true};
    if (Physics2D::Linecast(at, below, layerMaskCheckObstacle, solid)) {
        isParachuting = false;
        if (Rigidbody2D* body = Rigid()) body->SetBodyType(RigidbodyType2D::Dynamic);
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !idle.empty())
            skeleton->SetAnimation(0, idle, false);
        UpdateDirection();
        ResetAim();
        return;
    }
    // Scaled by frame time: a frame of 0.02 s sinks it 0.02 units.
    transform().Translate({0.f, -FALL_SPEED * Time::deltaTime()});
}

void EnemyParachutist::LoadScriptableObject() {
    if (auto asset =
            GameResourcesUtils::GetEnemyStats(StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_PARACHUTIST, level))
        baseStats = *asset;
}

void EnemyParachutist::InitWeapon() {
    gun = soldier::CreateWeapon<BaseGunEnemy>(*this, gunPrefabs, gunBone);
}

// The gun's sprite is the reference for the draw order, so InitWeapon has to run before this for
// the gun to count.
void EnemyParachutist::InitSortingLayerSpine() {
    soldier::SpreadDrawOrder(gun ? gun->spr.Get() : nullptr, frontWeaponParts, behindWeaponParts);
}

void EnemyParachutist::Renew() {
    BaseEnemy::Renew();
    if (Rigidbody2D* body = Rigid()) {
        // A kinematic body with no leftover velocity leaves the descent to CheckLanding alone.
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetVelocity({0.f, 0.f});
    }
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !parachute.empty())
        skeleton->SetAnimation(0, parachute, true);
    isParachuting = true;
}

void EnemyParachutist::Attack() {
    if (state != EnemyState::Attack) return;
    if (!target || target->isDead) {
        CancelCombat();
        return;
    }
    if (!isParachuting) GetCloseToTarget();
    const float now = soldier::Now();
    // Timing alone decides the shot, so once landed it can fire while still walking up.
    if (now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationShoot();
    }
}

void EnemyParachutist::ReleaseAttack() {
    BaseEnemy::ReleaseAttack();
    if (BaseGunEnemy* weapon = gun.Get()) weapon->Attack(this);
}

void EnemyParachutist::TrackAimPoint() {
    BaseUnit* unit = target.Get();
    if (!unit) {
        ActiveAim(false);
        return;
    }
    // A target almost straight above or below leaves the aim as it was. At x 5 with the target at
    // 5.5, the gap of 0.5 is under 0.7 and nothing changes.
    if (std::fabs(transform().position().x - unit->transform().position().x) < AIM_MIN_DISTANCE_X) return;
    ActiveAim(true);
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton || aimBone.empty()) return;
    if (isParachuting)
        skeleton->SetAimTarget(unit->BodyCenterPoint());
    else
        skeleton->SetAimTarget(straightAimPoint ? straightAimPoint->position() : AimPoint());
}

// This replaces the base version. In the air the parachute loop is started again in place of a
// ground idle.
void EnemyParachutist::CancelCombat() {
    target = nullptr;
    SwitchState(EnemyState::Idle);
    if (isParachuting)
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !parachute.empty())
            skeleton->SetAnimation(0, parachute, true);
}

void EnemyParachutist::StartDie() {
    BaseEnemy::StartDie();
    // Shot in the air, it falls.
    if (Rigidbody2D* body = Rigid()) body->SetBodyType(RigidbodyType2D::Dynamic);
}

void EnemyParachutist::PlayAnimationShoot(int trackIndex) {
    if (!isParachuting) {
        BaseEnemy::PlayAnimationShoot(trackIndex);
        return;
    }
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton || shoot.empty()) return;
    // The shot plays on track 1 so that the parachute loop on track 0 carries on, and the empty
    // animation queued behind it clears the track.
    if (TrackEntry entry = skeleton->SetAnimation(1, shoot, false)) entry.SetMixDuration(0.f);
    skeleton->AddEmptyAnimation(1, 0.5f, 0.1f);
}

void EnemyParachutist::OnUnitGetInFarSensor(BaseUnit* unit) {
    if (isParachuting) {
        SetTarget(unit);
        return;
    }
    BaseEnemy::OnUnitGetInFarSensor(unit);
}

void EnemyParachutist::OnUnitGetOutFarSensor(BaseUnit* unit) {
    // With a target held, another unit leaving is ignored.
    if (target && target.Get() != unit) return;
    if (isParachuting || !canMove) {
        CancelCombat();
        return;
    }
    BaseEnemy::OnUnitGetOutFarSensor(unit);
}

void EnemyParachutist::OnUnitGetInNearSensor(BaseUnit*) {
    if (isParachuting || !canMove) return;
    flagGetCloseToTarget = false;
    PlayAnimationIdle();
    StopMoving();
}

void EnemyParachutist::OnUnitGetOutNearSensor(BaseUnit*) {
    if (isParachuting || !canMove) return;
    if (NearSensor* near = nearSensor.Get()) {
        // Switching the sensor off makes it forget who was inside, so after the delay it can
        // report the same unit entering again.
        near->gameObject()->SetActive(false);
        DelayAction(
            [this] {
                if (NearSensor* again = nearSensor.Get()) again->gameObject()->SetActive(true);
            },
            SENSOR_REARM_DELAY);
    }
    flagGetCloseToTarget = true;
    flagMove = true;
    PlayAnimationMoveFast();
}

}  // namespace zivad
