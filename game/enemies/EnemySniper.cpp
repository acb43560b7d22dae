/*
 * Runs a stationary enemy that fights with a rifle at range and a knife up close. Each frame
 * Update turns it, refreshes aim and laser, and lets Attack start a shot or a stab; the damage
 * comes later, from ReleaseAttack for the rifle and from an animation event for the knife. The far
 * sensor sets and clears the target, while the near sensor swaps the weapon and keeps
 * nearbyVictims. flagKnife holds back new attacks and aim updates from the start of a stab until
 * its animation completes.
 */
#include "game/enemies/EnemySniper.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemySensor.h"
#include "game/enemies/EnemySoldierKit.h"

namespace zivad {

void EnemySniper::LoadScriptableObject() {
    // If the asset cannot be loaded, baseStats keeps what it held. Attack casts baseStats back to
    // SO_EnemySniperStats to read the knife rate, so the type stored here matters.
    if (auto asset = GameResourcesUtils::GetEnemyStats<SO_EnemySniperStats>(
            StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_SNIPER, level))
        baseStats = *asset;
}

void EnemySniper::ShowWeapons(bool gunInHand) {
    isUsingGun = gunInHand;
    if (GunEnemyAWP* awp = gun.Get()) awp->gameObject()->SetActive(gunInHand);
    if (BaseMeleeWeaponEnemy* blade = knife.Get()) blade->gameObject()->SetActive(!gunInHand);
}

void EnemySniper::SwitchWeapon(bool useGun) {
    ShowWeapons(useGun);
}

// It never patrols: it waits where it was put.
void EnemySniper::Update() {
    if (isDead || state == EnemyState::None) return;
    UpdateDirection();
    // Comes before Attack, so a shot started in this frame follows an up-to-date target.
    TrackAimPoint();
    Idle();
    Attack();
}

void EnemySniper::TrackAimPoint() {
    BaseUnit* unit = target.Get();
    // Set on every call, so the laser goes out in the first frame without a target or with the
    // knife in hand.
    if (GunEnemyAWP* awp = gun.Get()) awp->ActiveLaserAim(unit != nullptr && isUsingGun);
    if (!unit) {
        ActiveAim(false);
        return;
    }
    // Nearer than this horizontally, or during a stab, the last aim is left alone: at 0.5 it does
    // not move, at 0.7 it does.
    if (std::fabs(transform().position().x - unit->transform().position().x) >= MIN_AIM_DISTANCE &&
        !flagKnife) {
        ActiveAim(true);
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
            skeleton->SetAimTarget(unit->BodyCenterPoint());
    }
}

void EnemySniper::Attack() {
    if (state != EnemyState::Attack) return;
    if (!target || target->isDead) {
        CancelCombat();
        return;
    }
    const float now = soldier::Now();
    if (isUsingGun) {
        // AttackRate() is used directly as a wait in seconds, whereas the knife's value below is a
        // rate and has to be inverted.
        if (!flagKnife && now - lastTimeAttack > stats.AttackRate()) {
            lastTimeAttack = now;
            PlayAnimationShoot();
        }
        return;
    }
    const auto* asset = dynamic_cast<const SO_EnemySniperStats*>(baseStats.get());
    // No stab rate in the asset: the knife is never drawn in anger.
    if (!asset || asset->knifeAttackTimePerSecond <= 0.f) return;
    // Two stabs per second give a wait of 1 / 2 = 0.5 s. The check above keeps zero out of the
    // division.
    if (!flagKnife && !flagGetCloseToTarget && now - lastTimeKnife > 1.f / asset->knifeAttackTimePerSecond) {
        lastTimeKnife = now;
        flagKnife = true;
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !meleeAttack.empty())
            skeleton->SetAnimation(1, meleeAttack, false);
        if (WindBlade* swing = windEffect.Get()) swing->Play();
    }
}

void EnemySniper::ReleaseAttack() {
    BaseEnemy::ReleaseAttack();
    // If the knife came out between the start of the shot and its release, the rifle does not
    // fire.
    if (GunEnemyAWP* awp = gun.Get(); awp && isUsingGun) awp->Attack(this);
}

void EnemySniper::HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) {
    BaseEnemy::HandleAnimationEvent(entry, event);
    if (isDead || eventMeleeAttack.empty() || event.name != eventMeleeAttack) return;
    PlaySound(soundAttack);
    // Each victim gets its own AttackData, because TakeDamage takes it by non-const reference and
    // a change made for one must not reach the next.
    ForEachNearbyVictim([this](BaseUnit& victim) {
        AttackData hit = GetCurentAttackData();
        victim.TakeDamage(hit);
    });
}

void EnemySniper::HandleAnimationCompleted(TrackEntry entry) {
    const std::string& name = entry.animationName();
    if (!meleeAttack.empty() && name == meleeAttack) {
        // Lets the next shot or stab start. Within this class only Renew clears the flag as well.
        flagKnife = false;
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetEmptyAnimation(1, 0.f);
    } else if (!isDead && !aim.empty() && name == aim) {
        DelayAction([this] { ReadyToAttack(); }, READY_DELAY);
    }
    BaseEnemy::HandleAnimationCompleted(entry);
}

void EnemySniper::TakeDamage(AttackData& attackData) {
    // Read before the base call: afterwards the killing hit and a later hit on the corpse would
    // look the same.
    const bool wasDead = isDead;
    BaseEnemy::TakeDamage(attackData);
    // Only the killing hit counts, and an unknown gun id is not the AWP.
    if (!wasDead && isDead && attackData.weaponId != -1 && GunEnemyAWP::IsFromGunAWP(attackData))
        PostEvent(this, EventID::KillEnemySniperByGunAWP);
}

void EnemySniper::Die() {
    if (GunEnemyAWP* awp = gun.Get()) awp->ActiveLaserAim(false);
    BaseEnemy::Die();
    // Posted whatever the cause of death; TakeDamage posts the AWP event in addition to this one.
    PostEvent(this, EventID::KillEnemySniper);
}

void EnemySniper::Renew() {
    BaseEnemy::Renew();
    flagKnife = false;
    lastTimeKnife = 0.f;
    SwitchWeapon(true);
    // The laser stays dark until TrackAimPoint finds a target again.
    if (GunEnemyAWP* awp = gun.Get()) awp->ActiveLaserAim(false);
}

void EnemySniper::InitWeapon() {
    gun = soldier::CreateWeapon<GunEnemyAWP>(*this, gunPrefabs, gunBone);
    knife = soldier::CreateWeapon<BaseMeleeWeaponEnemy>(*this, knifePrefabs, knifeBone);
    // CreateWeapon leaves both weapons switched on, so the knife has to be hidden here.
    ShowWeapons(true);
}

void EnemySniper::InitSortingLayerSpine() {
    soldier::SpreadDrawOrder(gun ? gun->spr.Get() : nullptr, frontWeaponParts, behindWeaponParts);
}

void EnemySniper::SetCloseRange() {
    closeUpRange = Random::Game().Range(MIN_CLOSE_RANGE, MAX_CLOSE_RANGE);
    if (NearSensor* near = nearSensor.Get()) near->SetRadius(closeUpRange);
}

void EnemySniper::OnUnitGetInFarSensor(BaseUnit* unit) {
    SetTarget(unit);
    flagGetCloseToTarget = false;
}

void EnemySniper::OnUnitGetOutFarSensor(BaseUnit* unit) {
    // Another unit leaving does not end the fight with the current target. With no target at all,
    // combat is still cancelled.
    if (target && target.Get() != unit) return;
    CancelCombat();
}

void EnemySniper::OnUnitGetInNearSensor(BaseUnit* unit) {
    flagGetCloseToTarget = false;
    PlayAnimationIdle();
    StopMoving();
    // A unit listed twice could be hit twice by a single stab.
    if (unit && std::none_of(nearbyVictims.begin(), nearbyVictims.end(),
                             [unit](const Ref<BaseUnit>& v) { return v.Get() == unit; }))
        nearbyVictims.emplace_back(unit);
    ShowWeapons(false);
    if (GunEnemyAWP* awp = gun.Get()) awp->ActiveLaserAim(false);
    ResetAim();
}

void EnemySniper::OnUnitGetOutNearSensor(BaseUnit* unit) {
    isReadyAttack = false;
    SwitchWeapon(true);
    // Entries whose unit no longer exists are dropped along with the one that left.
    std::erase_if(nearbyVictims, [unit](const Ref<BaseUnit>& v) { return !v || v.Get() == unit; });
    DelayAction([this] { ReadyToAttack(); }, GUN_BACK_READY_DELAY);
}

}  // namespace zivad
