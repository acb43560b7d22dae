#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/projectiles/BulletBazooka.h"
#include "game/enemies/weapons/BaseGrenadeEnemy.h"
#include "game/enemies/projectiles/BulletTank.h"
#include "game/hud/HudSaveMe.h"
#include "game/hud/UIController.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/soldier/Zivad.h"
#include "game/stage/drops/ItemDropGun.h"
#include "game/stage/drops/ItemDropHealth.h"
#include "game/units/DestructibleUnit.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/guns/BaseGun.h"

namespace zivad {
namespace {

using S = StaticValue;

// What the soldier stands on or bumps into.
uint32_t Solid() {
    return S::LAYER_GROUND.Mask() | S::LAYER_OBSTACLE.Mask();
}
// Triggers are walked through, so the casts never see them. Downward casts
// that start inside a block hit it at once (the block is taller than the
// cast); forward ones ignore what the soldier already stands in.
constexpr QueryOptions SOLID_ONLY{false, true};
constexpr QueryOptions SOLID_OUTSIDE{false, false};

// Half the view, when the stage has no camera to ask.
constexpr float FALLBACK_HALF_WIDTH = 7.f;
constexpr float FALLBACK_HALF_HEIGHT = 4.5f;
// An aircraft this much higher than the soldier's feet is "above".
constexpr float AIRCRAFT_ABOVE = 2.f;
constexpr float AIRCRAFT_ABOVE_SPAN = 5.f;
// Ground ahead: probed this far in front of the feet, down to a step's depth.
constexpr float GAP_PROBE = 0.45f;
constexpr float STEP_DEPTH = 1.2f;
// A drop this deep is walked off rather than jumped over.
constexpr float SAFE_DROP = 6.f;
// Obstacles: the ray in front of the shins.
constexpr float BUMP_HEIGHT = 0.15f;
constexpr float BUMP_PROBE = 0.75f;
constexpr float JUMP_CLEARANCE = 0.2f;
// Jump presses this far apart at least (a press needs a release between).
constexpr float JUMP_INTERVAL = 0.35f;
// A shot this close and at head height makes it duck.
constexpr float DUCK_RANGE = 3.5f;
constexpr float DUCK_LOW = 0.95f;
constexpr float DUCK_HIGH = 1.9f;
constexpr float DUCK_HOLD = 0.3f;
// Backing off while getting loose.
constexpr float BACK_OFF_SECONDS = 0.6f;
// Closer than this to a foe that takes no harm, he backs off.
constexpr float STANDOFF_GAP = 1.6f;
constexpr float RUN_UP_SECONDS = 0.25f;
// After this many failed attempts the way is taken to be shut that side.
constexpr int UNSTICKS_BEFORE_TURNING = 2;
// A boat jumps what floats this far ahead.
// From the rider: a crate this close ahead is cleared by a jump begun now
// (the hull's front is then about a unit short of it).
constexpr float BOAT_LOOKAHEAD = 2.1f;
constexpr size_t MAX_SEEN = 48;

bool IsAircraftKind(EnemyKind kind) {
    return kind == EnemyKind::Helicopter || kind == EnemyKind::Bomber;
}
bool IsVehicleKind(EnemyKind kind) {
    return kind == EnemyKind::Tank || kind == EnemyKind::TankCannon;
}

GameObject* RootOf(GameObject* object) {
    Transform* top = &object->transform();
    while (top->parent()) top = top->parent();
    return top->gameObject();
}

template <typename T>
T* UnitOf(GameObject* object) {
    if (!object) return nullptr;
    if (UnitRegistry* registry = UnitRegistry::Current())
        if (auto* unit = dynamic_cast<T*>(registry->GetUnitOfRoot(object))) return unit;
    if (auto* own = object->GetComponent<T>()) return own;
    return RootOf(object)->GetComponent<T>();
}

bool IsDestructible(Collider2D* collider) {
    GameObject* object = collider->gameObject();
    return object->tag() == S::TAG_DESTRUCTIBLE_OBSTACLE ||
           RootOf(object)->tag() == S::TAG_DESTRUCTIBLE_OBSTACLE;
}

bool InView(const CameraEdges& view, Vec2 point) {
    return point.x >= view.left && point.x <= view.right && point.y >= view.bottom && point.y <= view.top;
}

// What a player would see: the camera's view while the soldier is in it,
// else (no camera, or one left behind) a view's worth around him.
CameraEdges ViewAround(Vec2 at) {
    if (auto edges = StageCamera::Edges(); edges && InView(*edges, at)) return *edges;
    return {at.x - FALLBACK_HALF_WIDTH, at.x + FALLBACK_HALF_WIDTH, at.y + FALLBACK_HALF_HEIGHT,
            at.y - FALLBACK_HALF_HEIGHT};
}

}  // namespace

// ---------------------------------------------------------------- frame

void AutoplayBot::Start() {
    FindSoldier();
    // The soldier posts this as he falls; the offer itself comes when his
    // death animation ends (see FindSoldier).
    RegisterListener(this, EventID::PlayerDie, [this](Component*, const EventParam&) {
        Zivad* zivad = soldier();
        // Without a skeleton the offer is made at once.
        if (zivad && !zivad->skeletonAnimation && GameData::mode == GameMode::Campaign &&
            zivad->countRevive < 1)
            OnReviveOffered();
    });
    RegisterListener(this, EventID::ReviveByGem,
                     [this](Component*, const EventParam&) { reviveOffered_ = false; });
    RegisterListener(this, EventID::ReviveByAds,
                     [this](Component*, const EventParam&) { reviveOffered_ = false; });
}

void AutoplayBot::OnDisable() {
    ReleaseAll();
}

Zivad* AutoplayBot::soldier() const {
    return soldier_.Get();
}

void AutoplayBot::FindSoldier() {
    if (soldier_) return;
    UnitRegistry* registry = UnitRegistry::Current();
    Zivad* zivad = registry ? dynamic_cast<Zivad*>(registry->Player()) : nullptr;
    if (!zivad) return;
    soldier_ = zivad;
    // Heard after the soldier's own handler (connected at his start), which
    // is the one that shows the offer.
    if (SkeletonAnimation* skeleton = zivad->skeletonAnimation.Get()) {
        skeleton->onComplete.Connect(this, [this](TrackEntry entry) {
            Zivad* self = soldier();
            if (!self || !self->isDead || self->state != PlayerState::Die || entry.trackIndex() != 0) return;
            const auto& names = self->dieAnimationNames;
            if (std::find(names.begin(), names.end(), entry.animationName()) == names.end()) return;
            if (GameData::mode == GameMode::Campaign && self->countRevive < 1) OnReviveOffered();
        });
    }
}

void AutoplayBot::Update() {
    FindSoldier();
    AnswerRevive();
    Zivad* zivad = soldier();
    if (!zivad || zivad->isDead || !zivad->gameObject()->activeInHierarchy()) {
        ReleaseAll();
        return;
    }
    Intent intent;
    const Sight sight = LookAround(*zivad);
    // Foes in view that the gun never takes aim at (a grenadier behind a
    // zone's wall) are no fight after a while: he moves on past them.
    if (sight.count > 0 && !zivad->autoAimTarget.Get() && !sight.aircraftAbove)
        noAimTimer_ += Time::deltaTime();
    else
        noAimTimer_ = 0.f;
    const bool fighting = sight.count > 0 && noAimTimer_ < NO_AIM_SECONDS;
    if (zivad->isOnVehicle) {
        AdvanceOnVehicle(*zivad, intent);
        if (fighting) intent.shoot = true;
        // The boat drives itself; the rider aims up at what flies over him.
        if (sight.aircraftAbove) intent.lookUp = zivad->autoAimTarget.Get() == nullptr;
    } else if (fighting) {
        Fight(*zivad, sight, intent);
    } else {
        Advance(*zivad, intent);
    }
    // A kit or a gun on the ground nearby is worth the detour unless a foe
    // is at arm's length.
    if (!zivad->isOnVehicle && zivad->isGrounded && (!fighting || sight.nearestDistance > GROUND_THREAT_RANGE))
        if (const float side = PickupSide(*zivad); side != 0.f) intent.horizontal = side;
    if (!zivad->isOnVehicle && zivad->isGrounded && fighting) {
        if (const float dodge = GrenadeDodgeSide(*zivad); dodge != 0.f) intent.horizontal = dodge;
        // A shell is jumped, not ducked: crouching, he cannot jump.
        if (ShouldJumpShell(*zivad)) {
            intent.jump = true;
            intent.vertical = 0.f;
        }
    }
    ChooseGun(*zivad, sight, intent);
    TrackProgress(*zivad, fighting, intent);
    Apply(*zivad, intent);
}

// ---------------------------------------------------------------- reading the world

float AutoplayBot::Feet(const Zivad& zivad) const {
    return zivad.transform().position().y;
}

float AutoplayBot::JumpHeight(const Zivad& zivad) const {
    const Rigidbody2D* body = zivad.Rigid();
    const float mass = body && body->mass() > 0.f ? body->mass() : 1.f;
    const float gravity = std::fabs(Physics2D::gravity().y) * (body ? body->gravityScale() : 1.f);
    const float speed = zivad.jumpForce.y / mass;
    return gravity > 0.f ? speed * speed / (2.f * gravity) : 0.f;
}

float AutoplayBot::JumpLength(const Zivad& zivad) const {
    const Rigidbody2D* body = zivad.Rigid();
    const float mass = body && body->mass() > 0.f ? body->mass() : 1.f;
    const float gravity = std::fabs(Physics2D::gravity().y) * (body ? body->gravityScale() : 1.f);
    const float airTime = gravity > 0.f ? 2.f * (zivad.jumpForce.y / mass) / gravity : 0.f;
    return airTime * zivad.stats.moveSpeed;
}

AutoplayBot::Sight AutoplayBot::LookAround(const Zivad& zivad) const {
    Sight sight;
    const Vec2 at = zivad.BodyCenterPoint();
    const float feet = Feet(zivad);
    const CameraEdges view = ViewAround(at);
    std::array<Collider2D*, MAX_SEEN> found{};
    const Vec2 center{(view.left + view.right) / 2.f, (view.top + view.bottom) / 2.f};
    const Vec2 size{view.right - view.left, view.top - view.bottom};
    // Tanks and their kin carry their bodies on the vehicle layer.
    const int count = Physics2D::OverlapBox(center, size, 0.f, found,
                                            S::LAYER_BODY_ENEMY.Mask() | S::LAYER_VEHICLE_ENEMY.Mask());
    std::array<BaseEnemy*, MAX_SEEN> seen{};
    size_t seenCount = 0;
    float best = 1e9f;
    for (int i = 0; i < count; ++i) {
        BaseEnemy* enemy = UnitOf<BaseEnemy>(found[static_cast<size_t>(i)]->gameObject());
        if (!enemy || enemy->isDead || !enemy->IsTargetable() || !enemy->gameObject()->activeInHierarchy())
            continue;
        if (std::find(seen.begin(), seen.begin() + seenCount, enemy) != seen.begin() + seenCount) continue;
        seen[seenCount++] = enemy;
        const Vec2 them = enemy->BodyCenterPoint();
        if (!InView(view, them)) continue;
        ++sight.count;
        const float distance = (them - at).Length();
        const std::optional<EnemyKind> kind = EnemyKindOfId(enemy->id);
        const bool aircraft = kind && IsAircraftKind(*kind);
        if (kind && (aircraft || IsVehicleKind(*kind))) sight.vehicleOrAircraft = true;
        if (!kind || *kind != EnemyKind::Knife) sight.knifeOnly = false;
        if (aircraft && them.y - feet > AIRCRAFT_ABOVE && std::fabs(them.x - at.x) < AIRCRAFT_ABOVE_SPAN)
            sight.aircraftAbove = enemy;
        const float ahead = (them.x - at.x) * forward_;
        // A tank is worth a grenade on its own, as a group is.
        const bool vehicle = kind && IsVehicleKind(*kind) && !aircraft;
        if (vehicle && std::fabs(them.x - at.x) < sight.tankGap) {
            sight.tank = enemy;
            sight.tankGap = std::fabs(them.x - at.x);
        }
        if (!aircraft && ahead > 0.f && ahead <= GRENADE_RANGE + (vehicle ? GRENADE_VEHICLE_REACH : 0.f) &&
            std::fabs(them.y - at.y) < 2.f)
            sight.groundAhead += vehicle ? GRENADE_GROUP : 1;
        if (distance < best) {
            best = distance;
            sight.nearest = enemy;
            sight.nearestDistance = distance;
        }
        if (!aircraft && distance < sight.nearestGroundDistance) {
            sight.nearestGround = enemy;
            sight.nearestGroundDistance = distance;
        }
    }
    // Knives and rifles at arm's length first: looking up at a helicopter
    // while they close in costs more than the helicopter does.
    if (sight.aircraftAbove && sight.nearestGroundDistance < GROUND_THREAT_RANGE) {
        sight.aircraftAbove = nullptr;
        sight.nearest = sight.nearestGround;
        sight.nearestDistance = sight.nearestGroundDistance;
    }
    return sight;
}

bool AutoplayBot::IsFireIncoming(const Zivad& zivad) const {
    const Vec2 at = zivad.transform().position();
    std::array<Collider2D*, 16> shots{};
    const Vec2 center{at.x, at.y + (DUCK_LOW + DUCK_HIGH) / 2.f};
    const int count = Physics2D::OverlapBox(center, {DUCK_RANGE * 2.f, DUCK_HIGH - DUCK_LOW}, 0.f, shots,
                                            S::LAYER_BULLET_ENEMY.Mask());
    for (int i = 0; i < count; ++i) {
        Collider2D* shot = shots[static_cast<size_t>(i)];
        const Rigidbody2D* body = shot->attachedRigidbody();
        if (!body) continue;
        const float dx = at.x - shot->transform().position().x;
        // Coming this way, and not climbing or dropping steeply (a grenade's
        // arc). Most shots fly by their transform: their heading is their right.
        Vec2 velocity = body->velocity();
        if (velocity.x == 0.f && velocity.y == 0.f) velocity = shot->transform().right();
        if (dx * velocity.x > 0.f && std::fabs(velocity.y) < std::fabs(velocity.x)) return true;
    }
    return false;
}

float AutoplayBot::GrenadeDodgeSide(const Zivad& zivad) const {
    std::vector<BaseGrenadeEnemy*> grenades;
    Engine::Current().world().FindObjectsOfType<BaseGrenadeEnemy>(grenades);
    const Vec2 at = zivad.transform().position();
    for (BaseGrenadeEnemy* grenade : grenades) {
        if (!grenade->isThrown() || grenade->isExploding || !grenade->gameObject()->activeInHierarchy()) continue;
        // Where it comes down at his height: a ballistic guess from its flight.
        Vec2 where = grenade->transform().position();
        if (const Rigidbody2D* body = grenade->rigid.Get()) {
            const Vec2 v = body->velocity();
            const float g = std::fabs(Physics2D::gravity().y) * body->gravityScale();
            const float drop = where.y - at.y;
            if (g > 0.f && v.SqrLength() > 0.01f) {
                const float disc = v.y * v.y + 2.f * g * std::max(drop, 0.f);
                const float t = (v.y + std::sqrt(disc)) / g;
                where.x += v.x * t;
            }
        }
        const float radius = grenade->attackData.radiusDealDamage > 0.f ? grenade->attackData.radiusDealDamage : 1.6f;
        const float gap = at.x - where.x;
        if (std::fabs(gap) > radius + GRENADE_DODGE_MARGIN) continue;
        // Out the far side from where it lands, unless that is a pit.
        const float away = gap >= 0.f ? 1.f : -1.f;
        return HasFootingToward(zivad, away) ? away : 0.f;
    }
    return 0.f;
}

bool AutoplayBot::ShouldJumpShell(const Zivad& zivad) const {
    const Rigidbody2D* self = zivad.Rigid();
    const float gravity = std::fabs(Physics2D::gravity().y) * (self ? self->gravityScale() : 1.f);
    const float mass = self && self->mass() > 0.f ? self->mass() : 1.f;
    if (gravity <= 0.f) return false;
    const float riseTime = (zivad.jumpForce.y / mass) / gravity;
    const float height = JumpHeight(zivad);
    const Vec2 at = zivad.transform().position();
    constexpr float LOOK = 4.f;
    std::array<Collider2D*, 16> shots{};
    // Tall enough to see a shell fired down a slope before it comes low.
    constexpr float LOOK_UP = 2.5f;
    const int count = Physics2D::OverlapBox({at.x, at.y + height * LOOK_UP / 2.f}, {LOOK * 2.f, height * LOOK_UP}, 0.f, shots,
                                            S::LAYER_BULLET_ENEMY.Mask());
    for (int i = 0; i < count; ++i) {
        Collider2D* shot = shots[static_cast<size_t>(i)];
        GameObject* object = shot->gameObject();
        if (!object->GetComponent<BulletTank>() && !object->GetComponent<BulletBazooka>()) continue;
        const Rigidbody2D* body = shot->attachedRigidbody();
        Vec2 velocity = body ? body->velocity() : Vec2{};
        if (velocity.x == 0.f && velocity.y == 0.f) velocity = shot->transform().right() * 5.f;
        const Vec2 where = shot->transform().position();
        const float dx = at.x - where.x;
        if (dx * velocity.x <= 0.f || std::fabs(velocity.x) < 0.1f) continue;  // going away
        const float arrival = (std::fabs(dx) - 0.35f) / std::fabs(velocity.x);
        // Where it will be when it gets to him: a tank up a slope fires down
        // at him, from higher than a shell he could jump on the flat.
        const float arriveHeight = where.y + velocity.y * std::max(arrival, 0.f) - at.y;
        // Low enough that he clears it near the top of a jump (a shell higher
        // up is ducked under).
        if (arriveHeight > height * SHELL_JUMP_HEIGHT) continue;
        if (arrival > 0.f && arrival < SHELL_JUMP_LEAD * riseTime) return true;
    }
    return false;
}

// ---------------------------------------------------------------- deciding

void AutoplayBot::Fight(const Zivad& zivad, const Sight& sight, Intent& intent) {
    BaseEnemy* target = sight.nearest;
    if (!target) return;
    const Vec2 at = zivad.BodyCenterPoint();
    const Vec2 them = target->BodyCenterPoint();
    const float side = them.x >= at.x ? 1.f : -1.f;
    const bool aimed = zivad.autoAimTarget.Get() != nullptr;
    intent.shoot = true;

    // Up close the knife takes over by itself while the trigger is held; a
    // lone knife soldier is met rather than shot at from afar.
    const bool closeIn = sight.knifeOnly && sight.count == 1;
    const float horizontalGap = std::fabs(them.x - at.x);
    // Ground or a wall between them, or shots that have stopped hurting:
    // walk up to it rather than fire into the terrain for ever.
    if (target_.Get() != target) {
        target_ = target;
        targetHp_ = harmWindowHp_ = target->stats.hp;
        noHarmTimer_ = harmWindowTimer_ = 0.f;
        isHarmPoor_ = false;
    } else if (target->stats.hp < targetHp_) {
        targetHp_ = target->stats.hp;
        noHarmTimer_ = 0.f;
    } else {
        noHarmTimer_ += Time::deltaTime();
    }
    if (zivad.isFiring) harmWindowTimer_ += Time::deltaTime();
    if (harmWindowTimer_ >= HARM_WINDOW) {
        const float could = zivad.stats.damage * zivad.stats.attackTimePerSecond * harmWindowTimer_;
        isHarmPoor_ = harmWindowHp_ - target->stats.hp < POOR_HARM_SHARE * could;
        harmWindowHp_ = target->stats.hp;
        harmWindowTimer_ = 0.f;
    }
    const RaycastHit2D lineOfFire = Physics2D::Linecast(at, them, Solid(), SOLID_OUTSIDE);
    const bool blocked = static_cast<bool>(lineOfFire);
    // The underside of a platform, not the side of a step or tower ahead.
    const bool ceilingInWay = blocked && lineOfFire.normal.y < -0.5f;
    // A foe right below a ledge is under the line of fire however close it
    // is: step down to it.
    const bool below = at.y - them.y > DROP_TO_TARGET || (at.y - them.y > STEP_DOWN_TO_TARGET && horizontalGap < 2.f);
    // One on a platform overhead is shot from where the platform is not in
    // the way: back off until the line is clear. One up on a tower ahead is
    // climbed to instead: backing off, he only lost sight of a knife on a
    // tower's step and walked back in, for minutes.
    const bool overhead = them.y - at.y > DROP_TO_TARGET && !sight.aircraftAbove && ceilingInWay;
    // Face to face with a foe neither can hurt (shots leave the muzzle past
    // him, the knife does not reach): step back and fight from a pace off.
    if (noHarmTimer_ > NO_HARM_SECONDS && horizontalGap < STANDOFF_GAP && !below) backOffTimer_ = BACK_OFF_SECONDS;
    const bool walkUp = backOffTimer_ <= 0.f && (blocked || noHarmTimer_ > NO_HARM_SECONDS || isHarmPoor_) &&
                        (horizontalGap > 0.8f || below);
    const std::optional<EnemyKind> kind = EnemyKindOfId(target->id);
    const bool aircraft = kind && IsAircraftKind(*kind);
    if (backOffTimer_ > 0.f) {
        backOffTimer_ -= Time::deltaTime();
        if (HasFootingToward(zivad, -side)) intent.horizontal = -side;
        if (backOffTimer_ <= 0.f) noHarmTimer_ = 0.f;
    } else if (blocked && overhead && !aircraft) {
        // Backing off is only worth it on firm ground: into a pit, every foe
        // is overhead and there is no way out.
        intent.horizontal = HasFootingToward(zivad, -side) ? -side : side;
    } else if (kind == EnemyKind::Helicopter && !sight.aircraftAbove && HasFootingToward(zivad, side)) {
        // Shots at a hovering helicopter off to the side fall short: get
        // under it. A bomber passes on: it is not chased.
        intent.horizontal = side;
    } else if (sight.aircraftAbove) {
        intent.vertical = 1.f;
        intent.lookUp = !aimed;
    } else if (kind && IsVehicleKind(*kind) && horizontalGap < TANK_STANDOFF && !below) {
        // Too close to a tank: back off where the ground allows.
        if (horizontalGap < TANK_STANDOFF - 0.5f && HasFootingToward(zivad, -side)) intent.horizontal = -side;
    } else if ((closeIn && horizontalGap > 0.6f) || walkUp) {
        intent.horizontal = side;
    } else if (horizontalGap > FIRE_RANGE && side == forward_) {
        intent.horizontal = side;
    } else if (!aimed && zivad.IsFacingRight() != (side > 0.f)) {
        // A tap to turn round: the stick's side is the facing without a target.
        intent.horizontal = side;
    }

    // Whatever he is after, he does not walk up to a tank's muzzle: a rifle
    // beside a tank drew him on until the shells could not be jumped.
    if (sight.tank && sight.tankGap < TANK_STANDOFF) {
        const float away = sight.tank->BodyCenterPoint().x > at.x ? -1.f : 1.f;
        if (intent.horizontal == -away) intent.horizontal = 0.f;
        if (sight.tankGap < TANK_STANDOFF - 0.5f && HasFootingToward(zivad, away)) intent.horizontal = away;
    }

    if (sight.groundAhead >= GRENADE_GROUP && zivad.numberOfGrenade >= 1 && !zivad.isCooldownGrenade &&
        !zivad.flagThrowGrenade && zivad.isGrounded && zivad.IsFacingRight() == (forward_ > 0.f))
        intent.grenade = true;

    // Ducking under a shot: only standing still on the ground, and not
    // while something overhead is being aimed at.
    if (intent.horizontal == 0.f && !sight.aircraftAbove && zivad.isGrounded) {
        if (IsFireIncoming(zivad)) crouchTimer_ = DUCK_HOLD;
        if (crouchTimer_ > 0.f) intent.vertical = -1.f;
    }
    crouchTimer_ = std::max(0.f, crouchTimer_ - Time::deltaTime());

    // Walking in a fight still needs its jumps, and its care at pits, either
    // way: a target behind him is walked back to over the same steps.
    if (intent.horizontal != 0.f) {
        const float keep = forward_;
        forward_ = intent.horizontal > 0.f ? 1.f : -1.f;
        Intent walk;
        Advance(zivad, walk);
        forward_ = keep;
        intent.jump = walk.jump;
        if (walk.horizontal == 0.f) intent.horizontal = 0.f;
    }
}

void AutoplayBot::Advance(const Zivad& zivad, Intent& intent) {
    intent.horizontal = forward_;
    if (HandleDestructibleAhead(zivad, intent)) return;
    if (!zivad.isGrounded) return;
    const Vec2 at = zivad.transform().position();
    const float feet = at.y;
    const float height = JumpHeight(zivad);

    // Something in front of the shins: jump it when it is lower than a jump.
    const RaycastHit2D bump =
        Physics2D::Raycast({at.x, feet + BUMP_HEIGHT}, {forward_, 0.f}, BUMP_PROBE, Solid(), SOLID_OUTSIDE);
    if (bump && !IsDestructible(bump.collider)) {
        const float top = feet + height + 0.1f;
        const RaycastHit2D above = Physics2D::Raycast({bump.point.x + forward_ * 0.05f, top}, {0.f, -1.f},
                                                      height + 0.1f, Solid(), SOLID_ONLY);
        const bool low = above && above.distance > 0.f && above.point.y - feet < height - JUMP_CLEARANCE;
        if (low) intent.jump = true;
        // A wall too high is left to the stuck rules.
        return;
    }

    // No ground a step below just ahead: a gap.
    const RaycastHit2D ground = Physics2D::Raycast({at.x + forward_ * GAP_PROBE, feet + 0.2f}, {0.f, -1.f},
                                                   STEP_DEPTH + 0.2f, Solid(), SOLID_ONLY);
    if (ground) return;
    // Look at the landing before leaving.
    const float length = JumpLength(zivad);
    for (float reach : {length * 0.85f, length * 0.65f}) {
        const RaycastHit2D landing =
            Physics2D::Raycast({at.x + forward_ * (GAP_PROBE + reach), feet + height}, {0.f, -1.f},
                               height + STEP_DEPTH * 2.f, Solid(), SOLID_ONLY);
        if (landing && landing.distance > 0.f) {
            intent.jump = true;
            return;
        }
    }
    // Nothing to land on: a drop that can be walked down, or a pit to stay out of.
    const RaycastHit2D deep =
        Physics2D::Raycast({at.x + forward_ * GAP_PROBE, feet}, {0.f, -1.f}, SAFE_DROP, Solid(), SOLID_ONLY);
    if (!deep) intent.horizontal = 0.f;
}

float AutoplayBot::PickupSide(const Zivad& zivad) {
    std::vector<BaseItemDrop*> drops;
    Engine::Current().world().FindObjectsOfType<BaseItemDrop>(drops);
    const Vec2 at = zivad.transform().position();
    const bool hurt = zivad.HpPercent() < PICKUP_HURT;
    float best = PICKUP_REACH;
    float side = 0.f;
    BaseItemDrop* chosen = nullptr;
    std::erase_if(pickupsGivenUp_, [](const Ref<BaseItemDrop>& r) { return !r.Get() || !r.Get()->isActive(); });
    for (BaseItemDrop* drop : drops) {
        if (!drop->isActive() || !drop->gameObject()->activeInHierarchy()) continue;
        if (std::any_of(pickupsGivenUp_.begin(), pickupsGivenUp_.end(),
                        [drop](const Ref<BaseItemDrop>& r) { return r.Get() == drop; }))
            continue;
        const bool wanted = dynamic_cast<ItemDropGun*>(drop) || (hurt && dynamic_cast<ItemDropHealth*>(drop));
        if (!wanted) continue;
        const Vec2 where = drop->transform().position();
        const float gap = std::fabs(where.x - at.x);
        if (gap >= best || std::fabs(where.y - at.y) > PICKUP_RISE) continue;
        const float way = where.x >= at.x ? 1.f : -1.f;
        if (gap > GAP_PROBE && !HasFootingToward(zivad, way)) continue;
        best = gap;
        side = way;
        chosen = drop;
    }
    if (!chosen) {
        pickup_.Reset();
        return 0.f;
    }
    if (pickup_.Get() != chosen || best < pickupBestGap_ - STUCK_DISTANCE) {
        pickup_ = chosen;
        pickupBestGap_ = best;
        pickupTimer_ = 0.f;
    } else if ((pickupTimer_ += Time::deltaTime()) > PICKUP_GIVE_UP_SECONDS) {
        pickupsGivenUp_.emplace_back(chosen);
        pickup_.Reset();
        return 0.f;
    }
    return side;
}

bool AutoplayBot::HasFootingToward(const Zivad& zivad, float direction) const {
    const Vec2 at = zivad.transform().position();
    return static_cast<bool>(Physics2D::Raycast({at.x + direction * GAP_PROBE, at.y + 0.2f}, {0.f, -1.f},
                                                STEP_DEPTH + 0.2f, Solid(), SOLID_ONLY));
}

bool AutoplayBot::HandleDestructibleAhead(const Zivad& zivad, Intent& intent) {
    const Vec2 at = zivad.transform().position();
    const float feet = at.y;
    std::array<RaycastHit2D, 4> hits{};
    // Two heights: a low crate and a tall barrel both show.
    for (float rise : {BUMP_HEIGHT, 0.6f}) {
        const int count =
            Physics2D::RaycastAll({at.x, feet + rise}, {forward_, 0.f}, hits, CRATE_LOOKAHEAD,
                                  S::LAYER_OBSTACLE.Mask() | S::LAYER_GROUND.Mask(), SOLID_OUTSIDE);
        for (int i = 0; i < count; ++i) {
            const RaycastHit2D& hit = hits[static_cast<size_t>(i)];
            if (!IsDestructible(hit.collider)) {
                // A wall comes first: what is behind it is not in the way yet.
                break;
            }
            DestructibleUnit* unit = UnitOf<DestructibleUnit>(hit.collider->gameObject());
            if (unit && unit->isDead) continue;
            const float safe = unit && unit->isDealDamageAround
                                   ? std::max(BARREL_SAFE_DISTANCE, DestructibleUnit::EXPLOSION_RADIUS + 1.f)
                                   : 0.f;
            intent.shoot = true;
            if (crate_.Get() != unit || !unit || unit->stats.hp < crateHp_) {
                crate_ = unit;
                crateHp_ = unit ? unit->stats.hp : 0.f;
                crateTimer_ = 0.f;
            } else {
                crateTimer_ += Time::deltaTime();
            }
            const Rect box = hit.collider->bounds();
            // Shots that go elsewhere (the aim is on an enemy): over it, when low enough.
            if (crateTimer_ > NO_HARM_SECONDS && safe == 0.f && zivad.isGrounded &&
                box.y + box.height - feet < JumpHeight(zivad) - JUMP_CLEARANCE) {
                intent.horizontal = forward_;
                intent.jump = true;
                return true;
            }
            if (hit.distance < safe - 0.3f)
                intent.horizontal = -forward_;  // too close to a barrel: step back first
            else if (hit.distance < std::max(safe, 1.2f))
                intent.horizontal = 0.f;
            // A crate below the gun's line is shot crouching.
            if (intent.horizontal == 0.f && zivad.isGrounded && box.y + box.height - feet < 1.f)
                intent.vertical = -1.f;
            // Facing it: a tap toward it while standing still would not turn him.
            if (intent.horizontal == 0.f && zivad.IsFacingRight() != (forward_ > 0.f))
                intent.horizontal = forward_;
            return true;
        }
    }
    return false;
}

void AutoplayBot::AdvanceOnVehicle(const Zivad& zivad, Intent& intent) {
    intent.horizontal = forward_;
    const Vec2 at = zivad.transform().position();
    std::array<RaycastHit2D, 6> hits{};
    // The boat rides low: what floats is at the waterline, below the rider's feet.
    for (float rise : {-0.4f, 0.2f}) {
        const int count = Physics2D::RaycastAll({at.x, at.y + rise}, {forward_, 0.f}, hits, BOAT_LOOKAHEAD,
                                                Solid(), SOLID_OUTSIDE);
        for (int i = 0; i < count; ++i) {
            BaseUnit* owner = UnitOf<BaseUnit>(hits[static_cast<size_t>(i)].collider->gameObject());
            if (owner && (owner->IsVehicle() || owner == &zivad)) continue;
            intent.jump = true;
            return;
        }
    }
}

void AutoplayBot::ChooseGun(const Zivad& zivad, const Sight& sight, Intent& intent) {
    BaseGun* special = zivad.specialGun.Get();
    const bool hasSpecial = special && special->HasAmmo() && !zivad.dropGun;
    if (zivad.currentWeaponType == WeaponType::NormalGun && sight.vehicleOrAircraft && hasSpecial)
        intent.switchGun = true;
    else if (zivad.currentWeaponType == WeaponType::SpecialGun && !sight.vehicleOrAircraft)
        intent.switchGun = true;  // its ammunition is kept for the next one
}

void AutoplayBot::TrackProgress(const Zivad& zivad, bool fighting, Intent& intent) {
    const float progress = zivad.transform().position().x * forward_;
    if (fighting || progress > bestProgress_ + STUCK_DISTANCE) {
        if (!fighting) {
            bestProgress_ = progress;
            if (unstickStage_ > 0) failedUnsticks_ = 0;
        } else {
            bestProgress_ = std::max(bestProgress_, progress);
        }
        stuckTimer_ = 0.f;
        unstickStage_ = 0;
        return;
    }
    stuckTimer_ += Time::deltaTime();
    if (unstickStage_ == 0) {
        if (stuckTimer_ < STUCK_SECONDS) return;
        // First a jump where he stands.
        ++unstickAttempts_;
        unstickStage_ = 1;
        unstickTimer_ = 0.f;
    }
    unstickTimer_ += Time::deltaTime();
    switch (unstickStage_) {
        case 1:
            intent.horizontal = forward_;
            intent.jump = true;
            if (unstickTimer_ > 1.5f) {
                unstickStage_ = 2;
                unstickTimer_ = 0.f;
            }
            break;
        case 2:
            // Then back off and take it at a run.
            intent.horizontal = -forward_;
            intent.jump = false;
            if (unstickTimer_ > BACK_OFF_SECONDS) {
                unstickStage_ = 3;
                unstickTimer_ = 0.f;
            }
            break;
        default:
            intent.horizontal = forward_;
            intent.jump = unstickTimer_ > RUN_UP_SECONDS;
            if (unstickTimer_ > 1.2f) {
                unstickStage_ = 0;
                stuckTimer_ = 0.f;
                if (++failedUnsticks_ >= UNSTICKS_BEFORE_TURNING) {
                    // The way is shut on this side (a zone opens the other way).
                    forward_ = -forward_;
                    failedUnsticks_ = 0;
                    bestProgress_ = zivad.transform().position().x * forward_;
                }
            }
            break;
    }
}

// ---------------------------------------------------------------- acting

void AutoplayBot::Apply(Zivad& zivad, const Intent& intent) {
    Input::SetScriptedAxis(AXIS_HORIZONTAL, intent.horizontal);
    Input::SetScriptedAxis(AXIS_VERTICAL, intent.vertical);

    // A press is a frame down and then up again; a button still held from
    // the last frame is let go first.
    const double now = Time::unscaledTime();
    // Aboard, the boat jumps: the rider's own feet never touch ground.
    const bool jump = intent.jump && !jumpHeld_ && (zivad.isGrounded || zivad.isOnVehicle) &&
                      now - lastJumpTime_ > JUMP_INTERVAL;
    if (jump) {
        lastJumpTime_ = now;
        ++jumpsAsked_;
    }
    jumpHeld_ = jump;
    Input::SetScriptedButton("Jump", jump);

    const bool grenade = intent.grenade && !grenadeHeld_;
    if (grenade) ++grenadesAsked_;
    grenadeHeld_ = grenade;
    Input::SetScriptedButton("Grenade", grenade);

    const bool switchGun = intent.switchGun && !switchHeld_;
    switchHeld_ = switchGun;
    Input::SetScriptedButton("SwitchGun", switchGun);

    // The trigger: a gun switch or a revive lets go of it inside the
    // soldier, so a held button is released and pressed again.
    bool shoot = intent.shoot && !switchGun;
    if (shoot && shootHeld_ && !zivad.isFiring) shoot = false;
    shootHeld_ = shoot;
    Input::SetScriptedButton("Shoot", shoot);

    if (intent.lookUp) {
        zivad.LookUp();
        lookUpSet_ = true;
    } else if (lookUpSet_) {
        zivad.LookStraight();
        lookUpSet_ = false;
    }
}

void AutoplayBot::ReleaseAll() {
    if (!Input::HasSystem()) return;
    Input::SetScriptedAxis(AXIS_HORIZONTAL, 0.f);
    Input::SetScriptedAxis(AXIS_VERTICAL, 0.f);
    for (const char* button : {"Shoot", "Jump", "Grenade", "SwitchGun"})
        Input::SetScriptedButton(button, false);
    jumpHeld_ = grenadeHeld_ = switchHeld_ = shootHeld_ = false;
    if (lookUpSet_) {
        if (Zivad* zivad = soldier()) zivad->LookStraight();
        lookUpSet_ = false;
    }
}

// ---------------------------------------------------------------- the revive

void AutoplayBot::OnReviveOffered() {
    if (reviveOffered_) return;
    reviveOffered_ = true;
    reviveOfferedAt_ = Time::unscaledTime();
}

void AutoplayBot::AnswerRevive() {
    if (!reviveOffered_ || Time::unscaledTime() - reviveOfferedAt_ < REVIVE_ANSWER_DELAY) return;
    reviveOffered_ = false;
    Zivad* zivad = soldier();
    if (!zivad || !zivad->isDead) return;
    // The revive screen's gem button, as a player taps it; too few gems, its
    // free advert (with none to show, the offer runs out). With no screen (a
    // stage built without the HUD) the gem revive's steps by hand.
    if (UIController* hud = UIController::Current())
        if (HudSaveMe* screen = hud->hudSaveMe(); screen && screen->IsOpen()) {
            const auto& resources = GameData::playerResources;
            if (resources && resources->CanAffordGem(S::COST_REVIVE_BY_GEM))
                screen->ReviveByGem();
            else
                screen->WatchAdsToRevive();
            return;
        }
    ReviveByGem();
}

bool AutoplayBot::ReviveByGem() {
    auto& resources = GameData::playerResources;
    if (!resources || !resources->CanAffordGem(S::COST_REVIVE_BY_GEM)) return false;
    // Paid first: a payment that cannot be saved buys nothing.
    if (Status paid = resources->ConsumeGem(S::COST_REVIVE_BY_GEM); !paid) {
        DebugCustom::LogError("the revive could not be paid: " + paid.error());
        return false;
    }
    Time::SetTimeScale(1.f);
    Time::SetFixedDeltaTime(0.02f);
    if (UnitRegistry* registry = UnitRegistry::Current()) registry->SetActiveAllUnits(true);
    EventDispatcher::Instance().PostEvent(EventID::ReviveByGem, nullptr);
    const std::string where =
        GameData::currentStage.id + "-" + std::string(EnumName(GameData::currentStage.difficulty));
    FirebaseAnalyticsHelper::LogEvent("N_ReviveByGem", {where});
    return true;
}

}  // namespace zivad
