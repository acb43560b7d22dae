#pragma once
// The autoplay bot: plays a stage the way a player would, through the same
// stick axes and buttons ("Horizontal", "Vertical", "Shoot", "Jump",
// "Grenade", "SwitchGun") the keyboard and the HUD feed. Each frame it reads
// the world (the soldier, the enemies in view, the ground and obstacles
// ahead, enemy shots) and sets the input the next frame will poll. The look
// up control it uses is the on-screen aim control's (Zivad::LookUp).
//
// It runs on, stops to fight what is on screen, jumps steps and gaps,
// shoots crates and barrels in the way (from a safe distance for barrels),
// throws a grenade into groups, lets the knife take over up close, takes
// the special gun to vehicles and aircraft, and answers the revive offer
// with gems when the profile has them. Nothing in it draws random numbers:
// a run with the same seed plays the same way.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace zivad {

class BaseItemDrop;
class DestructibleUnit;

class BaseEnemy;
class BaseUnit;
class Collider2D;
class Zivad;

class AutoplayBot : public Component {
public:
    // Seconds without progress (and no enemy in view) before it tries to get loose.
    static constexpr float STUCK_SECONDS = 3.f;
    // Progress smaller than this does not count.
    static constexpr float STUCK_DISTANCE = 0.3f;
    // A grenade goes into this many ground enemies ahead...
    static constexpr int GRENADE_GROUP = 3;
    // ...within this many units in front.
    static constexpr float GRENADE_RANGE = 5.f;
    // A tank is big: one a little farther off is still worth a grenade.
    static constexpr float GRENADE_VEHICLE_REACH = 1.5f;
    // Barrels blow up around them: it shoots them from no closer than this.
    static constexpr float BARREL_SAFE_DISTANCE = 2.6f;
    // Enemies farther than this are walked toward before it stops to shoot.
    static constexpr float FIRE_RANGE = 6.f;
    // Shots that have not hurt the target for this long (terrain in the
    // way) make it walk up to the target.
    static constexpr float NO_HARM_SECONDS = 2.f;
    // Foes seen this long without the gun taking aim at any are passed by.
    static constexpr float NO_AIM_SECONDS = 3.f;
    // Shots that do less than this share of what the gun could do over
    // HARM_WINDOW seconds mostly end in the terrain or on something in
    // between (a step's corner): it walks up too.
    static constexpr float HARM_WINDOW = 1.5f;
    static constexpr float POOR_HARM_SHARE = 0.35f;
    // A target this much lower than the soldier is under his line of fire.
    static constexpr float DROP_TO_TARGET = 1.f;
    // ...and so is one a step of 1 below him at arm's length: shots leave
    // the muzzle over it and the knife does not reach down to it.
    static constexpr float STEP_DOWN_TO_TARGET = 0.7f;
    // How far ahead a destructible in the way is seen.
    static constexpr float CRATE_LOOKAHEAD = 3.2f;
    // The revive offer is answered after this many real seconds, like a hand
    // reaching for the button.
    static constexpr float REVIVE_ANSWER_DELAY = 0.5f;
    // Pick-ups this far off and this far above or below are fetched; a
    // health kit only below this much health.
    static constexpr float PICKUP_REACH = 6.f;
    static constexpr float PICKUP_RISE = 1.5f;
    static constexpr float PICKUP_HURT = 0.8f;
    // A pick-up not come nearer to in this long (on top of a crate stack,
    // behind a wall) is given up for good.
    static constexpr float PICKUP_GIVE_UP_SECONDS = 2.5f;
    // A tank is fought from at least this far: its muzzle sticks out about
    // 1.5 and its shells fly at 5 a second, so closer than this they reach
    // him before a jump has lifted his feet over them.
    static constexpr float TANK_STANDOFF = 4.5f;
    // A shell or rocket is jumped when it arrives within this share of the
    // jump's rise time: he is near the top of the jump as it passes under.
    static constexpr float SHELL_JUMP_LEAD = 0.7f;
    // ...and when it comes no higher than this share of the jump's height
    // above his feet.
    static constexpr float SHELL_JUMP_HEIGHT = 0.75f;
    // An enemy grenade coming down this close to him (beyond its blast
    // radius) is stepped away from.
    static constexpr float GRENADE_DODGE_MARGIN = 0.6f;
    // A foe on foot this close is dealt with before the aircraft overhead.
    static constexpr float GROUND_THREAT_RANGE = 4.5f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Which way the stage goes on (the "go" arrow's side); right at first.
    void SetForward(bool right) { forward_ = right ? 1.f : -1.f; }
    bool isForwardRight() const { return forward_ > 0.f; }

    // The stage has offered the revive: with enough gems it is taken (after
    // REVIVE_ANSWER_DELAY), else the revive screen's advert is watched; with
    // neither the offer is left to time out. The bot
    // notices the soldier's own offer by itself; a stage screen may call
    // this too. Repeated calls for one offer answer once.
    void OnReviveOffered();
    // What the revive screen's gem button does: with at least
    // COST_REVIVE_BY_GEM gems, pays them, puts time and the units back to
    // running and posts ReviveByGem. False (and nothing changed) with too
    // few gems, no profile, or a payment that could not be saved.
    static bool ReviveByGem();

    Zivad* soldier() const;
    // What it did so far, for a watcher.
    int jumpsAsked() const { return jumpsAsked_; }
    int grenadesAsked() const { return grenadesAsked_; }
    int unstickAttempts() const { return unstickAttempts_; }

private:
    // The input of one frame.
    struct Intent {
        float horizontal = 0.f;
        float vertical = 0.f;
        bool shoot = false;
        bool jump = false;
        bool grenade = false;
        bool switchGun = false;
        bool lookUp = false;
    };
    struct Sight {
        BaseEnemy* nearest = nullptr;
        float nearestDistance = 0.f;
        int count = 0;
        int groundAhead = 0;  // ground enemies within the grenade range in front
        bool knifeOnly = true;
        BaseEnemy* aircraftAbove = nullptr;
        // The nearest foe that is not flying, and how far it is.
        BaseEnemy* nearestGround = nullptr;
        float nearestGroundDistance = 1e9f;
        bool vehicleOrAircraft = false;
        // The nearest tank, whatever the target is: he keeps his distance.
        BaseEnemy* tank = nullptr;
        float tankGap = 1e9f;
    };

    void FindSoldier();
    Sight LookAround(const Zivad& zivad) const;
    void Fight(const Zivad& zivad, const Sight& sight, Intent& intent);
    void Advance(const Zivad& zivad, Intent& intent);
    void AdvanceOnVehicle(const Zivad& zivad, Intent& intent);
    bool HandleDestructibleAhead(const Zivad& zivad, Intent& intent);
    // The side of a health kit (when hurt) or a gun lying within reach on
    // about his own level, with firm ground that way; 0 for none.
    float PickupSide(const Zivad& zivad);
    // Ground a step below just that way (+1 right, -1 left): no pit there.
    bool HasFootingToward(const Zivad& zivad, float direction) const;
    bool IsFireIncoming(const Zivad& zivad) const;
    // Which way to step out of an enemy grenade's blast (+1 right, -1 left),
    // 0 when none threatens him or no step is safe.
    float GrenadeDodgeSide(const Zivad& zivad) const;
    // A tank shell or a rocket coming in low enough to jump: jump now.
    bool ShouldJumpShell(const Zivad& zivad) const;
    void TrackProgress(const Zivad& zivad, bool fighting, Intent& intent);
    void ChooseGun(const Zivad& zivad, const Sight& sight, Intent& intent);
    void Apply(Zivad& zivad, const Intent& intent);
    void AnswerRevive();
    void ReleaseAll();

    // Jump height and length from the soldier's body and speed.
    float JumpHeight(const Zivad& zivad) const;
    float JumpLength(const Zivad& zivad) const;
    float Feet(const Zivad& zivad) const;

    Ref<Zivad> soldier_;
    float forward_ = 1.f;

    // Buttons pressed once: held one frame, then released at least one.
    bool jumpHeld_ = false, grenadeHeld_ = false, switchHeld_ = false, shootHeld_ = false;
    bool lookUpSet_ = false;
    double lastJumpTime_ = -1e9;

    // Getting loose.
    float bestProgress_ = -1e9f;
    float stuckTimer_ = 0.f;
    int unstickStage_ = 0;
    float unstickTimer_ = 0.f;
    int failedUnsticks_ = 0;
    float crouchTimer_ = 0.f;

    // Whether the shots land.
    Ref<BaseUnit> target_;
    float targetHp_ = 0.f;
    float noHarmTimer_ = 0.f;
    float harmWindowTimer_ = 0.f;
    float harmWindowHp_ = 0.f;
    bool isHarmPoor_ = false;
    float backOffTimer_ = 0.f;
    float noAimTimer_ = 0.f;
    // The breakable in the way and how long shots have not hurt it (the aim
    // may be on an enemy elsewhere): after NO_HARM_SECONDS it is jumped.
    Ref<DestructibleUnit> crate_;
    float crateHp_ = 0.f;
    float crateTimer_ = 0.f;

    // The pick-up being fetched, the nearest it has been, and those given up.
    Ref<BaseItemDrop> pickup_;
    float pickupBestGap_ = 0.f;
    float pickupTimer_ = 0.f;
    std::vector<Ref<BaseItemDrop>> pickupsGivenUp_;

    // The revive answer.
    bool reviveOffered_ = false;
    double reviveOfferedAt_ = 0.0;

    int jumpsAsked_ = 0, grenadesAsked_ = 0, unstickAttempts_ = 0;
};

}  // namespace zivad
