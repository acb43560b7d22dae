#pragma once
// The base of every hostile unit: foot soldiers, vehicles, bosses and their
// minions. It adds to the base unit the behaviour machine (idle, patrol,
// attack, die), the two sensors that find the player, the ground and
// obstacle probes for walking and jumping, the approach, the three-track
// animation driver, damage intake with debuffs, stun and critical feedback,
// the self-hiding health bar, fade-in, map skins, the drop roll, the boss
// death, and the pool hooks. Kinds override the attack step and the
// animation-event handler; everything else is shared.
//
// Tracks: 0 the body loop (idle, move, fast move) and death, 1 one-shot
// actions, 2 the aim pose.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics2D.h"
#include "game/data/ItemDropData.h"
#include "game/data/MapData.h"
#include "game/enemies/EnemyState.h"
#include "game/units/BaseUnit.h"

namespace zivad {

struct AnimationEvent;
class Collider2D;
class FarSensor;
class NearSensor;
class Random;
class SkeletonAnimation;
class SpriteRenderer;
class TrackEntry;

class BaseEnemy : public BaseUnit {
public:
    static constexpr float PATROL_PROBE_LENGTH = 0.15f;
    static constexpr float ARRIVE_DISTANCE = 0.1f;
    static constexpr float RUN_SPEED_FACTOR = 1.5f;
    static constexpr float MIN_CLOSE_UP_RANGE = 1.5f;
    static constexpr float SENSOR_REARM_DELAY = 0.5f;
    static constexpr float JUMP_DURATION = 0.5f;
    static constexpr float CHASE_DISTANCE = 5.f;
    static constexpr float APPROACH_STOP_DISTANCE = 0.3f;
    static constexpr float HEALTH_BAR_HIDE_DELAY = 2.f;
    static constexpr float HIT_FLASH_DURATION = 0.1f;
    static constexpr float FADE_IN_DURATION = 2.5f;
    static constexpr float BOSS_DEATH_SLOW_MOTION = 3.5f;
    static constexpr float FINISH_STAGE_DELAY = 0.5f;
    static constexpr float DELAY_TARGET_PLAYER = 0.5f;
    static constexpr float STUNNED_ANGULAR_DRAG = 0.f;
    static constexpr float DEFAULT_ANGULAR_DRAG = 0.05f;
    static constexpr float CRIT_TEXT_HEIGHT = 1.f;

    bool canMove = true;
    bool canJump = false;
    bool isMainUnit = false;
    bool isRunPassArea = true;
    bool isMiniBoss = false;
    bool isFinalBoss = false;
    bool isEffectMeleeWeapon = true;
    bool isInvisibleWhenActive = false;
    int bounty = 0;
    EnemyState state = EnemyState::None;
    Vec2 moveForce;
    Vec2 jumpForce;
    Ref<GameObject> groupTransformPoints;
    Ref<GameObject> frontCheckPoint;
    Ref<GameObject> groundCheckPoint;
    Vec2 basePosition;
    Ref<FarSensor> farSensor;
    Ref<NearSensor> nearSensor;
    Ref<Collider2D> bodyCollider;
    Ref<Collider2D> footCollider;
    std::string soundAttack;
    uint32_t layerMaskCheckJump = 0;
    uint32_t layerMaskCheckObstacle = 0;
    int zoneId = 0;
    int packId = 0;
    Ref<SkeletonAnimation> skeletonAnimation;
    // The aim bone of the skeleton (empty: the enemy does not aim).
    std::string aimBone;
    std::string gunBone, knifeBone, firePointBone;
    std::string idle, move, moveFast, shoot, throwGrenade, meleeAttack, aim;
    std::vector<std::string> dieAnimationNames;
    std::string eventMeleeAttack, eventThrowGrenade, eventShoot;
    std::string defaultSkin, skinMap1, skinMap2, skinMap3;
    Ref<GameObject> effectStun;
    Ref<BaseUnit> target;
    bool isNotAllowMoveForward = false;
    bool isRunning = false;
    bool isReadyAttack = false;
    bool isAllowAttackTarget = false;
    bool flagGetCloseToTarget = false;
    bool flagMove = true;
    bool flagJumpPassObstacle = false;
    float timeChangePatrolPoint = 3.f;
    float closeUpRange = 2.f;
    float lastTimeAttack = 0.f;
    float timeCountPatrol = 0.f;
    Vec2 destinationMove;
    std::vector<Ref<BaseUnit>> nearbyVictims;
    bool isBlinkingEffect = false;
    float minTimeMove = 1.f, maxTimeMove = 2.f;
    RoutineHandle coroutineHideHealthBar;
    // What this enemy drops; campaign activation copies the map's list here.
    std::vector<ItemDropData> itemDropList;
    // The template this enemy was made from: GetFromPool makes copies of it.
    std::string prefabName;

    // ---- base-unit operations it replaces ----
    bool IsFacingRight() const override { return !isMirrored_; }
    void Awake() override;
    void EffectTakeDamage() override;
    void Idle() override;
    void Move() override;
    void UpdateDirection() override;
    void Attack() override {}
    void Die() override;
    void ApplyDebuffs(AttackData& attackData) override;
    virtual void HandleAnimationStart(TrackEntry entry);
    virtual void HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event);
    virtual void HandleAnimationCompleted(TrackEntry entry);
    void TakeDamage(AttackData& attackData) override;
    void TakeDamage(float damage) override;
    void Renew() override;
    void Active(int unitId, int unitLevel, Vec2 position) override;
    // Leaves the stage and goes back to the kind's pool; later calls in the
    // same life do nothing, so an enemy that hears two deaths is stored once.
    void Deactive() override;
    void UpdateHealthBar(bool isAutoHide) override;
    void SetTarget(BaseUnit* unit) override;
    bool IsOutOfScreen() const override;
    void GetStun(float duration) override;
    bool IsMiniBoss() const override { return isMiniBoss; }
    bool IsFinalBoss() const override { return isFinalBoss; }
    bool IsEffectMeleeWeapon() const override { return isEffectMeleeWeapon; }

    // ---- added ----
    void Start() override;
    void Update() override;
    virtual void StartIdle();
    virtual void StartPatrol();
    virtual void StartAttack();
    virtual void StartDie();
    // Campaign activation from map data; nothing in other modes.
    virtual void Active(const EnemySpawnData& spawnData);
    virtual void InitSkin();
    virtual void InitWeapon() {}
    virtual void InitSortingLayerSpine() {}
    virtual void ReleaseAttack();
    virtual void Patrol();
    virtual void CheckAllowAttackTarget();
    virtual void CheckAllowMoveForwardToTarget();
    virtual void CheckAllowMovePatrol();
    virtual bool IsTargetInCloseRange() const;
    virtual void CancelCombat();
    virtual void StartChasingTarget();
    virtual void GetCloseToTarget();
    virtual void ReadyToAttack() { isReadyAttack = true; }
    virtual void SetColliderLayers(bool isActive);
    virtual void SetCloseRange();
    virtual void InitPatrolPoint();
    virtual void SetDestinationPatrol(bool isMoveForward);
    virtual std::vector<ItemDropData> GetItemDrop();
    virtual void FadeIn(float duration = FADE_IN_DURATION);
    virtual void FadeInDone() {}
    virtual void ResetAim();
    // A pooled or fresh enemy of this one's kind; none for the base.
    virtual BaseEnemy* GetFromPool() { return nullptr; }
    virtual void ActiveSensor(bool isActive);
    virtual void OnUnitGetInFarSensor(BaseUnit* unit);
    virtual void OnUnitGetOutFarSensor(BaseUnit* unit);
    virtual void OnUnitGetInNearSensor(BaseUnit* unit);
    virtual void OnUnitGetOutNearSensor(BaseUnit* unit);
    virtual void PlayAnimationShoot(int trackIndex = 0);
    virtual void PlayAnimationMeleeAttack();
    virtual void PlayAnimationThrow();
    // False when nothing could be played (no list, no skeleton, no such animation).
    virtual bool PlayAnimationDie();
    virtual void PlayAnimationIdle();
    virtual void PlayAnimationMove();
    virtual void PlayAnimationMoveFast();
    virtual void TrackAimPoint();
    virtual void ActiveAim(bool isActive);
    virtual void UpdateTransformPoints();

    // ---- non-virtual ----
    void SwitchState(EnemyState newState);
    Vec2 GetRandomPatrolPoint(bool isMoveForward) const;
    void SetDestinationMove(Vec2 point) { destinationMove = point; }
    void DelayTargetPlayer();
    void AlphaSetter(float alpha);
    void ColorSetter(float value);
    void ChangeColorToDefault();
    void SetFacingRight(bool isRight);
    // Calls back for every unit in the near sensor that is still there and
    // alive, walking a copy: a victim that dies of the callback and leaves
    // the sensor does not upset the walk.
    template <typename F>
    void ForEachNearbyVictim(F&& callback) {
        victimsScratch_.assign(nearbyVictims.begin(), nearbyVictims.end());
        for (Ref<BaseUnit>& victim : victimsScratch_)
            if (BaseUnit* unit = victim.Get(); unit && !unit->isDead) callback(*unit);
        victimsScratch_.clear();
    }
    bool IsInStage() const { return isInStage_; }
    // The radius the template gave the near sensor: the top of every life's close-up range.
    float MaxCloseUpRange() const { return maxCloseUpRange_; }

    // The drop roll: walk the list from its last entry, entry i dropping when
    // round(clamp01(rate / remaining) × 100) ≥ a draw in 1..100, remaining
    // falling by each rate tried; at most one listed drop, plus the bounty's
    // coins when above 0. Once nothing remains, any entry with a rate above
    // 0 is certain and one with 0 never drops.
    static std::vector<ItemDropData> RollItemDrop(const std::vector<ItemDropData>& list, int bounty,
                                                  Random& random);
    // One entry's chance, 0..1: rate / remaining, or, once nothing remains,
    // 1 for a rate above 0 and 0 otherwise (never a division by zero).
    static float DropChance(float dropRate, float remaining);
    // The stage's enemy level for the current campaign stage and difficulty.
    static int CampaignLevel();

protected:
    // The kind's store back into its pool (PooledEnemy fills it in).
    virtual void StoreInPool() {}
    void SubscribeSkeleton();
    // The stun's end (its timer).
    void EndStun();

private:
    bool IsDieAnimation(const std::string& name) const;
    void StartBossDeath();

    bool isMirrored_ = true;
    bool isInStage_ = false;
    bool isSubscribed_ = false;
    float maxCloseUpRange_ = 2.f;
    TweenHandle blinkTween_;
    TweenHandle fadeTween_;
    std::vector<Ref<BaseUnit>> victimsScratch_;
    std::vector<SkeletonAnimation*> skeletonsScratch_;
    std::vector<SpriteRenderer*> spritesScratch_;
};

}  // namespace zivad
