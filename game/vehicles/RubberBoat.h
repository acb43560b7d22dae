#pragma once
// The rubber boat of the boat stages: it carries the soldier on its seat,
// races forward by itself (autoMove) or follows the stick, jumps on the jump
// button (the jump clip lifts the hull; its landing event calls
// BoatTriggerWater), crashes into enemies and breakable obstacles, passes
// every hit to its rider, and parks at playerStopPoint at the end of the
// water to let the soldier out.
//
// Posts BoatTriggerWater (the boat's position, a Vec2) on each landing,
// BoatTriggerObstacle on an obstacle crash and BoatStop when the exit
// trigger is reached.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "game/vehicles/Vehicle.h"

namespace zivad {

class ClipPlayer;
class Collider2D;
class ParticleSystem;
class SkeletonAnimation;
class Zivad;
enum class Difficulty : int32_t;

class RubberBoat : public Vehicle {
public:
    // Stick deflections up to this (either way) leave the steered boat alone.
    static constexpr float STEER_DEAD_BAND = 0.2f;
    static constexpr float AUTO_MOVE_FORCE = 180.f;
    static constexpr float EMERGENCY_BRAKE = 5.f;
    static constexpr float KNOCK_FORCE = 2.5f;
    static constexpr float KNOCK_DURATION = 1.f;
    static constexpr float PARK_DISTANCE = 0.1f;
    static constexpr float IDLE_FADE = 0.06f;
    static constexpr float SOUND_DECIBEL = -15.f;
    static constexpr float CRASH_SHAKE_AMOUNT = 0.1f;
    static constexpr float CRASH_SHAKE_DURATION = 1.f;
    // After a revive: this long before driving resumes, then this long more immortal.
    static constexpr float REVIVE_DRIVE_DELAY = 1.f;
    static constexpr float REVIVE_IMMORTAL_TAIL = 2.f;

    struct CrashDamages {
        float obstacle;
        float enemy;
    };
    static CrashDamages CrashDamagesFor(Difficulty difficulty);

    // ---- set by the template ----
    // Plays the hull's clips (on a child: the clips lift the hull, not the body).
    Ref<ClipPlayer> anim;
    // The drawn boat: its own loops follow the clips (the propeller spins while moving).
    Ref<SkeletonAnimation> skeletonAnimation;
    Ref<ParticleSystem> moveSplash, dropSplash, jumpSplash;
    std::string moveAnimName = "move", jumpAnimName = "jump", idleAnimName = "idle",
                knockBackAnimName = "knockBack";
    bool autoMove = false;
    // The seat; the soldier is parented here.
    Transform* spawnHeroPosition = nullptr;
    std::string soundMove, soundJump;
    float moveForce = 280.f;
    // Half the hull's length: how far ahead of its centre a zone wall stops it.
    float hullHalfLength = 1.2f;

    // ---- set by the stage ----
    // Where it parks at the end of the water; without one it parks where the
    // exit trigger stopped it (rather than sailing back to the origin).
    std::optional<Vec2> playerStopPoint;

    // ---- runtime ----
    bool breakMove = false;
    bool isJumping = false;
    bool isKnocking = false;
    float timerKnocking = KNOCK_DURATION;
    // As the player sees them: the rider loses a tenth of this in stored points.
    float obstacleCrashDamage = 30.f;
    float bossCrashDamage = 50.f;
    Ref<Zivad> player;
    bool isEmergencyStop = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // ---- the unit ----
    float HpPercent() const override;
    bool IsFacingRight() const override;
    void Move() override;
    void Jump() override;
    void TakeDamage(AttackData& attackData) override;
    void TakeDamage(float damage) override;
    void Renew() override;
    void AddForce(Vec2 direction, float force, ForceMode2D mode = ForceMode2D::Force) override;

    // ---- the vehicle ----
    BaseUnit* Player() const override;
    // Only a soldier can ride; anything else empties the seat's record.
    void SetPlayer(BaseUnit* rider) override;
    void IdleVehicle() override;
    void GetIn(Zivad* zivad) override;
    void GetOut() override;

    // ---- its own ----
    void StartMove();
    void BoatTriggerWater();
    void ActiveSoundMove(bool isActive);
    void EmergencyStop();
    // 1 s until driving resumes, 2 s more until hits count again.
    void DelayRenew();

    bool IsParked() const { return isParked_; }
    // Ground straight ahead that way (+1 right, -1 left), within a hair of
    // the bow: a zone wall holds the boat as it holds a soldier on foot
    // (the hull itself is a trigger and would sail through). A wall that
    // comes up under the hull's back half does not hold it.
    bool IsBlockedAhead(float direction) const;

private:
    Vec2 SeatPosition() const;
    void PlayMoveClip();
    void ArriveAtStopPoint(Vec2 target);
    static void PlaySplash(const Ref<ParticleSystem>& splash);
    static void StopSplash(const Ref<ParticleSystem>& splash, bool clear);

    bool hasReachedExit_ = false;
    bool isParked_ = false;
    bool registered_ = false;
};

}  // namespace zivad
