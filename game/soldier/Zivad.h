#pragma once
// The player's soldier: a unit driven by the stick and the on-screen buttons
// (through their events), animated by a skeleton with three tracks (0 the
// body, 1 actions over it, 2 the aim pose), carrying a normal gun, a special
// gun, a melee weapon that takes over when enemies come close, grenades and
// a picked-up gun. This half is controls, movement, aiming and weapons; the
// other half (ZivadLife.cpp) is health, death, revive, kills and pick-ups.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "game/core/AttackData.h"
#include "game/core/GameEnums.h"
#include "game/units/BaseUnit.h"
#include "game/units/SensorListener.h"
#include "game/weapons/WeaponHolder.h"

namespace zivad {

class BaseWeapon;
class BaseGun;
class BaseMeleeWeapon;
class BaseGrenade;
class SkillTreeZivad_0;
struct ItemDropData;

enum class PlayerState : int32_t { Idle = 0, Move = 1, Crouch = 2, Jump = 3, Die = 4 };

class Zivad : public BaseUnit, public SensorListener, public WeaponHolder {
public:
    // ---- tuning (set by the template) ----
    // Points and groups on the soldier's own children: they go with him.
    Transform *spawnCrossBulletPoint = nullptr, *throwGrenadePoint = nullptr, *groundCheck = nullptr,
              *groupWeapon = nullptr, *groupTransformFlip = nullptr;
    Ref<BoxCollider2D> colliderBody;
    Vec2 moveForce{0.9f, 0.f};
    Vec2 jumpForce{0.f, 7.5f};
    Vec2 throwGrenadeDirection{0.7f, 0.7f};
    float throwForceValue = 6.f;
    float fallForceValue = 4.f;
    Transform *straightAimPoint = nullptr, *crossAimPoint = nullptr, *upAimPoint = nullptr, *downAimPoint = nullptr,
              *crouchAimPoint = nullptr;
    Ref<SkeletonAnimation> skeletonAnimation;
    std::string aimBone = "aim";
    // Animation names.
    std::string crouch = "crouch", move = "move", jump = "jump", lookDown = "lookDown",
                throwGrenade = "throwGrenade", victory = "victory", parachute = "parachute",
                fallBackward = "fallBackward", idle = "idle", idleRifle = "idleRifle", idlePistol = "idlePistol",
                idleInJet = "idleInJet", shoot = "shoot", shootRifle = "shootRifle", shootPistol = "shootPistol",
                aim = "aim", aimRifle = "aimRifle", aimPistol = "aimPistol", meleeAttack = "meleeAttack",
                knife = "knife", pan = "pan", guitar = "guitar";
    std::vector<std::string> dieAnimationNames{"die", "die2"};
    // Bone and event names.
    std::string equipGunBoneName = "gun", equipMeleeWeaponBoneName = "melee", effectWindBoneName = "wind";
    std::string eventFootstep = "footstep", eventMeleeAttack = "melee_hit", eventThrowGrenade = "throw_release";
    bool enableAttack = true, enableMoving = true, enableJumping = true, enableAiming = true,
         enableCrouching = true, enableFlipX = true;
    uint32_t layerMaskCheckObstacle = 0;
    std::string soundChangeWeapon = "sfx_switch_gun";
    // Body collider while standing and crouching (offset y, height). Standing
    // it reaches the helmet: shots at head height hit him; crouching takes
    // him under a rifleman's line of fire.
    static constexpr float STAND_OFFSET_Y = 0.82f, STAND_HEIGHT = 1.48f;
    static constexpr float CROUCH_OFFSET_Y = 0.4f, CROUCH_HEIGHT = 0.6f;
    // How far inside the body box's sides the outer ground lines run.
    static constexpr float EDGE_INSET = 0.02f;
    // Stick zones.
    static constexpr float DEAD_ZONE = 0.25f, STEEP_RATIO = 0.5f, VERTICAL_PUSH = 0.7f;
    // Real seconds between two jumps asked by holding the stick up.
    static constexpr float STICK_JUMP_INTERVAL = 1.f;

    // ---- runtime ----
    PlayerState state = PlayerState::Idle;
    bool isGrounded = false;
    float inputHorizontalValue = 0.f, inputVerticalValue = 0.f;
    float lastTimeShoot = -1e9f, lastTimeMeleeAttack = -1e9f, lastTimeJump = -1e9f;
    bool isUsingHorizontal = false, isUsingVerticalUp = false, isUsingVerticalDown = false,
         isUsingVerticalCross = false;
    bool flagJump = false, flagLookDown = false, flagLookUp = false, flagLookCross = false,
         flagSpawnCrossBullet = false, flagMeleeAttack = false, flagThrowGrenade = false, flagAnimVictory = false;
    bool isFiring = false, isAutoFire = false, isCooldownGrenade = false, isUsingNormalGun = true;
    Vec2 lastDiePosition{0.f, 0.f};
    Ref<BaseUnit> autoAimTarget;
    std::vector<Ref<BaseUnit>> nearbyEnemies, meleeWeaponVictims, autoAimEnemies;
    Ref<BaseWeapon> currentWeapon;
    WeaponType currentWeaponType = WeaponType::None;
    Ref<BaseGun> normalGun, specialGun, dropGun;
    Ref<BaseMeleeWeapon> meleeWeapon;
    std::string grenadePrefab;
    int numberOfGrenade = 0;
    int grenadeLevel = 1;
    float meleeAttackRate = 1.f;

    // ---- life (ZivadLife.cpp) ----
    float defaultReviveImmortalTime = 3.f;
    std::string soundGetItemDrop = "sfx_pickup_coin", soundRevive = "sfx_revive", soundLowHp = "sfx_low_hp_alarm",
                soundKnifeKill = "sfx_knife_slash", soundGrenadeKill = "sfx_explosion_small";
    Ref<GameObject> effectStun, effectImmortal;
    bool isBlinkingEffect = false, isDamageBuffed = false, isCriticalBuffed = false, isSpeedBuffed = false,
         isRenew = false;
    // Hits are ignored for good once the stage is won (revive and shields
    // clear isImmortal, so it cannot carry this).
    bool isStageFinished = false;
    bool isLowHpWarning = false;
    int countRevive = 0, countComboKill = 0, countComboKillBySpecialGun = 0;
    std::vector<ModifierData> listModifier;

    // ---- the unit ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool IsFacingRight() const override;
    // Ground within reach of his feet: under his middle or under either side
    // of his body box (needs groundCheck).
    bool IsGroundBelow() const;
    bool IsMoving() const override { return state == PlayerState::Move; }

    // The level's stat asset, then the weapon in hand, boosters and skills,
    // a renew's full health, then the modifiers.
    void ReloadStats() override;
    void ApplyModifier() override;
    void AddModifier(const ModifierData& modifier) override;
    void RemoveModifier(const ModifierData& modifier) override;
    void LoadScriptableObject() override;
    AttackData GetCurentAttackData() override;
    virtual void CalculateBaseStatsIncrease();

    // ---- controls ----
    void TryJump();
    // As the shoot button: firing while held.
    void TryAttack(bool isAttack);
    void TryThrowGrenade();
    void TrySwitchGun();
    void SwitchWeapon(WeaponType type);
    void OnToggleAutoFire();
    void OnSpecialGunOutOfAmmo();
    void GetGunDrop(int gunId);
    void UnequipGunDrop();
    void LookDown();
    void LookStraight();
    void LookCross();
    void LookUp();
    void SwitchState(PlayerState newState);
    void SetLookDir(bool isFacingRight);
    virtual void FindAutoAimTarget();
    virtual void TrackTarget();
    virtual void ReleaseGrenade();

    // ---- hits made ----
    virtual AttackData GetGunAttackData();
    virtual AttackData GetMeleeWeaponAttackData();
    virtual AttackData GetGrenadeAttackData(const BaseGrenade& grenade);
    // The grenade's cool-down; the skill soldier shortens it.
    virtual float GrenadeCooldown(float assetCooldown) const { return assetCooldown; }

    // ---- sensors ----
    void OnEnemyEnterAutoAimSensor(BaseUnit* enemy) override;
    void OnEnemyExitAutoAimSensor(BaseUnit* enemy) override;
    void OnEnemyEnterNearby(BaseUnit* enemy) override;
    void OnEnemyExitNearby(BaseUnit* enemy) override;
    bool IsSensing() const override { return !isDead; }

    // ---- what the guns ask ----
    BaseUnit* ShootingUnit() override { return this; }
    bool IsFireHeld() const override { return isFiring; }
    AttackData MakeGunAttackRecord() override { return GetGunAttackData(); }
    AttackData MakePlainAttackRecord() override { return GetCurentAttackData(); }
    bool IsAimingUp() const override { return flagLookUp; }
    bool IsAimingDownAirborne() const override { return flagLookDown && !isGrounded; }
    bool IsHolderFacingRight() const override { return IsFacingRight(); }

    // ---- life (ZivadLife.cpp) ----
    void TakeDamage(AttackData& attackData) override;
    void TakeDamage(float damage) override;
    void EffectTakeDamage() override;
    void UpdateHealthBar(bool isAutoHide) override;
    void GetStun(float duration) override;
    void FallBackward(float duration) override;
    void Die() override;
    void Renew() override;
    virtual void RestoreHP(float value, bool isFromItemDrop);
    void RestoreFullHp();
    void Revive(float hpPercent, Vec2 position);
    virtual float GetReviveImmortalDuration() const { return defaultReviveImmortalTime; }
    virtual void OnFinishStage(float delayEndGame);
    virtual void OnCompleteSurvivalWave();
    virtual void OnActiveSkill() {}
    virtual void OnUseSupportHP() { RestoreFullHp(); }
    virtual void OnUseSupportGrenade(int quantity);
    virtual void OnUseSupportBomb() {}
    virtual void OnUseSupportBooster(BoosterType type);
    void OnUnitDie(const UnitDieData& data);
    void OnGetItemDrop(const ItemDropData& data);
    void OnReviveByGem();
    void OnReviveByAds();
    // Writes the special gun's ammunition back to the player's record.
    void SaveSpecialGunAmmo();

    const std::string& CurrentIdleAnimation() const { return currentIdle_; }

protected:
    virtual void RegisterLifeListeners();
    // The skill soldier's tree; nullptr for the plain soldier.
    virtual const SkillTreeZivad_0* Skills() const { return nullptr; }
    // Healing bonus from pick-ups (skill soldier).
    virtual float ItemHealthFactor() const { return 1.f; }
    // A hit landed and the soldier lives (skill soldier's regeneration).
    virtual void AfterHitTaken() {}
    // The shield that blocks and reflects (skill soldier).
    virtual bool IsReflectShieldUp() const { return false; }
    void SetLowHpWarning(bool isOn);
    // The end of the death animation: the revive offer or the lost stage.
    virtual void OnDeathAnimationDone();
    // The victory animation's first end.
    virtual void OnVictoryAnimationDone();
    // The victory has begun (the skill soldier's end-of-stage bonuses).
    virtual void OnVictoryStarted() {}
    void CoroutineImmortal(float duration);
    void ShowText(const char* text, Color color);

private:
    void InitWeapons();
    void ProcessInput();
    void Move();
    void Jump();
    void Attack() override;
    void UpdateFacing();
    void UpdateAimPoint();
    void ActivateAimPose(bool isOn);
    // Death, falls and the victory pose keep the arms off the aim.
    void StopAiming();
    void PlayShootAnimation();
    void StartMeleeAttack();
    void OnAnimationStart(TrackEntry entry);
    void OnAnimationEvent(TrackEntry entry, const AnimationEvent& event);
    void OnAnimationComplete(TrackEntry entry);
    void ResizeBodyCollider();
    void ChooseGunAnimations();
    BaseGun* CreateGun(int gunId, int gunLevel);
    void CooldownGrenade(float cooldown);
    static void RemoveFrom(std::vector<Ref<BaseUnit>>& list, const BaseUnit* unit);
    static bool Contains(const std::vector<Ref<BaseUnit>>& list, const BaseUnit* unit);

    std::string currentIdle_ = "idle", currentShoot_ = "shoot", currentAim_ = "aim";
    bool aimPoseOn_ = false;
    bool lookUpHeld_ = false;
    int zivadLevel_ = 1;
};

}  // namespace zivad
