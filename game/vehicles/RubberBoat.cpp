/*
 * Drives a boat in two phases and passes hits on to its rider. Until the exit trigger sets
 * breakMove, FixedUpdate runs Move, which sets the body's velocity from a knock, autoMove or the
 * stick; after that Update eases the transform to the stop point, parks and calls GetOut. Events
 * bring in the jump button, the rider's death and both kinds of revive. Between them isKnocking,
 * isEmergencyStop and isImmortal decide which branch of Move runs and which hits count. A rider
 * has to be recorded through GetIn or SetPlayer before the boat can be steered, jump or pass on
 * damage.
 */
#include "game/vehicles/RubberBoat.h"

#include <cmath>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/GameEnums.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/soldier/Zivad.h"
#include "game/units/UnitRegistry.h"

namespace zivad {

using S = StaticValue;

RubberBoat::CrashDamages RubberBoat::CrashDamagesFor(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Hard:
            return {50.f, 80.f};
        case Difficulty::Crazy:
            return {70.f, 100.f};
        case Difficulty::Normal:
            break;
    }
    // Normal and any value without a case of its own end here, with the same 30 and 50 the fields
    // start with.
    return {30.f, 50.f};
}

void RubberBoat::Awake() {
    Vehicle::Awake();
    // Enemy fire finds what it hits by the root object: the boat must answer
    // for itself while it carries the player's tag.
    UnitRegistry::Instance().AddUnit(gameObject(), this);
    registered_ = true;
}

void RubberBoat::Start() {
    // Read once, so a later change of difficulty does not reach a boat that has already started.
    const CrashDamages damages = CrashDamagesFor(GameData::currentStage.difficulty);
    obstacleCrashDamage = damages.obstacle;
    bossCrashDamage = damages.enemy;
    RegisterListener(this, EventID::ClickButtonJump, [this](Component*, const EventParam&) { Jump(); });
    RegisterListener(this, EventID::PlayerDie, [this](Component*, const EventParam&) { EmergencyStop(); });
    RegisterListener(this, EventID::ReviveByGem, [this](Component*, const EventParam&) { Renew(); });
    RegisterListener(this, EventID::ReviveByAds, [this](Component*, const EventParam&) { Renew(); });
    if (autoMove) {
        PlaySplash(moveSplash);
        PlayMoveClip();
    } else {
        IdleVehicle();
    }
    isOnVehicle = true;
}

void RubberBoat::OnDestroy() {
    // Only a boat that went through Awake has an entry to remove, and the registry itself may be
    // gone by then, hence the null check.
    if (registered_)
        if (UnitRegistry* registry = UnitRegistry::Current()) registry->RemoveUnit(gameObject());
    registered_ = false;
}

void RubberBoat::FixedUpdate() {
    if (!breakMove) Move();
}

void RubberBoat::Update() {
    // Runs only between the exit trigger and parking; before that FixedUpdate owns the movement,
    // and the two must not drive the boat together.
    if (!breakMove || isParked_) return;
    const Vec2 at = transform().position();
    // With no stop point the target is the boat's own position, so the distance is 0 and it parks
    // on this frame.
    const Vec2 target = playerStopPoint.value_or(at);
    if ((at - target).Length() <= PARK_DISTANCE) {
        ArriveAtStopPoint(target);
        return;
    }
    // Each frame covers a dt share of what is left, so the boat slows as it nears: 3 units out, it
    // takes about 3.4 s to come within 0.1. The clamp keeps a frame longer than a second from
    // overshooting.
    transform().SetPosition(Vec2::Lerp(at, target, Mathf::Clamp01(Time::deltaTime())));
    if ((transform().position() - target).Length() <= PARK_DISTANCE) ArriveAtStopPoint(target);
}

void RubberBoat::ArriveAtStopPoint(Vec2 target) {
    isParked_ = true;
    transform().SetPosition(target);
    // From here on velocity and forces no longer move the body.
    if (Rigidbody2D* body = Rigid()) body->SetBodyType(RigidbodyType2D::Static);
    IdleVehicle();
    GetOut();
}

// ---------------------------------------------------------------- driving

void RubberBoat::Move() {
    Rigidbody2D* body = Rigid();
    if (!body) return;
    const float dt = Time::deltaTime();
    // Tested before the emergency stop, so a knock already under way runs out its time even if the
    // rider dies during it. The stick and autoMove have no say until then.
    if (isKnocking) {
        timerKnocking = Mathf::MoveTowards(timerKnocking, 0.f, dt);
        // Eases the speed left by the impulse towards driving speed instead of snapping to it.
        body->SetVelocity(Vec2::Lerp(body->velocity(), {moveForce * dt, 0.f}, Mathf::Clamp01(dt)));
        if (IsBlockedAhead(body->velocity().x)) body->SetVelocity({0.f, body->velocity().y});
        // MoveTowards lands exactly on 0, which makes the exact comparison reliable.
        isKnocking = timerKnocking != 0.f;
        return;
    }
    if (autoMove) {
        if (isEmergencyStop) {
            // At a 0.02 s step the factor is 5 * 0.02 = 0.1, so each step sheds a tenth of the
            // speed.
            body->SetVelocity(Vec2::Lerp(body->velocity(), {0.f, 0.f}, Mathf::Clamp01(EMERGENCY_BRAKE * dt)));
            // Written on every step because the boat still glides after the death; the recorded
            // place has to keep up with the seat.
            if (Zivad* rider = player.Get()) rider->lastDiePosition = SeatPosition();
        } else {
            // Speed is force times step: 180 at a 0.02 s step gives 3.6 units a second. Changing
            // the fixed step therefore changes how fast the boat goes.
            body->SetVelocity({IsBlockedAhead(1.f) ? 0.f : AUTO_MOVE_FORCE * dt, 0.f});
        }
        return;
    }
    if (isEmergencyStop) {
        if (Zivad* rider = player.Get()) rider->lastDiePosition = SeatPosition();
        return;
    }
    // An empty boat is nobody's to steer.
    if (!player) return;
    const float h = Input::GetAxis("Horizontal");
    if (h < -STEER_DEAD_BAND || h > STEER_DEAD_BAND)
        body->SetVelocity({IsBlockedAhead(h) ? 0.f : h * moveForce * dt, 0.f});
}

bool RubberBoat::IsBlockedAhead(float direction) const {
    if (direction == 0.f) return false;
    const Vec2 at = transform().position();
    constexpr float KEEL = 0.3f;    // above the water line: the river bed stays out of the ray
    constexpr float MARGIN = 0.1f;
    // The ray starts at the centre, not the bow. With a half length of 1.2 it reaches 1.3, and
    // ground from 0.6 to 1.3 away blocks while anything nearer is ignored.
    const RaycastHit2D hit = Physics2D::Raycast({at.x, at.y + KEEL}, {direction > 0.f ? 1.f : -1.f, 0.f},
                                                hullHalfLength + MARGIN, S::LAYER_GROUND.Mask(),
                                                QueryOptions{false, false});
    // A wall that rose under the hull (a lock wall just behind a trigger the
    // bow touched) holds nothing: the boat is already through it.
    return hit && hit.distance >= hullHalfLength * 0.5f;
}

void RubberBoat::Jump() {
    if (breakMove || !player) return;
    StopSplash(moveSplash, true);
    StopSplash(dropSplash, true);
    // isJumping holds back only this spray; a press in mid-jump still asks for the clip and the
    // sound again. The flag falls in BoatTriggerWater.
    if (!isJumping) PlaySplash(jumpSplash);
    if (ClipPlayer* clips = anim.Get()) {
        clips->Play(jumpAnimName);
        // The jump clip does not loop, so the move clip is queued to take the hull over when it
        // ends.
        clips->PlayQueued(moveAnimName);
    }
    isJumping = true;
    if (!soundJump.empty()) SoundManager::Instance().PlaySfx(soundJump, SOUND_DECIBEL);
}

// Reached from the jump clip's last key through AnimationEventTrigger. It brings back the wake
// that Jump stopped and lets the next jump spray again.
void RubberBoat::BoatTriggerWater() {
    PlaySplash(dropSplash);
    PlaySplash(moveSplash);
    isJumping = false;
    PostEvent(this, EventID::BoatTriggerWater, transform().position());
    SoundManager::Instance().PlaySfx(S::SOUND_SFX_TRIGGER_WATER, SOUND_DECIBEL);
}

// Sets a waiting boat going: from the next fixed step Move takes the autoMove branch and no longer
// reads the stick.
void RubberBoat::StartMove() {
    autoMove = true;
    PlaySplash(moveSplash);
    PlayMoveClip();
}

void RubberBoat::IdleVehicle() {
    if (ClipPlayer* clips = anim.Get()) clips->CrossFade(idleAnimName, IDLE_FADE);
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, idleAnimName, true);
    StopSplash(moveSplash, false);
    StopSplash(dropSplash, false);
    StopSplash(jumpSplash, false);
}

// ---------------------------------------------------------------- contacts and hits

void RubberBoat::OnTriggerEnter2D(Collider2D& other) {
    GameObject* object = other.gameObject();
    if (object->CompareTag(S::TAG_GETOUT_VEHICLE)) {
        // The exit is taken once; touching an exit trigger again must not post BoatStop a second
        // time.
        if (hasReachedExit_) return;
        hasReachedExit_ = true;
        breakMove = true;
        if (Rigidbody2D* body = Rigid()) {
            // Cleared before the switch because a kinematic body keeps moving at its velocity,
            // which would fight the easing in Update.
            body->SetVelocity({0.f, 0.f});
            body->SetAngularVelocity(0.f);
            body->SetBodyType(RigidbodyType2D::Kinematic);
        }
        PostEvent(this, EventID::BoatStop);
        return;
    }
    // An enemy's parts are children of its tagged root; only its body counts,
    // not the wide sensors it sees the player with.
    const int layer = object->layer();
    // An object that carries the enemy tag itself counts on any layer. A child counts only on the
    // two body layers, and only while its root is not about to be destroyed.
    const bool isEnemy =
        object->CompareTag(S::TAG_ENEMY) ||
        (other.rootObject()->CompareTag(S::TAG_ENEMY) && !other.rootObject()->isPendingDestroy() &&
         (layer == S::LAYER_BODY_ENEMY || layer == S::LAYER_VEHICLE_ENEMY));
    if (isEnemy) {
        // Calls the override below, so the contact also starts the knock timer and clip, unless an
        // emergency stop is on.
        AddForce(transform().right(), KNOCK_FORCE, ForceMode2D::Impulse);
        // Crash damage is kept in the points the player sees: 50 on Normal reaches the rider as 5.
        TakeDamage(bossCrashDamage / S::SHOWN_PER_STORED_POINT);
        return;
    }
    if (object->CompareTag(S::TAG_DESTRUCTIBLE_OBSTACLE)) {
        TakeDamage(obstacleCrashDamage / S::SHOWN_PER_STORED_POINT);
        // The obstacle goes even when immortality refuses the damage; the shake and the event are
        // left out during an emergency stop.
        object->SetActive(false);
        if (!isEmergencyStop) {
            StageCamera::AddShake(CRASH_SHAKE_AMOUNT, CRASH_SHAKE_DURATION);
            PostEvent(this, EventID::BoatTriggerObstacle);
        }
    }
}

void RubberBoat::AddForce(Vec2 direction, float force, ForceMode2D mode) {
    if (isEmergencyStop) return;
    Vehicle::AddForce(direction, force, mode);
    isKnocking = true;
    // A new hit during a knock starts the full second over rather than adding to it.
    timerKnocking = KNOCK_DURATION;
    if (ClipPlayer* clips = anim.Get()) {
        clips->Play(knockBackAnimName);
        clips->PlayQueued(moveAnimName);
    }
    PlaySplash(dropSplash);
    PlaySplash(moveSplash);
}

// The boat has no health of its own in these methods: a hit goes to the rider, and with nobody
// aboard it is lost.
void RubberBoat::TakeDamage(AttackData& attackData) {
    if (isImmortal) return;
    if (Zivad* rider = player.Get()) rider->TakeDamage(attackData);
}

void RubberBoat::TakeDamage(float damage) {
    if (isImmortal) return;
    if (Zivad* rider = player.Get()) rider->TakeDamage(damage);
}

float RubberBoat::HpPercent() const {
    if (const Zivad* rider = player.Get()) return rider->HpPercent();
    return 0.f;
}

bool RubberBoat::IsFacingRight() const {
    if (const Zivad* rider = player.Get()) return rider->IsFacingRight();
    return true;
}

// ---------------------------------------------------------------- death and revive of the rider

void RubberBoat::EmergencyStop() {
    isImmortal = true;
    isEmergencyStop = true;
}

void RubberBoat::Renew() {
    DelayRenew();
}

void RubberBoat::DelayRenew() {
    // The boat is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would die with this temporary lambda at the first wait.
    StartRoutine([](RubberBoat* self) -> Routine {
        co_await WaitForSeconds(REVIVE_DRIVE_DELAY);
        self->isEmergencyStop = false;
        co_await WaitForSeconds(REVIVE_IMMORTAL_TAIL);
        self->isImmortal = false;
    }(this));
}

// ---------------------------------------------------------------- the rider

BaseUnit* RubberBoat::Player() const {
    return player.Get();
}

void RubberBoat::SetPlayer(BaseUnit* rider) {
    // The cast gives null for null and for any unit that is not a Zivad. The base's player_ is
    // then set from the result, so the two records cannot disagree.
    player = dynamic_cast<Zivad*>(rider);
    player_ = player.Get();
}

void RubberBoat::GetIn(Zivad* zivad) {
    if (!zivad) return;
    gameObject()->SetTag(S::TAG_PLAYER);
    zivad->SetLookDir(true);
    if (Rigidbody2D* body = zivad->Rigid()) {
        body->SetVelocity({0.f, 0.f});
        // Kinematic, it rides the seat; still simulated, so his aim and
        // melee circles keep finding enemies from the boat.
        body->SetBodyType(RigidbodyType2D::Kinematic);
    }
    // Without a seat the rider is attached to the boat's own transform, the same fallback
    // SeatPosition uses.
    Transform& seat = spawnHeroPosition ? *spawnHeroPosition : transform();
    zivad->transform().SetParent(&seat, false);
    zivad->transform().SetLocalPosition({0.f, 0.f});
    zivad->transform().SetLocalRotation(0.f);
    zivad->enableMoving = false;
    zivad->enableJumping = false;
    zivad->enableFlipX = false;
    zivad->isOnVehicle = true;
    SetPlayer(zivad);
    ActiveSoundMove(true);
    SetEnabled(true);
}

void RubberBoat::GetOut() {
    SetEnabled(false);
    gameObject()->SetTag(S::TAG_NONE);
    if (Zivad* rider = player.Get()) {
        if (Rigidbody2D* body = rider->Rigid()) {
            body->SetBodyType(RigidbodyType2D::Dynamic);
            body->SetSimulated(true);
        }
        rider->transform().SetParent(nullptr, true);
        rider->enableMoving = true;
        rider->enableJumping = true;
        rider->enableFlipX = true;
        rider->isOnVehicle = false;
        rider->SetEnabled(true);
        rider->transform().SetRotation(0.f);
    }
    // Cleared only after the block above, which needs the rider to give back his dynamic body and
    // his controls. An empty boat skips that block but still loses its tag and sound.
    SetPlayer(nullptr);
    ActiveSoundMove(false);
}

// ---------------------------------------------------------------- sound, clips, sprays

void RubberBoat::ActiveSoundMove(bool isActive) {
    AudioSource* source = audioSource();
    if (!source) return;
    if (!isActive) {
        source->Stop();
        source->SetClip("");
        return;
    }
    // A clip already set is taken to mean the loop is on, so a repeated start does not restart it.
    if (!source->clip().empty()) return;
    const AudioClip* clip = soundMove.empty() ? nullptr : SoundManager::Instance().GetAudioClip(soundMove);
    if (!clip) return;
    source->SetClip(clip->path());
    source->SetLoop(true);
    source->Play();
}

Vec2 RubberBoat::SeatPosition() const {
    return spawnHeroPosition ? spawnHeroPosition->position() : transform().position();
}

// The hull's clip and the drawn skeleton are separate players sharing one name, so both must know
// moveAnimName.
void RubberBoat::PlayMoveClip() {
    if (ClipPlayer* clips = anim.Get()) clips->Play(moveAnimName);
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, moveAnimName, true);
}

void RubberBoat::PlaySplash(const Ref<ParticleSystem>& splash) {
    if (ParticleSystem* system = splash.Get()) system->Play();
}

void RubberBoat::StopSplash(const Ref<ParticleSystem>& splash, bool clear) {
    if (ParticleSystem* system = splash.Get()) system->Stop(clear);
}

}  // namespace zivad
