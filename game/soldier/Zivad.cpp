/*
 * Runs the player's soldier, turning stick input and posted events into movement, poses and
 * attacks. Awake reads ids and levels, Start subscribes to the events and builds the weapons, then
 * Update handles ground, input, attack, target and aim in that order while FixedUpdate applies the
 * forces. Button handlers mostly set flags, such as flagJump and isFiring, that a later step
 * consumes. Animation track 0 holds the body state, track 1 swings, throws and shots on the move,
 * track 2 the aim pose; melee hits and grenade releases wait for events inside the track 1 clips.
 * A weapon switch rebuilds the stats.
 */
#include "game/soldier/Zivad.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/BoneFollower.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/PoolingController.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/StaticGunData.h"
#include "game/data/stats/SO_UnitStats.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerGrenadeData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/profile/records/PlayerMeleeWeaponData.h"
#include "game/profile/records/PlayerZivadData.h"
#include "game/units/CombatFormula.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/grenades/BaseGrenade.h"
#include "game/weapons/guns/BaseGun.h"
#include "game/weapons/melee/BaseMeleeWeapon.h"

namespace zivad {

using S = StaticValue;

// ---------------------------------------------------------------- set-up

void Zivad::Awake() {
    BaseUnit::Awake();
    UserProfile* profile = ProfileManager::IsLoaded() ? &ProfileManager::Profile() : nullptr;
    id = profile ? profile->zivadId.Get() : S::ZIVAD_ID_RUVE;
    // LoadScriptableObject picks the stats asset by id and zivadLevel_, so both must be set before
    // ReloadStats first needs it. Without a profile or table the soldier gets the default id and
    // level 1.
    zivadLevel_ = GameData::playerZivads ? GameData::playerZivads->GetZivadLevel(id) : 1;
    level = zivadLevel_;
    const int grenadeId = profile ? profile->grenadeId.Get() : S::GRENADE_ID_F1;
    grenadeLevel = GameData::playerGrenades ? GameData::playerGrenades->GetGrenadeLevel(grenadeId) : 1;
    if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<SkeletonAnimation>(true);
}

void Zivad::Start() {
    using E = EventID;
    RegisterListener(this, E::ClickButtonJump, [this](Component*, const EventParam&) { TryJump(); });
    RegisterListener<bool>(this, E::ClickButtonShoot, [this](Component*, const bool& pressed) { TryAttack(pressed); });
    RegisterListener(this, E::ClickButtonThrowGrenade, [this](Component*, const EventParam&) { TryThrowGrenade(); });
    RegisterListener(this, E::ToggleSwitchGun, [this](Component*, const EventParam&) { TrySwitchGun(); });
    RegisterListener(this, E::ToggleAutoFire, [this](Component*, const EventParam&) { OnToggleAutoFire(); });
    RegisterListener(this, E::OutOfAmmo, [this](Component*, const EventParam&) { OnSpecialGunOutOfAmmo(); });
    RegisterListener<int>(this, E::GetGunDrop, [this](Component*, const int& gunId) { GetGunDrop(gunId); });
    RegisterLifeListeners();
    if (UnitRegistry* registry = UnitRegistry::Current()) {
        registry->AddUnit(gameObject(), this);
        registry->SetPlayer(this);
    }
    InitWeapons();
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        skeleton->SetAimBone(aimBone);
        // InitWeapons above may already have started an idle or aim clip. Missing that start
        // signal does no harm, because OnAnimationStart reacts to melee clips only.
        skeleton->onStart.Connect(this, [this](TrackEntry e) { OnAnimationStart(e); });
        skeleton->onComplete.Connect(this, [this](TrackEntry e) { OnAnimationComplete(e); });
        skeleton->onEvent.Connect(this, [this](TrackEntry e, const AnimationEvent& ev) { OnAnimationEvent(e, ev); });
    }
}

BaseGun* Zivad::CreateGun(int gunId, int gunLevel) {
    GameObject* made = Prefabs::Instantiate(GameResourcesUtils::GetGunPrefab(gunId), groupWeapon);
    BaseGun* gun = made ? made->GetComponent<BaseGun>() : nullptr;
    // A prefab without a BaseGun is destroyed again so that no stray object stays under
    // groupWeapon. Callers must handle nullptr: InitWeapons tries the default gun, GetGunDrop
    // keeps what the soldier had.
    if (!gun) {
        if (made) GameObject::Destroy(made);
        return nullptr;
    }
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        made->AddComponent<BoneFollower>()->SetBone(skeleton, equipGunBoneName);
    }
    made->SetName(gun->equipmentName);
    gun->SetHolder(this);
    gun->Init(gunLevel);
    return gun;
}

void Zivad::InitWeapons() {
    UserProfile* profile = ProfileManager::IsLoaded() ? &ProfileManager::Profile() : nullptr;
    const int normalId = profile ? profile->gunNormalId.Get() : S::GUN_ID_UZI;
    const int specialId = profile ? profile->gunSpecialId.Get() : -1;
    auto gunLevel = [](int gunId) { return GameData::playerGuns ? GameData::playerGuns->GetGunLevel(gunId) : 1; };
    normalGun = CreateGun(normalId, gunLevel(normalId));
    // The second try is skipped when the default gun itself has just failed.
    if (!normalGun && normalId != S::GUN_ID_UZI) normalGun = CreateGun(S::GUN_ID_UZI, gunLevel(S::GUN_ID_UZI));
    // A negative id means no special gun, which is also the case without a profile.
    if (specialId >= 0) {
        specialGun = CreateGun(specialId, gunLevel(specialId));
        // SwitchWeapon hides just the weapon it replaces, so a weapon that is created but not in
        // hand has to be switched off here.
        if (BaseGun* gun = specialGun.Get()) gun->gameObject()->SetActive(false);
    }
    IngameHud::Current().SetSwitchGunEnabled(static_cast<bool>(specialGun));

    const int meleeId = profile ? profile->meleeWeaponId.Get() : S::MELEE_WEAPON_ID_KNIFE;
    if (GameObject* made = Prefabs::Instantiate(GameResourcesUtils::GetMeleeWeaponPrefab(meleeId), groupWeapon)) {
        if (BaseMeleeWeapon* melee = made->GetComponent<BaseMeleeWeapon>()) {
            if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
                made->AddComponent<BoneFollower>()->SetBone(skeleton, equipMeleeWeaponBoneName);
                melee->InitEffect(skeleton, effectWindBoneName);
            }
            melee->Init(GameData::playerMeleeWeapons ? GameData::playerMeleeWeapons->GetMeleeWeaponLevel(meleeId) : 1);
            const float rate = melee->baseStats ? melee->baseStats->attackTimePerSecond : 0.f;
            // Turns swings per second into seconds between swings: 2 becomes 0.5. A missing or
            // zero rate becomes infinity, which no elapsed time exceeds, so Attack never picks the
            // melee weapon.
            meleeAttackRate = rate > 0.f ? 1.f / rate : std::numeric_limits<float>::infinity();
            made->SetActive(false);
            meleeWeapon = melee;
        } else {
            GameObject::Destroy(made);
        }
    }

    const int grenadeId = profile ? profile->grenadeId.Get() : S::GRENADE_ID_F1;
    grenadePrefab = GameResourcesUtils::GetGrenadePrefab(grenadeId);
    numberOfGrenade = GameData::playerGrenades ? GameData::playerGrenades->GetQuantityHave(grenadeId) : 0;
    IngameHud::Current().UpdateGrenadeText(numberOfGrenade);
    IngameHud::Current().ActiveButtonGrenade(numberOfGrenade >= 1);

    // SwitchWeapon returns early when the type does not change. Starting from None makes the call
    // below take effect, which sets currentWeapon and loads the stats.
    currentWeaponType = WeaponType::None;
    SwitchWeapon(WeaponType::NormalGun);
    // OnToggleAutoFire flips isAutoFire, so carrying the stored setting over relies on the member
    // still being false here.
    if (GameData::isAutoFire) {
        IngameHud::Current().ShowAutoFire(true);
        OnToggleAutoFire();
    }
}

// ---------------------------------------------------------------- frame

bool Zivad::IsGroundBelow() const {
    const Vec2 from = transform().position();
    const Vec2 to = groundCheck->position();
    if (Physics2D::Linecast(from, to, layerMaskCheckObstacle)) return true;
    // The body box is wider than the line under his middle: with its edge on
    // a step's corner and the line over the drop he used to hang there in
    // the air for good, unable to jump, crouch or throw.
    const BoxCollider2D* body = colliderBody.Get();
    // The side lines run at half the body's width less EDGE_INSET from the middle. Without a body
    // box, or with one too narrow to leave a remainder, the middle line alone decides.
    const float half = body ? body->size().x / 2.f - EDGE_INSET : 0.f;
    if (half <= 0.f) return false;
    for (const float side : {-half, half}) {
        const Vec2 shift{side, 0.f};
        if (Physics2D::Linecast(from + shift, to + shift, layerMaskCheckObstacle)) return true;
    }
    return false;
}

// The order of steps matters: the ground test feeds ProcessInput, the state chosen there picks the
// animation track in Attack, and the target from TrackTarget decides facing and aim point in the
// same frame. A dead or disabled soldier skips it all, so his input values stay as they last were.
void Zivad::Update() {
    if (isDead || IsDisableAction()) return;
    Rigidbody2D* body = Rigid();
    // IsGroundBelow dereferences groundCheck, so the test here is required. Without that transform
    // isGrounded keeps its last value.
    if (groundCheck) isGrounded = IsGroundBelow();
    if (body) {
        // On the ground without the stick the soldier must not slide down slopes.
        const bool hold = isGrounded && !isUsingHorizontal && !IsDisableAction();
        // isUsingHorizontal still holds the previous frame's value, as ProcessInput runs further
        // down, so the hold is lifted one Update after the stick is pushed.
        body->SetConstraints(hold ? (FREEZE_POSITION_X | FREEZE_ROTATION)
                                  : FREEZE_ROTATION);
    }
    ProcessInput();
    Attack();
    // Drops the aim pose for the length of a swing or throw and brings it back in the first Update
    // after the flag clears.
    ActivateAimPose(!flagMeleeAttack && !flagThrowGrenade);
    TrackTarget();
    UpdateFacing();
    UpdateAimPoint();
}

void Zivad::FixedUpdate() {
    if (isDead || IsDisableAction()) return;
    Move();
    Jump();
}

void Zivad::OnDisable() {
    if (Rigidbody2D* body = Rigid()) {
        // Clears the motion so that a run or fall does not carry over to the next time he is
        // enabled.
        body->SetAngularDamping(0.f);
        body->SetVelocity({0.f, 0.f});
    }
}

void Zivad::ProcessInput() {
    // With both moving and aiming off, the stick is not read and the previous input values stay in
    // place.
    if (!enableMoving && !enableAiming) return;
    if (IsDisableAction()) {
        inputHorizontalValue = inputVerticalValue = 0.f;
        isUsingHorizontal = false;
        return;
    }
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    inputHorizontalValue = h;
    inputVerticalValue = v;
    isUsingHorizontal = h > DEAD_ZONE || h < -DEAD_ZONE;
    // The ratio tells a mostly vertical push from a diagonal one: h 0.5 and v 0.9 give 1.8, to be
    // compared with STEEP_RATIO. A stick with h at exactly 0 counts as infinitely steep, so the
    // VERTICAL_PUSH test has to rule out a stick at rest.
    const float ratio = h == 0.f ? std::numeric_limits<float>::infinity() : std::fabs(v / h);
    isUsingVerticalUp = ratio > STEEP_RATIO && v > VERTICAL_PUSH;
    isUsingVerticalDown = ratio > STEEP_RATIO && v < -VERTICAL_PUSH;
    if (isUsingVerticalDown) {
        // The same push down means crouch on the ground and aim downward in the air.
        if (isGrounded) {
            SwitchState(PlayerState::Crouch);
        } else {
            LookDown();
            SwitchState(PlayerState::Jump);
        }
    } else {
        // Holding the stick up repeats the jump request, at most once per STICK_JUMP_INTERVAL. The
        // time is stamped even if TryJump refuses, so a request made in the air also uses up the
        // interval.
        if (ratio > STEEP_RATIO && v > VERTICAL_PUSH && currentWeaponType != WeaponType::MeleeWeapon &&
            Time::unscaledTime() - lastTimeJump > STICK_JUMP_INTERVAL) {
            lastTimeJump = static_cast<float>(Time::unscaledTime());
            TryJump();
        }
        if (isGrounded)
            SwitchState(isUsingHorizontal ? PlayerState::Move : PlayerState::Idle);
        else
            SwitchState(PlayerState::Jump);
    }
    // Keeps the downward pose only while the stick is held down in the air; landing or letting go
    // returns to the straight one. Up and cross poses are left alone.
    if (!flagLookUp && !flagLookCross && (isGrounded || !isUsingVerticalDown)) LookStraight();
}

void Zivad::Move() {
    // Jump is accepted beside Move so that the stick also steers in the air.
    if (!enableMoving || (state != PlayerState::Move && state != PlayerState::Jump)) return;
    Rigidbody2D* body = Rigid();
    if (!body) return;
    const float h = inputHorizontalValue;
    const float speed = stats.moveSpeed;
    // The product compares speed along the stick's direction. With a limit of 5 and velocity 4, h
    // = 1 gives 4 and pushes on, while h = -1 gives -4 and so always lets him brake and turn. At h
    // = 0.5 and velocity 5 it is 2.5 and still pushes, which is why the speed is capped
    // afterwards.
    if (isUsingHorizontal && h * body->velocity().x < speed) body->AddForce(moveForce * h, ForceMode2D::Impulse);
    const Vec2 velocity = body->velocity();
    if (std::fabs(velocity.x) > speed) {
        // The sign of the current velocity, not of the stick: with the stick
        // released a soldier drifting left must not be thrown to the right.
        const float sign = h != 0.f ? (h > 0.f ? 1.f : -1.f) : (velocity.x >= 0.f ? 1.f : -1.f);
        body->SetVelocity({speed * sign, velocity.y});
    }
}

void Zivad::TryJump() {
    if (!isGrounded || isOnVehicle) return;
    // Removing the vertical speed first makes the impulse start from the same base whether he was
    // moving up or down a slope. The push itself waits for Jump in the next FixedUpdate.
    if (Rigidbody2D* body = Rigid()) body->SetVelocity({body->velocity().x, 0.f});
    flagJump = true;
}

void Zivad::Jump() {
    // While enableJumping is off the request stays set, and it is served once jumping is allowed
    // again.
    if (!flagJump || !enableJumping) return;
    flagJump = false;
    if (Rigidbody2D* body = Rigid()) body->AddForce(jumpForce, ForceMode2D::Impulse);
}

void Zivad::SwitchState(PlayerState newState) {
    // ProcessInput asks for a state every frame; without this return the looping clips would
    // restart each time and never get past their first frame.
    if (state == newState) return;
    state = newState;
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    switch (newState) {
        case PlayerState::Idle:
            if (skeleton) skeleton->SetAnimation(0, currentIdle_, true);
            StopMoving();
            break;
        case PlayerState::Move:
            if (skeleton && enableMoving) skeleton->SetAnimation(0, move, true);
            break;
        case PlayerState::Crouch:
            if (enableCrouching) {
                if (skeleton) skeleton->SetAnimation(0, crouch, false);
                StopMoving();
            }
            break;
        case PlayerState::Jump:
            if (skeleton && enableJumping) skeleton->SetAnimation(0, jump, true);
            break;
        case PlayerState::Die:
            if (skeleton && !dieAnimationNames.empty()) {
                // The upper bound is excluded, so three names give an index from 0 to 2. The
                // emptiness test above keeps the range valid.
                const int pick = Random::Game().RangeExclusive(0, static_cast<int>(dieAnimationNames.size()));
                skeleton->SetAnimation(0, dieAnimationNames[static_cast<size_t>(pick)], false);
            }
            break;
    }
    ResizeBodyCollider();
}

void Zivad::ResizeBodyCollider() {
    BoxCollider2D* body = colliderBody.Get();
    if (!body) return;
    const bool crouching = state == PlayerState::Crouch;
    const Vec2 offset = body->offset();
    const Vec2 size = body->size();
    // Offset and height must change as a pair. The feet stay in place only if offset minus half
    // the height is equal in both poses, as with offset 1, height 2 and offset 0.5, height 1;
    // otherwise the box would sink into the ground or lift off it.
    body->SetOffset({offset.x, crouching ? CROUCH_OFFSET_Y : STAND_OFFSET_Y});
    body->SetSize({size.x, crouching ? CROUCH_HEIGHT : STAND_HEIGHT});
}

// ---------------------------------------------------------------- looking and aiming

void Zivad::LookDown() {
    // Called every frame while the stick is held down in the air, so the flag also keeps the clip
    // from restarting.
    if (!enableAiming || isOnVehicle || flagLookDown) return;
    flagLookDown = true;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(2, lookDown, false);
    flagLookUp = flagLookCross = flagSpawnCrossBullet = false;
}

void Zivad::LookStraight() {
    // Runs in most frames, so the aim clip is set again only when he really comes out of the
    // downward pose. Clearing lookUpHeld_ lets the next upward look count as a new hold.
    const bool wasDown = flagLookDown;
    flagLookDown = flagLookUp = flagLookCross = flagSpawnCrossBullet = false;
    lookUpHeld_ = false;
    if (wasDown)
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(2, currentAim_, true);
}

void Zivad::LookCross() {
    // LookStraight clears every look flag, so it has to run before flagLookCross is set. Otherwise
    // lookUpHeld_ is untouched, and going from up to cross and back is still one hold.
    if (flagLookDown) LookStraight();
    flagLookCross = true;
    flagLookUp = false;
}

void Zivad::LookUp() {
    if (flagLookDown) return;
    flagLookUp = true;
    flagLookCross = false;
    // The first moment of a hold with a fast gun throws a fan of bullets upward.
    if (lookUpHeld_) return;
    // Set before the gun is checked, so a hold that begins without firing gets no fan later on.
    lookUpHeld_ = true;
    BaseGun* gun = dynamic_cast<BaseGun*>(currentWeapon.Get());
    // AttackRate is the number of seconds between shots, as Attack uses it, so 0.2 or less means
    // five shots a second or faster.
    if (gun && isFiring && stats.AttackRate() <= 0.2f && !flagSpawnCrossBullet) {
        flagSpawnCrossBullet = true;
        AttackData record = GetGunAttackData();
        gun->ReleaseCrossBullets(record, spawnCrossBulletPoint, IsFacingRight());
    }
}

void Zivad::ActivateAimPose(bool isOn) {
    // Acts on changes alone; Update calls this every frame and would otherwise restart the clip.
    if (isOn == aimPoseOn_) return;
    aimPoseOn_ = isOn;
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) return;
    if (isOn)
        skeleton->SetAnimation(2, flagLookDown ? lookDown : currentAim_, true);
    else
        skeleton->ClearTrack(2);
}

void Zivad::StopAiming() {
    // Keeps the flag in step with the emptied track, so that the next ActivateAimPose(true) sets
    // the pose again instead of returning early.
    aimPoseOn_ = false;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        skeleton->ClearAimTarget();
        skeleton->ClearTrack(2);
    }
}

void Zivad::UpdateAimPoint() {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) return;
    // An auto-aim target overrides the stick. Without one the look flags are tried in the order
    // up, down, cross, and the crouch point counts only when none of them is set.
    if (BaseUnit* target = autoAimTarget.Get()) {
        skeleton->SetAimTarget(target->BodyCenterPoint());
        return;
    }
    Transform* point = flagLookUp                 ? upAimPoint
                       : flagLookDown             ? downAimPoint
                       : flagLookCross            ? crossAimPoint
                       : state == PlayerState::Crouch ? crouchAimPoint
                                                  : straightAimPoint;
    if (point)
        skeleton->SetAimTarget(point->position());
    else
        skeleton->ClearAimTarget();
}

void Zivad::UpdateFacing() {
    if (!enableFlipX) return;
    // With a target he faces it even while running the other way. Without one, a stick inside the
    // dead zone leaves the facing as it was.
    if (BaseUnit* target = autoAimTarget.Get()) {
        SetLookDir(target->BodyCenterPoint().x - BodyCenterPoint().x >= 0.f);
        return;
    }
    if (inputHorizontalValue > DEAD_ZONE)
        SetLookDir(true);
    else if (inputHorizontalValue < -DEAD_ZONE)
        SetLookDir(false);
}

void Zivad::SetLookDir(bool facingRight) {
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(!facingRight);
    // Flipping the skeleton does not turn the other transforms, so their group is rotated by 180
    // degrees to match. IsFacingRight reads only the skeleton, and without one it reports right.
    if (Transform* flip = groupTransformFlip) flip->SetLocalYaw(facingRight ? 0.f : 180.f);
}

bool Zivad::IsFacingRight() const {
    const SkeletonAnimation* skeleton = skeletonAnimation.Get();
    return !skeleton || !skeleton->flipX();
}

bool Zivad::Contains(const std::vector<Ref<BaseUnit>>& list, const BaseUnit* unit) {
    return std::any_of(list.begin(), list.end(), [unit](const Ref<BaseUnit>& r) { return r.Get() == unit; });
}

void Zivad::RemoveFrom(std::vector<Ref<BaseUnit>>& list, const BaseUnit* unit) {
    // Also sweeps out entries whose unit no longer exists.
    std::erase_if(list, [unit](const Ref<BaseUnit>& r) { return !r.Get() || r.Get() == unit; });
}

void Zivad::OnEnemyEnterAutoAimSensor(BaseUnit* enemy) {
    if (enemy && !Contains(autoAimEnemies, enemy)) autoAimEnemies.emplace_back(enemy);
}

void Zivad::OnEnemyExitAutoAimSensor(BaseUnit* enemy) {
    // The enemy has to leave the list before the new search, or the search could choose it again.
    RemoveFrom(autoAimEnemies, enemy);
    if (autoAimTarget.Get() == enemy) FindAutoAimTarget();
}

void Zivad::OnEnemyEnterNearby(BaseUnit* enemy) {
    // A swing walks this list, so an enemy entered twice would be hit twice.
    if (enemy && !Contains(nearbyEnemies, enemy)) nearbyEnemies.emplace_back(enemy);
}

void Zivad::OnEnemyExitNearby(BaseUnit* enemy) { RemoveFrom(nearbyEnemies, enemy); }

void Zivad::FindAutoAimTarget() {
    // Picks the nearest targetable enemy on screen, measured between body centres. Clearing the
    // target first means a search without a match ends with none; at equal distances the earlier
    // entry wins.
    autoAimTarget.Reset();
    float best = 10000.f;
    const Vec2 from = BodyCenterPoint();
    for (const Ref<BaseUnit>& ref : autoAimEnemies) {
        BaseUnit* unit = ref.Get();
        if (!unit || !unit->IsTargetable() || !StageCamera::IsInScreen(unit->BodyCenterPoint())) continue;
        const float distance = (unit->BodyCenterPoint() - from).Length();
        if (distance < best) {
            best = distance;
            autoAimTarget = unit;
        }
    }
}

void Zivad::TrackTarget() {
    BaseUnit* target = autoAimTarget.Get();
    if (!target) {
        FindAutoAimTarget();
        return;
    }
    // A target is kept as long as it can be targeted, even if a nearer enemy turns up, which keeps
    // the aim from jumping about.
    if (target->IsTargetable()) return;
    // Only an inactive enemy is taken off the list. One that is merely untargetable for now stays
    // and can be chosen again later.
    if (!target->gameObject()->activeInHierarchy()) RemoveFrom(autoAimEnemies, target);
    FindAutoAimTarget();
}

// ---------------------------------------------------------------- attacking

void Zivad::TryAttack(bool isAttack) {
    // Just records the button; Attack fires from Update at the weapon's own pace while this stays
    // true.
    isFiring = isAttack;
    if (!isAttack && state == PlayerState::Idle)
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, currentIdle_, true);
}

void Zivad::Attack() {
    if (!enableAttack || flagThrowGrenade || flagMeleeAttack) return;
    // Auto fire raises the flag again each frame, so letting go of the button does not stop the
    // normal gun. OnToggleAutoFire therefore has to clear it when the mode ends.
    if (isAutoFire && currentWeaponType == WeaponType::NormalGun) isFiring = true;
    if (!isFiring) return;
    const float now = static_cast<float>(Time::time());
    // A foe that died or went back to its pool never says it left: without
    // this the soldier keeps swinging his knife at it instead of firing.
    std::erase_if(nearbyEnemies, [](const Ref<BaseUnit>& r) {
        const BaseUnit* unit = r.Get();
        return !unit || unit->isDead || !unit->gameObject()->activeInHierarchy();
    });
    // An enemy within reach takes precedence over shooting. After the switch the melee branch
    // below passes the same time test in this frame and starts the swing; between swings that
    // branch returns without firing.
    if (!nearbyEnemies.empty() && meleeWeapon && now - lastTimeMeleeAttack > meleeAttackRate) {
        SwitchWeapon(WeaponType::MeleeWeapon);
        flagLookDown = flagLookUp = flagLookCross = flagSpawnCrossBullet = false;
    }
    if (currentWeaponType == WeaponType::MeleeWeapon) {
        if (now - lastTimeMeleeAttack > meleeAttackRate) {
            lastTimeMeleeAttack = now;
            StartMeleeAttack();
        }
        return;
    }
    BaseGun* gun = dynamic_cast<BaseGun*>(currentWeapon.Get());
    // With a rate of 0.2 and the last shot at 10.0, the next one comes in the first frame after
    // 10.2.
    if (!gun || now - lastTimeShoot <= stats.AttackRate()) return;
    lastTimeShoot = now;
    PlayShootAnimation();
    AttackData record = GetGunAttackData();
    gun->Attack(record);
    // The weapon type is read after the shot: if firing the last round has already brought back
    // the normal gun, the old gun's count must not overwrite its text.
    if (currentWeaponType != WeaponType::NormalGun) IngameHud::Current().UpdateGunTypeText(false, std::max(0, gun->ammo));
}

void Zivad::PlayShootAnimation() {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) return;
    // Standing idle, the shot replaces the body clip and idle is queued behind it. In other states
    // it plays on track 1, so the run, jump or crouch on track 0 goes on, and the track is emptied
    // afterwards.
    const int track = state == PlayerState::Idle ? 0 : 1;
    if (track == 1 && flagThrowGrenade) return;
    skeleton->SetAnimation(track, currentShoot_, false);
    if (track == 0)
        skeleton->AddAnimation(0, currentIdle_, true, 0.1f);
    else
        skeleton->AddEmptyAnimation(1, 0.5f, 0.1f);
}

void Zivad::StartMeleeAttack() {
    BaseMeleeWeapon* melee = meleeWeapon.Get();
    if (!melee) return;
    switch (melee->type) {
        case MeleeWeaponType::Knife: meleeAttack = knife; break;
        case MeleeWeaponType::Pan: meleeAttack = pan; break;
        case MeleeWeaponType::Guitar: meleeAttack = guitar; break;
    }
    // The flag and the clip name must be set before SetAnimation, because OnAnimationStart checks
    // both. Without a skeleton no completion would ever clear the flag, and Attack would stay
    // blocked, hence the reset below.
    flagMeleeAttack = true;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->SetAnimation(1, meleeAttack, false);
    else
        flagMeleeAttack = false;
}

void Zivad::OnAnimationStart(TrackEntry entry) {
    if (entry.trackIndex() != 1 || entry.animationName() != meleeAttack || !flagMeleeAttack) return;
    // The victims are fixed when the swing starts; an enemy that steps in later is not hit by it.
    meleeWeaponVictims = nearbyEnemies;
    if (BaseMeleeWeapon* melee = meleeWeapon.Get()) {
        melee->PlaySoundAttack();
        melee->ActiveEffect(true);
    }
}

void Zivad::OnAnimationEvent(TrackEntry, const AnimationEvent& event) {
    if (event.name == eventMeleeAttack) {
        // A copy: a victim's death changes the lists it came from.
        const std::vector<Ref<BaseUnit>> victims = meleeWeaponVictims;
        for (const Ref<BaseUnit>& ref : victims) {
            BaseUnit* victim = ref.Get();
            if (!victim || victim->gameObject()->tag() != S::TAG_ENEMY) continue;
            // Built anew for each victim, so nothing TakeDamage may write into the record carries
            // over to the next one.
            AttackData record = GetMeleeWeaponAttackData();
            victim->TakeDamage(record);
        }
    } else if (event.name == eventThrowGrenade) {
        ReleaseGrenade();
    } else if (event.name == eventFootstep) {
        // Footsteps are heard only on the ground.
    }
}

void Zivad::OnAnimationComplete(TrackEntry entry) {
    const std::string& name = entry.animationName();
    // Attack refuses to run while flagMeleeAttack or flagThrowGrenade is set, so the end of either
    // clip has to clear its flag or the soldier could not fire again.
    if (entry.trackIndex() == 1 && name == meleeAttack && flagMeleeAttack) {
        if (BaseMeleeWeapon* melee = meleeWeapon.Get()) melee->ActiveEffect(false);
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearTrack(1);
        flagMeleeAttack = false;
        // Taking the melee weapon leaves isUsingNormalGun unchanged, so it still tells which kind
        // of gun was in hand before the swing. A dropped gun goes ahead of the special one.
        if (!isUsingNormalGun)
            SwitchWeapon(dropGun ? WeaponType::DropGun : specialGun ? WeaponType::SpecialGun : WeaponType::NormalGun);
        else
            SwitchWeapon(WeaponType::NormalGun);
    } else if (entry.trackIndex() == 1 && name == throwGrenade) {
        flagThrowGrenade = false;
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearTrack(1);
    } else if (name == victory && !flagAnimVictory) {
        flagAnimVictory = true;
        OnVictoryAnimationDone();
    } else if (name == fallBackward) {
        StopMoving();
        if (Rigidbody2D* body = Rigid()) body->SetAngularDamping(0.f);
    } else if (state == PlayerState::Die && std::find(dieAnimationNames.begin(), dieAnimationNames.end(), name) !=
                                                dieAnimationNames.end()) {
        OnDeathAnimationDone();
    }
}

void Zivad::ChooseGunAnimations() {
    BaseGun* gun = dynamic_cast<BaseGun*>(currentWeapon.Get());
    if (!gun) return;
    const bool pistol = gun->gunType == GunType::Pistol;
    currentIdle_ = pistol ? idlePistol : idleRifle;
    currentShoot_ = pistol ? shootPistol : shootRifle;
    currentAim_ = pistol ? aimPistol : aimRifle;
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) return;
    // A skeleton without the pistol or rifle variant falls back to the general clip, one name at a
    // time.
    if (!skeleton->HasAnimation(currentIdle_)) currentIdle_ = idle;
    if (!skeleton->HasAnimation(currentShoot_)) currentShoot_ = shoot;
    if (!skeleton->HasAnimation(currentAim_)) currentAim_ = aim;
    // While he looks down the new aim clip is not started; LookStraight will play it from
    // currentAim_.
    if (aimPoseOn_ && !flagLookDown) skeleton->SetAnimation(2, currentAim_, true);
    if (state == PlayerState::Idle) skeleton->SetAnimation(0, currentIdle_, true);
}

void Zivad::SwitchWeapon(WeaponType type) {
    // Putting a different weapon into the slot already in use therefore needs currentWeaponType
    // set to None first, as GetGunDrop does.
    if (type == currentWeaponType) return;
    BaseWeapon* next = nullptr;
    switch (type) {
        case WeaponType::NormalGun: next = normalGun.Get(); break;
        case WeaponType::SpecialGun: next = specialGun.Get(); break;
        case WeaponType::DropGun: next = dropGun.Get(); break;
        case WeaponType::MeleeWeapon: next = meleeWeapon.Get(); break;
        default: break;
    }
    // An empty slot changes nothing: the current weapon stays in hand and visible.
    if (!next) return;
    if (BaseWeapon* current = currentWeapon.Get()) current->gameObject()->SetActive(false);
    currentWeaponType = type;
    if (type == WeaponType::NormalGun) isUsingNormalGun = true;
    if (type == WeaponType::SpecialGun || type == WeaponType::DropGun) isUsingNormalGun = false;
    // A swing or throw cut short by the switch may not reach its completion branch, so its flag is
    // dropped here to keep Attack from being blocked.
    flagMeleeAttack = false;
    flagThrowGrenade = false;
    // Must be set before ReloadStats, which applies the options of currentWeapon.
    currentWeapon = next;
    next->gameObject()->SetActive(true);
    if (auto* gun = dynamic_cast<BaseGun*>(next)) {
        IngameHud::Current().UpdateGunTypeText(type == WeaponType::NormalGun, std::max(0, gun->ammo));
        ChooseGunAnimations();
    }
    ReloadStats();
}

void Zivad::TrySwitchGun() {
    if (currentWeaponType == WeaponType::NormalGun) {
        if (dropGun)
            SwitchWeapon(WeaponType::DropGun);
        else if (specialGun)
            SwitchWeapon(WeaponType::SpecialGun);
    } else {
        SwitchWeapon(WeaponType::NormalGun);
    }
    // The new gun waits for a fresh press of the button, except that auto fire starts the normal
    // gun again by itself.
    isFiring = false;
    SoundManager::Instance().PlaySfx(soundChangeWeapon);
}

void Zivad::OnToggleAutoFire() {
    isAutoFire = !isAutoFire;
    if (!isAutoFire) isFiring = false;
    // Stored outside the soldier so that InitWeapons can restore the mode for the next one.
    GameData::isAutoFire = isAutoFire;
}

void Zivad::OnSpecialGunOutOfAmmo() {
    // A dropped gun is given up when empty, while the special gun keeps its slot. With another
    // weapon in hand the event is ignored.
    if (currentWeaponType == WeaponType::DropGun)
        UnequipGunDrop();
    else if (currentWeaponType == WeaponType::SpecialGun)
        SwitchWeapon(WeaponType::NormalGun);
}

void Zivad::GetGunDrop(int gunId) {
    if (!GameData::staticGunData || !GameData::staticGunData->GetData(gunId)) return;
    auto fullAmmo = [gunId] {
        // Reads level 1, the level dropped guns are created with. Missing stats give 0 rounds.
        auto asset = GameResourcesUtils::GetGunStats(gunId, 1);
        return asset ? (*asset)->ammo : 0;
    };
    // Picking up the same gun again refills it rather than making a second one.
    if (BaseGun* held = dropGun.Get(); held && held->id == gunId) {
        held->SetAmmo(fullAmmo());
        if (currentWeaponType == WeaponType::DropGun) IngameHud::Current().UpdateGunTypeText(false, held->ammo);
        return;
    }
    // The new gun is made before the old one is touched, so a failure leaves the soldier with what
    // he had.
    BaseGun* gun = CreateGun(gunId, 1);
    if (!gun) return;
    gun->SetAmmo(fullAmmo());
    gun->gameObject()->SetActive(false);
    if (BaseGun* old = dropGun.Get()) {
        if (currentWeapon.Get() == old) currentWeapon.Reset();
        // Without this reset SwitchWeapon would see DropGun already in use and return, leaving the
        // new gun inactive and currentWeapon empty.
        if (currentWeaponType == WeaponType::DropGun) currentWeaponType = WeaponType::None;
        GameObject::Destroy(old->gameObject());
    }
    dropGun = gun;
    SwitchWeapon(WeaponType::DropGun);
    IngameHud::Current().SetSwitchGunEnabled(true);
}

void Zivad::UnequipGunDrop() {
    BaseGun* gun = dropGun.Get();
    if (!gun) return;
    // Switched off rather than destroyed: if the ammo event comes from inside the gun's own
    // Attack, that call and Zivad::Attack still use the object.
    gun->gameObject()->SetActive(false);
    dropGun.Reset();
    if (currentWeapon.Get() == gun) {
        currentWeapon.Reset();
        currentWeaponType = WeaponType::None;
    }
    // The switch button stays usable as long as a special gun remains.
    if (!specialGun) IngameHud::Current().SetSwitchGunEnabled(false);
    SwitchWeapon(WeaponType::NormalGun);
}

// ---------------------------------------------------------------- grenades

void Zivad::TryThrowGrenade() {
    if (isCooldownGrenade || numberOfGrenade < 1 || flagThrowGrenade) return;
    flagThrowGrenade = true;
    // A throw takes over track 1, so a running swing is called off with it.
    flagMeleeAttack = false;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        TrackEntry entry = skeleton->SetAnimation(1, throwGrenade, false);
        // Plays the clip at one and a half times its speed, so 0.6 seconds take 0.4. The grenade
        // leaves the hand at the clip's event, not here.
        entry.SetTimeScale(1.5f);
    } else {
        ReleaseGrenade();
        flagThrowGrenade = false;
    }
    PostEvent(this, EventID::UseGrenade);
    SoundManager::Instance().PlaySfx(S::SOUND_SFX_THROW_GRENADE);
}

void Zivad::ReleaseGrenade() {
    PoolingController* pools = PoolingController::Current();
    BaseGrenade* grenade = BaseGrenade::Create(grenadePrefab);
    // Nothing is counted or saved if the grenade could not be made.
    if (!grenade) return;
    grenade->Init(grenadeLevel);
    AttackData record = GetGrenadeAttackData(*grenade);
    Vec2 force = throwGrenadeDirection * throwForceValue;
    // The throw direction is written for facing right, so facing left mirrors x alone: (6, 8)
    // becomes (-6, 8).
    if (!IsFacingRight()) force.x = -force.x;
    const Vec2 start = throwGrenadePoint ? throwGrenadePoint->position() : BodyCenterPoint();
    grenade->Active(record, start, force, pools ? pools->groupGrenade() : nullptr);
    numberOfGrenade -= 1;
    // After the last grenade the button is simply switched off; a cooldown would enable it again
    // at its end.
    if (numberOfGrenade < 1)
        IngameHud::Current().ActiveButtonGrenade(false);
    else
        CooldownGrenade(GrenadeCooldown(grenade->baseStats ? grenade->baseStats->cooldown : 0.f));
    IngameHud::Current().UpdateGrenadeText(numberOfGrenade);
    if (GameData::playerGrenades && ProfileManager::IsLoaded()) {
        const int grenadeId = ProfileManager::Profile().grenadeId.Get();
        // The count in play has already gone down, so a failed save is logged and the throw
        // stands.
        if (auto saved = GameData::playerGrenades->Consume(grenadeId, 1); !saved)
            DebugCustom::LogError("the grenade count could not be saved: " + saved.error());
    }
}

void Zivad::CooldownGrenade(float cooldown) {
    isCooldownGrenade = true;
    IngameHud::Current().SetCooldownButtonGrenade(false);
    // The lambda takes its values as parameters because a coroutine copies those into its own
    // frame. Captures would live in the temporary lambda object, which is gone before the routine
    // resumes.
    StartRoutine([](Zivad* self, float length) -> Routine {
        float elapsed = 0.f;
        while (elapsed < length) {
            co_await NextFrame();
            elapsed += Time::deltaTime();
            // The fill runs from 0 to 1: after 1 second of 4 it is 0.25. A cooldown of 0 skips the
            // loop and readies the grenade at once.
            IngameHud::Current().SetCooldownGrenadeFill(std::clamp(length > 0.f ? elapsed / length : 1.f, 0.f, 1.f));
        }
        self->isCooldownGrenade = false;
        IngameHud::Current().SetCooldownButtonGrenade(true);
    }(this, cooldown));
}

// ---------------------------------------------------------------- stats and hits

void Zivad::LoadScriptableObject() {
    auto asset = GameResourcesUtils::GetZivadStats(id, zivadLevel_);
    if (asset) baseStats = *asset;
}

void Zivad::ReloadStats() {
    if (!baseStats) LoadScriptableObject();
    if (!baseStats) return;
    // Everything but the current hit points comes back from the asset.
    const float hp = stats.hp;
    // Starting from the asset each time keeps bonuses from piling up over repeated reloads. The
    // order then is weapon options, boosters and skills, and modifiers last, so each stage works
    // on the result of the one before.
    stats.Init(baseStats);
    stats.hp = hp;
    if (BaseWeapon* weapon = currentWeapon.Get()) weapon->ApplyOptions(*this);
    CalculateBaseStatsIncrease();
    // Filled up after the skill bonuses so that they count toward the maximum, but before the
    // modifiers are applied.
    if (isRenew) {
        isRenew = false;
        stats.hp = stats.maxHp;
    }
    ApplyModifier();
}

void Zivad::CalculateBaseStatsIncrease() {
    if (GameData::mode != GameMode::Campaign) return;
    // The flags are rebuilt from the chosen boosters on each pass, so one that is no longer chosen
    // loses its effect. Outside campaign mode the early return skips boosters and skills alike.
    GameData::isAutoCollectCoin = false;
    isDamageBuffed = isCriticalBuffed = isSpeedBuffed = false;
    if (GameData::selectingBoosters) {
        for (BoosterType type : *GameData::selectingBoosters) {
            switch (type) {
                case BoosterType::Damage:
                    // Takes a tenth of the damage with the weapon's options already in it: 50
                    // becomes 55.
                    stats.damage += stats.damage * 0.1f;
                    isDamageBuffed = true;
                    break;
                case BoosterType::CoinMagnet: GameData::isAutoCollectCoin = true; break;
                case BoosterType::Speed:
                    // Speed grows by a tenth of the asset's value instead, so a base of 4 adds 0.4
                    // whatever the weapon did to it.
                    stats.moveSpeed += baseStats->moveSpeed * 0.1f;
                    isSpeedBuffed = true;
                    break;
                case BoosterType::Critical:
                    stats.criticalRate += stats.criticalRate * 0.1f;
                    isCriticalBuffed = true;
                    break;
                default: break;
            }
        }
    }
    AddSkillBaseStats(stats, *baseStats, Skills());
}

void Zivad::ApplyModifier() { ApplyModifiers(stats, listModifier, baseStats.get()); }

// Changes only the list; the stats follow at the next ApplyModifier or ReloadStats. The zivad::
// prefix is needed to reach the free function, which this member would otherwise hide.
void Zivad::AddModifier(const ModifierData& modifier) { zivad::AddModifier(listModifier, modifier); }

void Zivad::RemoveModifier(const ModifierData& modifier) { zivad::RemoveModifier(listModifier, modifier); }

AttackData Zivad::GetCurentAttackData() {
    AttackData record = BaseUnit::GetCurentAttackData();
    // A dropped gun is also reported as SpecialGun, since isUsingNormalGun is false for both.
    record.weapon = isUsingNormalGun ? WeaponType::NormalGun : WeaponType::SpecialGun;
    return record;
}

AttackData Zivad::GetGunAttackData() {
    BaseGun* gun = dynamic_cast<BaseGun*>(currentWeapon.Get());
    // With the melee weapon in hand the record is made from the normal gun. If there is no gun or
    // it has no stats, the general record is returned.
    if (!gun) gun = normalGun.Get();
    if (!gun || !gun->baseStats) return GetCurentAttackData();
    return MakeGunAttack(*this, *gun->baseStats, gun->id, currentWeaponType == WeaponType::NormalGun, Skills());
}

AttackData Zivad::GetMeleeWeaponAttackData() {
    BaseMeleeWeapon* melee = meleeWeapon.Get();
    if (!melee || !melee->baseStats) return GetCurentAttackData();
    return MakeMeleeAttack(*this, *melee->baseStats, melee->id, Skills());
}

AttackData Zivad::GetGrenadeAttackData(const BaseGrenade& grenade) {
    // A grenade without stats still gets a valid record, tagged as a grenade but with zero values.
    if (!grenade.baseStats) return AttackData(this, 0.f, 0.f, false, WeaponType::Grenade);
    return MakeGrenadeAttack(*this, *grenade.baseStats, isDamageBuffed, Skills());
}

}  // namespace zivad
