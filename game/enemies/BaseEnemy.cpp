/*
 * Runs an enemy's life from spawn to its return to the pool: idling, patrolling, fighting, taking
 * damage and dying. SwitchState runs the entry action of a new state once, and Update then calls
 * the per-frame steps, which check the state themselves. The sensors feed this machine: a unit
 * entering the far sensor becomes the target and starts the attack state, and losing it sends the
 * enemy back to patrol at a run. Lethal damage leads through Die and StartDie to a death
 * animation, whose end calls Deactive. Objects are reused, so Renew must undo whatever the
 * previous life left behind.
 */
#include "game/enemies/BaseEnemy.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EffectController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/PoolingController.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/enemies/EnemyDropHandler.h"
#include "game/enemies/EnemySensor.h"
#include "game/units/CombatFormula.h"
#include "game/units/UnitRegistry.h"

namespace zivad {
namespace {

// Probes pass through triggers such as sensor areas, and a probe that starts inside a solid
// collider still reports it.
constexpr QueryOptions SOLID_ONLY{.hitTriggers = false, .startInColliders = true};

// Posts the end of a boss's death slow motion. It lives on an object of its
// own: the boss is back in its pool long before the slow motion ends.
class BossDeathSlowMotionEnd : public Component {
public:
    void Begin(GameMode mode) {
        // The wait counts real time, so the slowed game clock does not stretch it.
        StartDelayActionRealtime(
            this,
            [this, mode] {
                if (mode == GameMode::Campaign)
                    PostEvent(this, EventID::FinishStage, BaseEnemy::FINISH_STAGE_DELAY);
                else
                    PostEvent(this, EventID::BossSurvivalDie);
                // Destruction comes last because the events above are posted with this component
                // as their sender.
                GameObject::Destroy(gameObject());
            },
            BaseEnemy::BOSS_DEATH_SLOW_MOTION);
    }
};

bool Hits(Vec2 from, Vec2 to, uint32_t mask) {
    return static_cast<bool>(Physics2D::Linecast(from, to, mask, SOLID_ONLY));
}

void SetLayer(Collider2D* collider, int layer) {
    // A negative layer number falls back to the default layer, and an unassigned collider is
    // skipped.
    if (collider) collider->gameObject()->SetLayer(layer >= 0 ? layer : StaticValue::LAYER_DEFAULT);
}

}  // namespace

// ---- creation ----

void BaseEnemy::Awake() {
    BaseUnit::Awake();
    // A skeleton assigned beforehand is kept; the search, which includes inactive children, is
    // only a fallback.
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<SkeletonAnimation>(true);
    // Read once: SetCloseRange shrinks the sensor to each life's range, so
    // reading it back would narrow every later life.
    if (NearSensor* near = nearSensor.Get()) {
        if (!near->col) near->col = near->GetComponent<CircleCollider2D>();
        if (near->col) maxCloseUpRange_ = near->Radius();
    } else {
        // Without a near sensor the configured range itself is the upper bound for SetCloseRange.
        maxCloseUpRange_ = closeUpRange;
    }
    victimsScratch_.reserve(8);
    InitSkin();
    InitWeapon();
    InitSortingLayerSpine();
    SubscribeSkeleton();
}

void BaseEnemy::Start() {
    SubscribeSkeleton();
}

// Called from Awake, Start and Active, because the skeleton may not be there the first time. The
// flag is set only once a skeleton is found, so later calls can still connect, and it prevents a
// second connection, which would run each handler twice and release two attacks per shoot event.
void BaseEnemy::SubscribeSkeleton() {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (isSubscribed_ || !skeleton) return;
    isSubscribed_ = true;
    skeleton->onStart.Connect(this, [this](TrackEntry e) { HandleAnimationStart(e); });
    skeleton->onComplete.Connect(this, [this](TrackEntry e) { HandleAnimationCompleted(e); });
    skeleton->onEvent.Connect(
        this, [this](TrackEntry e, const AnimationEvent& ev) { HandleAnimationEvent(e, ev); });
}

void BaseEnemy::InitSkin() {
    std::string chosen;
    if (GameData::mode == GameMode::Campaign) {
        const std::string& stage = GameData::currentStage.id;
        int map = 0;
        // The map number is the part before the first dot: stage "2.5" gives 2. Without a dot,
        // find returns npos and min cuts that to the whole string.
        const char* end = stage.data() + std::min(stage.find('.'), stage.size());
        auto [ptr, ec] = std::from_chars(stage.data(), end, map);
        // The digits must fill the whole part: "2a.1" stops at the letter and counts as map 0,
        // which selects no map skin.
        if (ec != std::errc() || ptr != end) map = 0;
        if (map == 1) chosen = skinMap1;
        if (map == 2) chosen = skinMap2;
        if (map == 3) chosen = skinMap3;
    } else if (GameData::mode == GameMode::Survival) {
        const int pick = Random::Game().Range(1, 3);
        chosen = pick == 1 ? skinMap1 : pick == 2 ? skinMap2 : skinMap3;
    }
    // Other modes, unknown maps and empty map skins all end up here. If the default is empty too,
    // the skeleton keeps the skin it has.
    if (chosen.empty()) chosen = defaultSkin;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !chosen.empty())
        skeleton->SetSkin(chosen);
}

// ---- the frame ----

void BaseEnemy::Update() {
    if (isDead || state == EnemyState::None) return;
    UpdateDirection();
    // Idle comes before Patrol, so when the wait runs out the first patrol step happens in the
    // same frame.
    Idle();
    Patrol();
    Attack();
}

void BaseEnemy::SwitchState(EnemyState newState) {
    // Asking for the current state does nothing, so entry actions do not restart. The new state is
    // stored before its entry action runs, so code called from there already sees it.
    if (state == newState) return;
    state = newState;
    switch (newState) {
        case EnemyState::Idle:
            StartIdle();
            break;
        case EnemyState::Patrol:
            StartPatrol();
            break;
        case EnemyState::Attack:
            StartAttack();
            break;
        case EnemyState::Die:
            StartDie();
            break;
        case EnemyState::None:
            break;
    }
}

void BaseEnemy::StartIdle() {
    PlayAnimationIdle();
    StopMoving();
    // Ends a run begun by StartChasingTarget; the next patrol is at walking pace unless another
    // chase starts.
    isRunning = false;
}

void BaseEnemy::StartPatrol() {
    // The draw is 0 or 1 with equal odds: 0 picks a point ahead, 1 a point behind.
    SetDestinationPatrol(Random::Game().RangeExclusive(0, 2) < 1);
    if (isRunning)
        PlayAnimationMoveFast();
    else
        PlayAnimationMove();
}

void BaseEnemy::StartAttack() {
    // The idle wait starts from zero after a fight instead of resuming where it stopped.
    timeCountPatrol = 0.f;
    StopMoving();
}

void BaseEnemy::Idle() {
    // An enemy that may not move stays idle until something else changes its state.
    if (state != EnemyState::Idle || !canMove) return;
    timeCountPatrol += Time::deltaTime();
    if (timeCountPatrol >= timeChangePatrolPoint) {
        timeCountPatrol = 0.f;
        SwitchState(EnemyState::Patrol);
    }
}

void BaseEnemy::Patrol() {
    if (state != EnemyState::Patrol) return;
    CheckAllowMovePatrol();
    if (isNotAllowMoveForward) {
        isRunning = false;
        // The new point lies behind the enemy. The state stays Patrol, so in the next frame
        // UpdateDirection turns it round and the probe looks the other way.
        SetDestinationPatrol(false);
        return;
    }
    // Only the horizontal distance counts, since a patrol point keeps the height at which it was
    // chosen and the ground may rise or fall on the way.
    if (std::fabs(transform().position().x - destinationMove.x) <= ARRIVE_DISTANCE)
        SwitchState(EnemyState::Idle);
    else
        Move();
}

void BaseEnemy::Move() {
    Rigidbody2D* body = Rigid();
    if (!body) return;
    const float speed = stats.MoveSpeed();
    const float cap = isRunning ? speed * RUN_SPEED_FACTOR : speed;
    // Impulses are added only below the speed cap, so the body accelerates over several frames
    // instead of jumping to full speed.
    if (std::fabs(body->velocity().x) < cap) {
        // A NaN force from content must not reach the physics world.
        const Vec2 push{IsFacingRight() ? moveForce.x : -moveForce.x, moveForce.y};
        if (std::isfinite(push.x) && std::isfinite(push.y)) body->AddForce(push, ForceMode2D::Impulse);
    }
    const Vec2 v = body->velocity();
    // Overshoot is cut to the base speed in the facing direction. The vertical speed is kept, so a
    // jump or fall goes on undisturbed.
    if (v.x > cap || v.x < -cap) body->SetVelocity({IsFacingRight() ? speed : -speed, v.y});
}

void BaseEnemy::UpdateDirection() {
    const float x = transform().position().x;
    if (BaseUnit* unit = target.Get()) {
        // A target takes priority over the patrol point. Written as "not to the left", so equal
        // positions face right.
        SetFacingRight(!(unit->transform().position().x < x));
    } else if (canMove && transform().position() != destinationMove) {
        SetFacingRight(!(destinationMove.x < x));
    }
    UpdateTransformPoints();
}

void BaseEnemy::SetFacingRight(bool isRight) {
    isMirrored_ = !isRight;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(isMirrored_);
}

void BaseEnemy::UpdateTransformPoints() {
    // A half turn about the vertical axis makes the right axis of the group's children point left.
    // The skeleton is mirrored separately through its flip.
    if (GameObject* group = groupTransformPoints.Get())
        group->transform().SetLocalYaw(isMirrored_ ? 180.f : 0.f);
}

// ---- probes ----

void BaseEnemy::CheckAllowMovePatrol() {
    GameObject* front = frontCheckPoint.Get();
    // Without a front point there is nothing to probe from, so the way counts as free.
    if (!front) {
        isNotAllowMoveForward = false;
        return;
    }
    const Vec2 from = front->transform().position();
    const Vec2 ahead = from + front->transform().right() * PATROL_PROBE_LENGTH;
    bool blocked = Hits(from, ahead, layerMaskCheckObstacle);
    // Blocked means a wall ahead or no ground between the front and ground points, which is a
    // ledge. With no ground point, only the wall test counts.
    if (GameObject* ground = groundCheckPoint.Get())
        blocked = blocked || !Hits(from, ground->transform().position(), layerMaskCheckObstacle);
    isNotAllowMoveForward = blocked;
}

void BaseEnemy::CheckAllowMoveForwardToTarget() {
    GameObject* front = frontCheckPoint.Get();
    if (!front) {
        isNotAllowMoveForward = false;
        return;
    }
    const Vec2 from = front->transform().position();
    const Vec2 ahead = from + front->transform().right() * PATROL_PROBE_LENGTH;
    // Unlike the patrol probe, the forward test looks only at the obstacle layer.
    bool blocked = Hits(from, ahead, StaticValue::LAYER_OBSTACLE.Mask());
    // An enemy marked isRunPassArea skips the ledge test and may run over gaps while approaching.
    if (!isRunPassArea)
        if (GameObject* ground = groundCheckPoint.Get())
            blocked = blocked || !Hits(from, ground->transform().position(), layerMaskCheckObstacle);
    isNotAllowMoveForward = blocked;
}

void BaseEnemy::CheckAllowAttackTarget() {
    // Clear sight means no obstacle on the line between the two body centres. Without a target the
    // flag keeps its last value.
    if (BaseUnit* unit = target.Get())
        isAllowAttackTarget = !Hits(BodyCenterPoint(), unit->BodyCenterPoint(), layerMaskCheckObstacle);
}

bool BaseEnemy::IsTargetInCloseRange() const {
    const BaseUnit* unit = target.Get();
    // Compares horizontal distance only, so a target far above or below can still be in range.
    // Without a target the answer is no.
    return unit && std::fabs(transform().position().x - unit->transform().position().x) <= closeUpRange;
}

// ---- patrol points and range ----

Vec2 BaseEnemy::GetRandomPatrolPoint(bool isMoveForward) const {
    const Vec2 at = transform().position();
    const float d = Random::Game().Range(0.5f, 3.f);
    // Comparing the two flags covers all four cases: at x = 10 with d = 2, forward while facing
    // right gives 12 and forward while facing left gives 8; moving backward swaps them.
    return {isMoveForward == IsFacingRight() ? at.x + d : at.x - d, at.y};
}

void BaseEnemy::SetDestinationPatrol(bool isMoveForward) {
    SetDestinationMove(GetRandomPatrolPoint(isMoveForward));
}

void BaseEnemy::InitPatrolPoint() {
    const Vec2 at = transform().position();
    SetDestinationMove({IsFacingRight() ? at.x + 0.5f : at.x - 0.5f, at.y});
}

void BaseEnemy::SetCloseRange() {
    const float top = maxCloseUpRange_;
    // Taking the smaller lower bound keeps the interval in order when the sensor is narrower than
    // MIN_CLOSE_UP_RANGE; the range is then exactly top.
    closeUpRange = Random::Game().Range(std::min(MIN_CLOSE_UP_RANGE, top), top);
    // The sensor gets the same radius, so its reports and IsTargetInCloseRange work from one
    // value.
    if (NearSensor* near = nearSensor.Get()) near->SetRadius(closeUpRange);
}

// ---- combat ----

void BaseEnemy::SetTarget(BaseUnit* unit) {
    // The first target wins: another unit is ignored until the held one is cleared.
    if (target || !unit || isDead) return;
    target = unit;
    SwitchState(EnemyState::Attack);
}

void BaseEnemy::CancelCombat() {
    target = nullptr;
    SwitchState(EnemyState::Idle);
}

void BaseEnemy::StartChasingTarget() {
    // Must be cleared, because SetTarget refuses a new unit while one is held and UpdateDirection
    // would go on facing the old one.
    target = nullptr;
    const Vec2 at = transform().position();
    SetDestinationMove({IsFacingRight() ? at.x + CHASE_DISTANCE : at.x - CHASE_DISTANCE, at.y});
    // Set before the switch, since StartPatrol reads it to choose the fast animation.
    isRunning = true;
    SwitchState(EnemyState::Patrol);
}

void BaseEnemy::DelayTargetPlayer() {
    DelayAction(
        [this] {
            // The player is looked up when the delay ends, not when it is set. With no registry,
            // SetTarget receives null and leaves the target as it is.
            UnitRegistry* registry = UnitRegistry::Current();
            SetTarget(registry ? registry->Player() : nullptr);
            flagGetCloseToTarget = true;
            PlayAnimationMoveFast();
        },
        DELAY_TARGET_PLAYER);
}

void BaseEnemy::GetCloseToTarget() {
    BaseUnit* unit = target.Get();
    // Sensor callbacks raise and clear flagGetCloseToTarget; while it is down the enemy holds its
    // ground.
    if (!canMove || !unit || !flagGetCloseToTarget) return;
    auto stopWalking = [this] {
        // Acts only on the change from walking to standing, so repeated calls do not replay the
        // idle animation over others.
        if (!flagMove) return;
        flagMove = false;
        PlayAnimationIdle();
    };
    bool jumpHit = false, grounded = false;
    if (GameObject* front = frontCheckPoint.Get()) {
        const Vec2 from = front->transform().position();
        jumpHit = Hits(from, from + front->transform().right() * PATROL_PROBE_LENGTH, layerMaskCheckJump);
        if (GameObject* ground = groundCheckPoint.Get())
            grounded = Hits(from, ground->transform().position(), layerMaskCheckObstacle);
    }
    if (jumpHit && canJump) {
        // One impulse per jump: the flag stays up for JUMP_DURATION, so the frames in which the
        // probe still sees the obstacle add no further lift. Without ground below no jump starts.
        if (!flagJumpPassObstacle && grounded) {
            flagJumpPassObstacle = true;
            if (Rigidbody2D* body = Rigid(); body && std::isfinite(jumpForce.x) && std::isfinite(jumpForce.y))
                body->AddForce(jumpForce, ForceMode2D::Impulse);
            DelayAction([this] { flagJumpPassObstacle = false; }, JUMP_DURATION);
        }
        // Pushing forward goes on during the jump, which is what carries the enemy over the
        // obstacle.
        Move();
        return;
    }
    // An obstacle on the jump layers stops an enemy that cannot jump.
    if (jumpHit) {
        stopWalking();
        return;
    }
    // During a jump the probe would find no ground and stop the walk, so the rest is skipped until
    // the flag drops.
    if (flagJumpPassObstacle) return;
    // The patrol probe is not run while fighting: without a fresh look the
    // approach would walk off a ledge the patrol last saw as ground.
    CheckAllowMoveForwardToTarget();
    if (std::fabs(unit->transform().position().x - transform().position().x) >= APPROACH_STOP_DISTANCE &&
        !isNotAllowMoveForward) {
        // The flag makes the animation start once, while Move runs on each call.
        if (!flagMove) {
            flagMove = true;
            PlayAnimationMoveFast();
        }
        Move();
    } else {
        // Reached when close enough or when a wall or ledge bars the way.
        stopWalking();
    }
}

// ---- sensors ----

void BaseEnemy::ActiveSensor(bool isActive) {
    if (FarSensor* far = farSensor.Get()) far->gameObject()->SetActive(isActive);
    if (NearSensor* near = nearSensor.Get()) near->gameObject()->SetActive(isActive);
}

void BaseEnemy::OnUnitGetInFarSensor(BaseUnit* unit) {
    // May be refused if a target is already held, so the code below works with the held target
    // rather than the unit that entered.
    SetTarget(unit);
    BaseUnit* held = target.Get();
    if (!held) return;
    const float nearRadius = nearSensor ? nearSensor->Radius() : closeUpRange;
    const Vec2 d = held->transform().position() - BodyCenterPoint();
    // Compares squares, which avoids a root: with radius 3, an offset of (2, 2) gives 8 against 9
    // and is inside. Inside the near radius no approach is needed.
    if (d.x * d.x + d.y * d.y > nearRadius * nearRadius) {
        if (canMove) {
            flagGetCloseToTarget = true;
            PlayAnimationMoveFast();
        } else {
            PlayAnimationIdle();
        }
    }
}

void BaseEnemy::OnUnitGetOutFarSensor(BaseUnit* unit) {
    // Only the unit being fought is lost; another one leaving changes nothing.
    if (target && target.Get() != unit) return;
    if (!canMove) {
        CancelCombat();
        return;
    }
    if (FarSensor* far = farSensor.Get()) {
        // The target is given up below, so the sensor is switched off and armed again after a
        // short delay to pick up units afresh.
        far->gameObject()->SetActive(false);
        DelayAction(
            [this] {
                // The sensor is fetched again because it may be gone by the time the delay ends.
                if (FarSensor* again = farSensor.Get()) again->gameObject()->SetActive(true);
            },
            SENSOR_REARM_DELAY);
    }
    flagGetCloseToTarget = false;
    StartChasingTarget();
}

void BaseEnemy::OnUnitGetInNearSensor(BaseUnit* unit) {
    if (canMove) {
        // Ends the approach: the enemy is near enough and stands still.
        flagGetCloseToTarget = false;
        PlayAnimationIdle();
        StopMoving();
    }
    // A unit reported more than once is stored once, so a walk over the list meets it a single
    // time.
    if (unit && std::none_of(nearbyVictims.begin(), nearbyVictims.end(),
                             [unit](const Ref<BaseUnit>& v) { return v.Get() == unit; }))
        nearbyVictims.emplace_back(unit);
}

void BaseEnemy::OnUnitGetOutNearSensor(BaseUnit* unit) {
    if (canMove) {
        if (NearSensor* near = nearSensor.Get()) {
            near->gameObject()->SetActive(false);
            DelayAction(
                [this] {
                    if (NearSensor* again = nearSensor.Get()) again->gameObject()->SetActive(true);
                },
                SENSOR_REARM_DELAY);
        }
        flagGetCloseToTarget = true;
        // Marks the walk as already started, so GetCloseToTarget does not start the animation a
        // second time.
        flagMove = true;
        PlayAnimationMoveFast();
    }
    // References to units that no longer exist are dropped in the same pass.
    std::erase_if(nearbyVictims, [unit](const Ref<BaseUnit>& v) { return !v || v.Get() == unit; });
}

// ---- animation ----

namespace {

void PlayLoop(SkeletonAnimation* skeleton, const std::string& name) {
    // A loop that is already playing is left alone, so repeated calls do not throw it back to its
    // first frame. An empty name changes nothing.
    if (!skeleton || name.empty() || skeleton->CurrentAnimationName(0) == name) return;
    skeleton->SetAnimation(0, name, true);
}

}  // namespace

void BaseEnemy::PlayAnimationIdle() {
    PlayLoop(skeletonAnimation.Get(), idle);
}
void BaseEnemy::PlayAnimationMove() {
    PlayLoop(skeletonAnimation.Get(), move);
}
void BaseEnemy::PlayAnimationMoveFast() {
    // Enemies without a fast clip use the walking one.
    PlayLoop(skeletonAnimation.Get(), moveFast.empty() ? move : moveFast);
}

void BaseEnemy::PlayAnimationShoot(int /*trackIndex*/) {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton || shoot.empty()) return;
    // While walking up to the target the body loop keeps track 0.
    const int track = flagGetCloseToTarget ? 1 : 0;
    // No blending from the previous pose: the shot shows at once.
    if (TrackEntry entry = skeleton->SetAnimation(track, shoot, false)) entry.SetMixDuration(0.f);
    // An empty animation queued on track 1 blends out a shot played there, so its last pose does
    // not stay over the body loop.
    skeleton->AddEmptyAnimation(1, 0.5f, 0.1f);
}

void BaseEnemy::PlayAnimationMeleeAttack() {
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !meleeAttack.empty())
        skeleton->SetAnimation(1, meleeAttack, false);
}

void BaseEnemy::PlayAnimationThrow() {
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !throwGrenade.empty())
        skeleton->SetAnimation(1, throwGrenade, false);
}

bool BaseEnemy::PlayAnimationDie() {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton || dieAnimationNames.empty()) return false;
    const int pick = Random::Game().RangeExclusive(0, static_cast<int>(dieAnimationNames.size()));
    const std::string& name = dieAnimationNames[static_cast<size_t>(pick)];
    // A false result tells StartDie that no completion event will come and that it must remove the
    // enemy itself.
    if (!skeleton->HasAnimation(name)) return false;
    return static_cast<bool>(skeleton->SetAnimation(0, name, false));
}

void BaseEnemy::TrackAimPoint() {
    ActiveAim(static_cast<bool>(target));
}

void BaseEnemy::ActiveAim(bool isActive) {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (isActive) {
        // The aim pose has track 2 to itself, apart from the body loop and attacks, and is not set
        // again while it plays.
        if (skeleton && !aim.empty() && skeleton->CurrentAnimationName(2) != aim)
            skeleton->SetAnimation(2, aim, false);
        return;
    }
    if (skeleton) skeleton->SetEmptyAnimation(2, 0.f);
    isReadyAttack = false;
    ResetAim();
}

void BaseEnemy::ResetAim() {
    // The point's parent is what gets turned back to zero, not the point itself.
    if (Transform* point = aimPoint)
        if (Transform* parent = point->parent()) parent->SetLocalRotation(0.f);
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearAimTarget();
}

void BaseEnemy::HandleAnimationStart(TrackEntry) {}

void BaseEnemy::HandleAnimationEvent(TrackEntry, const AnimationEvent& event) {
    // The attack is released by a named event inside the clip, so it keeps time with the picture.
    // An empty name turns this off.
    if (!eventShoot.empty() && event.name == eventShoot) ReleaseAttack();
}

void BaseEnemy::ReleaseAttack() {
    PlaySound(soundAttack);
}

bool BaseEnemy::IsDieAnimation(const std::string& name) const {
    return !name.empty() &&
           std::find(dieAnimationNames.begin(), dieAnimationNames.end(), name) != dieAnimationNames.end();
}

void BaseEnemy::HandleAnimationCompleted(TrackEntry entry) {
    // Clips that end while the enemy lives, or that are not death clips, must not send it to the
    // pool.
    if (!isDead || !IsDieAnimation(entry.animationName())) return;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        skeleton->SetEmptyAnimation(0, 0.f);
        skeleton->ClearTracks();
    }
    Deactive();
}

// ---- damage ----

void BaseEnemy::TakeDamage(AttackData& attackData) {
    // Hits from an attacker that is already dead are dropped as well.
    if (isImmortal || isDead || IsAttackerDead(attackData)) return;
    if (attackData.isCritical) {
        PoolingController* pools = PoolingController::Current();
        EffectController::Instance().SpawnTextCRIT(BodyCenterPoint() + Vec2{0.f, CRIT_TEXT_HEIGHT},
                                                   pools ? pools->groupText() : nullptr);
        PostEvent(this, EventID::GetCriticalHit);
        // A listener may have finished the enemy off with a hit of its own.
        if (isDead) return;
    }
    // Runs before the damage is read and gets the data by reference, so a change made to the
    // damage there takes effect below.
    ApplyDebuffs(attackData);
    // A hit without damage still applies its debuffs and refreshes the bar, but shows no flash or
    // number.
    if (attackData.damage > 0.f) {
        EffectTakeDamage();
        ShowTextDamageTaken(attackData);
        stats.AdjustStats(-attackData.damage, StatsType::Hp);
    }
    UpdateHealthBar(true);
    // Only the hit that ends the life reports it, even if a callee above
    // already killed the enemy another way.
    if (!isDead && stats.hp <= 0.f) {
        // Death is completed before the event goes out, so listeners meet an enemy already in its
        // death state.
        Die();
        const UnitDieData data{Ref<BaseUnit>(this), attackData, true};
        PostEvent(this, EventID::UnitDie, data);
    }
}

void BaseEnemy::TakeDamage(float damage) {
    if (isImmortal || isDead) return;
    if (damage > 0.f) {
        EffectTakeDamage();
        ShowTextDamageTaken(damage);
        stats.AdjustStats(-damage, StatsType::Hp);
    }
    UpdateHealthBar(true);
    if (!isDead && stats.hp <= 0.f) {
        Die();
        // This overload knows no attacker, so the event carries empty attack data and false as its
        // last field.
        const UnitDieData data{Ref<BaseUnit>(this), AttackData{}, false};
        PostEvent(this, EventID::UnitDie, data);
    }
}

void BaseEnemy::ApplyDebuffs(AttackData& attackData) {
    ApplyEnemyDebuffs(*this, attackData, isFinalBoss);
}

void BaseEnemy::GetStun(float duration) {
    // Bosses are immune, and a second stun during the first neither extends nor restarts it.
    if (isFinalBoss || isMiniBoss || isStun || !isEffectMeleeWeapon || isDead) return;
    isStun = true;
    if (GameObject* stars = effectStun.Get()) stars->SetActive(true);
    StopMoving();
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !idle.empty())
        skeleton->SetAnimation(0, idle, false);
    if (Rigidbody2D* body = Rigid()) {
        body->SetAngularDamping(STUNNED_ANGULAR_DRAG);
        body->SetVelocity({0.f, 0.f});
    }
    // Switching the component off stops Update, and with it patrol and attack, until EndStun.
    SetEnabled(false);
    // A negative, infinite or NaN duration becomes 0, so a bad value cannot leave the enemy
    // stunned for good.
    DelayAction([this] { EndStun(); }, std::isfinite(duration) && duration > 0.f ? duration : 0.f);
}

void BaseEnemy::EndStun() {
    isStun = false;
    if (Rigidbody2D* body = Rigid()) body->SetAngularDamping(DEFAULT_ANGULAR_DRAG);
    SetEnabled(true);
    if (GameObject* stars = effectStun.Get()) stars->SetActive(false);
}

void BaseEnemy::EffectTakeDamage() {
    // One flash at a time: hits landing during a flash do not restart it.
    if (isBlinkingEffect || !skeletonAnimation) return;
    isBlinkingEffect = true;
    blinkTween_ = Tween::Value(this, 1.f, 0.f, HIT_FLASH_DURATION, [this](float v) {
                      ColorSetter(v);
                  }).OnComplete([this] {
        ChangeColorToDefault();
        isBlinkingEffect = false;
    });
}

void BaseEnemy::ColorSetter(float value) {
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        Color tint = skeleton->tint();
        // Lowering only green and blue turns the tint red: at 0.5 white becomes (1, 0.5, 0.5).
        tint.g = value;
        tint.b = value;
        skeleton->SetTint(tint);
    }
}

void BaseEnemy::ChangeColorToDefault() {
    // The current alpha is kept, so the end of a flash does not undo a fade in progress.
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->SetTint(Color::White().WithAlpha(skeleton->tint().a));
}

void BaseEnemy::AlphaSetter(float alpha) {
    // Scratch lists kept between calls: a fade writes every frame.
    skeletonsScratch_.clear();
    gameObject()->GetComponentsInChildren(skeletonsScratch_, true);
    for (SkeletonAnimation* skeleton : skeletonsScratch_) skeleton->SetTint(skeleton->tint().WithAlpha(alpha));
    spritesScratch_.clear();
    gameObject()->GetComponentsInChildren(spritesScratch_, true);
    for (SpriteRenderer* sprite : spritesScratch_) sprite->color = sprite->color.WithAlpha(alpha);
}

void BaseEnemy::FadeIn(float duration) {
    fadeTween_.Kill();
    // Set at once, so the enemy is not seen opaque before the tween's first step.
    AlphaSetter(0.f);
    fadeTween_ = Tween::Value(this, 0.f, 1.f, duration, [this](float a) {
                     AlphaSetter(a);
                 }).OnComplete([this] { FadeInDone(); });
}

void BaseEnemy::UpdateHealthBar(bool isAutoHide) {
    if (!healthBar) return;
    ResizeHealthBar();
    ActiveHealthBar(HpPercent() > 0.f);
    if (!isAutoHide) return;
    // Each new hit restarts the countdown, so the bar hides only after HEALTH_BAR_HIDE_DELAY
    // without another one.
    StopRoutine(coroutineHideHealthBar);
    coroutineHideHealthBar = {};
    if (gameObject()->activeInHierarchy())
        coroutineHideHealthBar = StartDelayAction(
            this, [this] { ActiveHealthBar(false); }, HEALTH_BAR_HIDE_DELAY);
}

// ---- death ----

void BaseEnemy::Die() {
    blinkTween_.Kill();
    fadeTween_.Kill();
    Tween::KillAll(gameObject());
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        // The skeleton may sit on a child object, whose tweens the call above need not reach.
        if (skeleton->gameObject() != gameObject()) Tween::KillAll(skeleton->gameObject());
    }
    BaseUnit::Die();
    // Must come before the switch below, because StartDie may schedule an end-of-frame action that
    // would be stopped along with the rest.
    StopAllRoutines();
    coroutineHideHealthBar = {};
    // Removes aim and attack overlays from the upper tracks, which would otherwise cover the death
    // clip.
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearTracks();
    SwitchState(EnemyState::Die);
}

void BaseEnemy::StartDie() {
    target = nullptr;
    ResetAim();
    // Moves the colliders off the enemy layers, so checks limited to those layers no longer find
    // the body.
    SetColliderLayers(false);
    ActiveSensor(false);
    const bool isAnimated = PlayAnimationDie();
    const std::vector<ItemDropData> drops = GetItemDrop();
    EnemyDropHandler::Current().SpawnItemDrops(drops, BodyCenterPoint(), this);
    if (isMiniBoss || isFinalBoss) StartBossDeath();
    // Nothing would ever complete: leave once the death has been told.
    if (!isAnimated) StartActionEndOfFrame(this, [this] { Deactive(); });
}

void BaseEnemy::StartBossDeath() {
    // The mode is copied now and handed to the helper, so its choice of event does not depend on
    // what the mode is when the slow motion ends.
    const GameMode mode = GameData::mode;
    if (mode == GameMode::Campaign) IngameHud::Current().ActiveIngameUI(false);
    EffectController::Instance().SpawnParticleEffect(EffectObjectName::ExplosionMultiple,
                                                     transform().position());
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
    StageCamera::SetSlowMotion(BOSS_DEATH_SLOW_MOTION);
    GameObject::Create("Boss Death Slow Motion")->AddComponent<BossDeathSlowMotionEnd>()->Begin(mode);
    if (isFinalBoss) PostEvent(this, EventID::FinalBossDie, id);
}

void BaseEnemy::SetColliderLayers(bool isActive) {
    SetLayer(bodyCollider.Get(), isActive ? int(StaticValue::LAYER_BODY_ENEMY) : StaticValue::LAYER_DEFAULT);
    SetLayer(footCollider.Get(), isActive ? int(StaticValue::LAYER_FOOT_ENEMY) : StaticValue::LAYER_DEFAULT);
}

std::vector<ItemDropData> BaseEnemy::GetItemDrop() {
    return RollItemDrop(itemDropList, bounty, Random::Game());
}

float BaseEnemy::DropChance(float dropRate, float remaining) {
    // Turns an entry's share of the full 100 into its chance among what is left: rate 30 with 80
    // left gives 0.375. With nothing left, a positive rate is certain.
    if (remaining > 0.f) return Mathf::Clamp01(dropRate / remaining);
    return dropRate > 0.f ? 1.f : 0.f;
}

std::vector<ItemDropData> BaseEnemy::RollItemDrop(const std::vector<ItemDropData>& list, int bounty,
                                                  Random& random) {
    std::vector<ItemDropData> drops;
    float remaining = 100.f;
    // Walks from the last entry to the first and stops at the first success, so the list yields
    // one item at most. With rates 30 and 20, the last succeeds on rolls up to 20; otherwise 80
    // remain and the first has 30 / 80, rounded to 38, or about 30 % overall.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const ItemDropData& entry = *it;
        const float chance = DropChance(entry.dropRate, remaining);
        const int r = random.Range(1, 100);
        // The roll starts at 1, so a chance of 0 cannot succeed, and a chance of 1 covers all
        // rolls up to 100.
        if (std::nearbyint(chance * 100.f) >= static_cast<float>(r)) {
            drops.push_back(entry);
            break;
        }
        // The clamp keeps the remainder from going negative when the rates add up to more than
        // 100.
        remaining = std::clamp(remaining - entry.dropRate, 0.f, 100.f);
    }
    // The bounty is paid on top of the rolled item, whether or not one dropped.
    if (bounty > 0) drops.push_back({ItemDropType::Coin, static_cast<float>(bounty), 100.f});
    return drops;
}

// ---- life ----

int BaseEnemy::CampaignLevel() {
    const StageData& stage = GameData::currentStage;
    // The level rule reads only the stage level table, so it holds before
    // the stage table is loaded too.
    if (const auto& table = GameData::staticCampaignStageData)
        return table->GetLevelEnemy(stage.id, stage.difficulty);
    return _StaticCampaignStageData{}.GetLevelEnemy(stage.id, stage.difficulty);
}

void BaseEnemy::Renew() {
    BaseUnit::Renew();
    zoneId = packId = 0;
    canJump = isMainUnit = isRunPassArea = isImmortal = flagGetCloseToTarget = flagJumpPassObstacle = false;
    canMove = flagMove = isEffectMeleeWeapon = true;
    isReadyAttack = isAllowAttackTarget = isNotAllowMoveForward = isRunning = false;
    timeCountPatrol = 0.f;
    lastTimeAttack = 0.f;
    if (GameObject* stars = effectStun.Get()) stars->SetActive(false);
    bounty = 0;
    target = nullptr;
    // Detaches the enemy from its parent while keeping its place in the world.
    transform().SetParent(nullptr, true);

    // What a death or a pooling cut short: a flash or fade stopped halfway.
    blinkTween_.Kill();
    fadeTween_.Kill();
    // Left set by a flash that was cut off, this would block EffectTakeDamage for the whole next
    // life.
    isBlinkingEffect = false;
    ChangeColorToDefault();
    AlphaSetter(1.f);
    if (Rigidbody2D* body = Rigid()) body->SetAngularDamping(DEFAULT_ANGULAR_DRAG);
    SetEnabled(true);

    // Drawn anew for each life, so enemies do not all leave idle together.
    timeChangePatrolPoint = Random::Game().Range(minTimeMove, maxTimeMove);
    SetCloseRange();
    // Facing is set before the patrol point, which lies half a unit ahead: at x = 10 facing left
    // gives 9.5.
    SetFacingRight(false);
    UpdateTransformPoints();
    InitPatrolPoint();
    SetColliderLayers(true);
    ActiveSensor(true);
    UpdateHealthBar(false);
    // The bar is sized to the renewed health first, then hidden until a hit shows it.
    ActiveHealthBar(false);
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearTracks();
    nearbyVictims.clear();
    itemDropList.clear();
    // Through None, so the idle entry runs even for one renewed while idle
    // (its tracks were just cleared).
    state = EnemyState::None;
    SwitchState(EnemyState::Idle);
}

void BaseEnemy::Active(int unitId, int unitLevel, Vec2 position) {
    BaseUnit::Active(unitId, unitLevel, position);
    isInStage_ = true;
    SubscribeSkeleton();
    if (isInvisibleWhenActive) FadeIn();
}

void BaseEnemy::Active(const EnemySpawnData& spawnData) {
    // Spawn data belongs to campaign stages; in other modes the call does nothing.
    if (GameData::mode != GameMode::Campaign) return;
    Active(spawnData.id, CampaignLevel(), spawnData.position);
    // Renew resets these same fields to their defaults, so they have to be written after the enemy
    // has been activated.
    zoneId = spawnData.zoneId;
    packId = spawnData.packId;
    isMainUnit = spawnData.isMainUnit;
    isRunPassArea = spawnData.isRunPassArea;
    canMove = spawnData.isCanMove;
    canJump = spawnData.isCanJump;
    bounty = spawnData.bounty;
    itemDropList = spawnData.items;
}

void BaseEnemy::Deactive() {
    if (!isInStage_) return;
    // Cleared first, so a second call in the same life returns early and the object is not stored
    // in the pool twice.
    isInStage_ = false;
    BaseUnit::Deactive();
    coroutineHideHealthBar = {};
    blinkTween_.Kill();
    fadeTween_.Kill();
    if (UnitRegistry* registry = UnitRegistry::Current()) registry->RemoveUnit(gameObject());
    // Fading in is valid for one life; it must be asked for again before the next activation.
    isInvisibleWhenActive = false;
    gameObject()->SetActive(false);
    StoreInPool();
}

bool BaseEnemy::IsOutOfScreen() const {
    auto edges = StageCamera::Edges();
    // Without known camera edges the enemy counts as on screen.
    if (!edges) return false;
    const float x = transform().position().x;
    // Half a unit of margin on either side: with the right edge at 10, x = 10.4 is still on screen
    // and 10.6 is out. Height is not checked.
    return x < edges->left - 0.5f || x > edges->right + 0.5f;
}

}  // namespace zivad
