/*
 * Holds the behaviour both tanks share; the concrete class adds its stats and its own
 * ReleaseAttack. Attack aims at the target, asks for a line of sight where one is needed, and
 * after each full interval plays the shot and calls ReleaseAttack, which in turn calls
 * FlashMuzzle. Taking damage, dying and renewing run the pooled base's version and add the tank's
 * layers, explosion and events around it.
 */
#pragma once
// The tank: patrols with long legs and shoots shells straight at the player
// whenever it can see it. The cannon tank (EnemyTankCannon.h) lobs its shells
// instead. Both shrug off melee stuns, sit on the vehicle layer, and report a
// kill by grenade.
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "game/core/EffectController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/enemies/EnemyPool.h"
#include "game/weapons/guns/BaseMuzzle.h"

namespace zivad {

// Kind is the concrete tank, handed on to PooledEnemy. Since the base depends on it, inherited
// members must be named through this-> or PooledEnemy<Kind>:: or they will not be found.
template <typename Kind>
class EnemyTankFrame : public PooledEnemy<Kind> {
public:
    static constexpr float MIN_PATROL_LEG = 2.f;
    static constexpr float MAX_PATROL_LEG = 4.5f;
    static constexpr float FIRST_PATROL_LEG = 2.f;

    std::string bulletPrefab;
    std::string muzzlePrefab, dustMuzzlePrefab;
    Transform* firePoint = nullptr;
    Transform* muzzlePoint = nullptr;
    Ref<BaseMuzzle> muzzle, dustMuzzle;

    void Renew() override {
        PooledEnemy<Kind>::Renew();
        // Set after the base call, so nothing the base renews can undo it.
        this->isEffectMeleeWeapon = false;
    }

    // The leg goes to the right for forward while facing right and for backward while facing left,
    // otherwise to the left. From x = 10 with a roll of 3 the destination is 13 or 7; the height
    // stays the tank's own.
    void SetDestinationPatrol(bool isMoveForward) override {
        const Vec2 at = this->transform().position();
        const float d = Random::Game().Range(MIN_PATROL_LEG, MAX_PATROL_LEG);
        this->SetDestinationMove({isMoveForward == this->IsFacingRight() ? at.x + d : at.x - d, at.y});
    }

    void InitPatrolPoint() override {
        const Vec2 at = this->transform().position();
        this->SetDestinationMove(
            {this->IsFacingRight() ? at.x + FIRST_PATROL_LEG : at.x - FIRST_PATROL_LEG, at.y});
    }

    // Both colliders change together, and either may be absent. Inactive puts them on the default
    // layer.
    void SetColliderLayers(bool isActive) override {
        const int layer = isActive ? int(StaticValue::LAYER_VEHICLE_ENEMY) : StaticValue::LAYER_DEFAULT;
        if (Collider2D* body = this->bodyCollider.Get()) body->gameObject()->SetLayer(layer);
        if (Collider2D* foot = this->footCollider.Get()) foot->gameObject()->SetLayer(layer);
    }

    void Attack() override {
        if (this->state != EnemyState::Attack) return;
        BaseUnit* held = this->target.Get();
        // A target that is gone or dead ends the combat before anything below uses it.
        if (!held || held->isDead) {
            this->CancelCombat();
            return;
        }
        // Done before the sight and interval checks, so the aim keeps following the target between
        // shots.
        if (SkeletonAnimation* skeleton = this->skeletonAnimation.Get())
            skeleton->SetAimTarget(held->BodyCenterPoint());
        if (NeedsLineOfSight()) {
            this->CheckAllowAttackTarget();
            if (!this->isAllowAttackTarget) return;
        }
        const float now = static_cast<float>(Time::time());
        // With a rate of 2 and the last shot at time 10, a call at 12 does nothing and the first
        // call after 12 fires.
        if (now - this->lastTimeAttack > this->stats.AttackRate()) {
            this->lastTimeAttack = now;
            // Track 1 lies over track 0, so the shot does not replace the animation playing there.
            PlayAnimationShoot(1);
            this->PlaySound(this->soundAttack);
            // The shell leaves at once, not at an animation event.
            this->ReleaseAttack();
        }
    }

    // The shoot event only marks the flash.
    void HandleAnimationEvent(TrackEntry, const AnimationEvent&) override {}

    void PlayAnimationShoot(int trackIndex = 0) override {
        SkeletonAnimation* skeleton = this->skeletonAnimation.Get();
        if (!skeleton || this->shoot.empty()) return;
        // Played once and with no blend from the previous animation, so the recoil starts at once.
        if (TrackEntry entry = skeleton->SetAnimation(trackIndex, this->shoot, false))
            entry.SetMixDuration(0.f);
        // An overlay track has to be emptied after the shot, or its last pose would stay on top of
        // track 0.
        if (trackIndex != 0) skeleton->AddEmptyAnimation(trackIndex, 0.5f, 0.1f);
    }

    void CancelCombat() override {
        PooledEnemy<Kind>::CancelCombat();
        this->ResetAim();
    }

    void TakeDamage(AttackData& attackData) override {
        // Read before the base applies the hit: the event goes out only for the hit that turns a
        // living tank into a dead one, not for a later grenade on the wreck.
        const bool wasAlive = !this->isDead;
        PooledEnemy<Kind>::TakeDamage(attackData);
        if (wasAlive && this->isDead && attackData.weapon == WeaponType::Grenade)
            PostEvent(this, EventID::KillTankByGrenade);
    }
    using PooledEnemy<Kind>::TakeDamage;

    void StartDie() override {
        // The explosion takes its position before the base's death code runs.
        EffectController::Instance().SpawnParticleEffect(EffectObjectName::ExplosionBomb,
                                                         this->transform().position());
        SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
        PooledEnemy<Kind>::StartDie();
    }

    void Die() override {
        PooledEnemy<Kind>::Die();
        PostEvent(this, EventID::KillEnemyTank);
    }

protected:
    // Asked by Attack on every call; a tank that answers false skips CheckAllowAttackTarget
    // altogether.
    virtual bool NeedsLineOfSight() const { return true; }

    // The flash and the puff, each made once at the muzzle under parent.
    void FlashMuzzle(Transform* parent) {
        if (!muzzlePoint) return;
        Show(muzzle, muzzlePrefab, parent);
        Show(dustMuzzle, dustMuzzlePrefab, parent);
    }

private:
    void Show(Ref<BaseMuzzle>& slot, const std::string& prefab, Transform* parent) {
        // The first shot makes the object and places it at the muzzle; later shots find the slot
        // filled and only start it again. An empty template name means no effect. FlashMuzzle has
        // already checked that muzzlePoint is set.
        if (!slot && !prefab.empty()) {
            if (GameObject* made = Prefabs::Instantiate(prefab, parent)) {
                made->transform().SetPosition(muzzlePoint->position());
                made->transform().SetRotation(muzzlePoint->rotation());
                made->SetActive(true);
                slot = made->GetComponent<BaseMuzzle>();
            }
        }
        if (BaseMuzzle* m = slot.Get()) m->Active();
    }
};

class EnemyTank : public EnemyTankFrame<EnemyTank> {
public:
    // Shells leave at this speed whatever the asset says.
    static constexpr float SHELL_SPEED = 5.f;

    void LoadScriptableObject() override;
    void ReleaseAttack() override;
};

}  // namespace zivad
