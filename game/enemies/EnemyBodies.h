#pragma once
// The enemies' looks: one skeleton per kind (Skeletons/enemy_<kind>) with its
// renderer, and the named points the kinds' code aims, throws, fires, probes
// the ground and shows numbers from. One builder adds them under the enemy's
// root.
//
//   auto body = BuildEnemyBody(root, EnemyKind::Rifle);
//   if (!body) { /* body.error() names the skeleton file and the fault */ }
//   enemy->skeletonAnimation = body->skeleton;
//   enemy->bodyCenterPoint = body->bodyCenterPoint;  // and the other points
//   body->skeleton->SetSkin(EnemyBodyNames::SKIN_MAP2);
//
// Layout (facing right, the root at the feet, +y up; flying kinds have the
// root at their middle): foot soldiers stand about 1.65 tall, a little taller
// than the player, with the aim bone at the shoulder turning the arms and the
// gun bone. The probe, throw and rest-aim points live under
// groupTransformPoints, which the enemy turns 180° about the vertical axis to
// face left; the skeleton is not under it (it mirrors itself with SetFlipX).
// Points that must ride on a moving part (a tank's muzzle, the gorilla's
// fist, the spider's mouth) follow their bone.
//
// The skeletons draw their own weapons so that every kind reads at a glance;
// a kind whose weapon object draws itself hides the drawn one with
// SetDrawnWeaponVisible.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace zivad {

class SkeletonAnimation;
class SkeletonData;
class SkeletonRenderer;

enum class EnemyKind : int32_t {
    Rifle,
    General,
    Grenade,
    Knife,
    Sniper,
    Fire,
    Parachutist,
    Monkey,
    Spider,
    Marine,
    Bazooka,
    Helicopter,
    Bomber,
    Tank,
    TankCannon,
};

inline constexpr std::array<EnemyKind, 15> ENEMY_KINDS = {
    EnemyKind::Rifle,   EnemyKind::General,     EnemyKind::Grenade, EnemyKind::Knife,  EnemyKind::Sniper,
    EnemyKind::Fire,    EnemyKind::Parachutist, EnemyKind::Monkey,  EnemyKind::Spider, EnemyKind::Marine,
    EnemyKind::Bazooka, EnemyKind::Helicopter,  EnemyKind::Bomber,  EnemyKind::Tank,   EnemyKind::TankCannon,
};

// "rifle", "tank_cannon", ...: the part after "enemy_" in the skeleton's file name.
const char* EnemyKindName(EnemyKind kind);

// An event that must fall inside an animation, or the attack never leaves.
struct EnemyMoment {
    const char* animation;
    const char* event;
};

// The names every kind shares.
struct EnemyBodyNames {
    static constexpr const char* SKIN_DEFAULT = "default";
    static constexpr const char* SKIN_MAP1 = "map1";
    static constexpr const char* SKIN_MAP2 = "map2";
    static constexpr const char* SKIN_MAP3 = "map3";
    static constexpr std::array<const char*, 4> SKINS = {SKIN_DEFAULT, SKIN_MAP1, SKIN_MAP2, SKIN_MAP3};

    // The stun holds idle on track 0 whatever the kind, so every kind has it.
    static constexpr const char* IDLE = "idle";
    static constexpr const char* MOVE = "move";
    static constexpr const char* MOVE_FAST = "moveFast";
    static constexpr const char* AIM = "aim";
    static constexpr const char* SHOOT = "shoot";
    static constexpr const char* MELEE_ATTACK = "meleeAttack";
    static constexpr const char* THROW_GRENADE = "throwGrenade";
    static constexpr std::array<const char*, 2> DIE = {"die", "die2"};

    static constexpr const char* EVENT_SHOOT = "shoot";
    static constexpr const char* EVENT_MELEE_ATTACK = "melee_hit";
    static constexpr const char* EVENT_THROW_GRENADE = "throw_release";
};

// Foot soldiers: one rig. Guns follow GUN_BONE with +x from the grip to the
// muzzle; melee weapons follow KNIFE_BONE.
struct EnemySoldierNames : EnemyBodyNames {
    static constexpr const char* AIM_BONE = "aim";
    static constexpr const char* GUN_BONE = "gun";
    static constexpr const char* MUZZLE_BONE = "muzzle";
    static constexpr const char* KNIFE_BONE = "melee";
    static constexpr const char* HEAD_BONE = "head";
    // The free hand that throws; the grenade it holds is drawn on it.
    static constexpr const char* THROW_HAND_BONE = "handBack";
    static constexpr const char* SLOT_GRENADE_HELD = "grenadeHeld";
};

struct EnemyRifleNames : EnemySoldierNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_rifle";
    static constexpr std::array<const char*, 7> ANIMATIONS = {IDLE,  MOVE,   MOVE_FAST, AIM,
                                                              SHOOT, DIE[0], DIE[1]};
    static constexpr std::array<const char*, 4> BONES = {AIM_BONE, GUN_BONE, MUZZLE_BONE, HEAD_BONE};
    static constexpr std::array<EnemyMoment, 1> MOMENTS = {{{SHOOT, EVENT_SHOOT}}};
    static constexpr std::array<const char*, 4> WEAPON_SLOTS = {"gunBody", "gunBarrel", "gunStock", "gunMag"};
};

struct EnemyGeneralNames : EnemySoldierNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_general";
    static constexpr std::array<const char*, 8> ANIMATIONS = {IDLE,  MOVE,          MOVE_FAST, AIM,
                                                              SHOOT, THROW_GRENADE, DIE[0],    DIE[1]};
    static constexpr std::array<const char*, 5> BONES = {AIM_BONE, GUN_BONE, MUZZLE_BONE, HEAD_BONE,
                                                         THROW_HAND_BONE};
    static constexpr std::array<EnemyMoment, 2> MOMENTS = {
        {{SHOOT, EVENT_SHOOT}, {THROW_GRENADE, EVENT_THROW_GRENADE}}};
    static constexpr std::array<const char*, 2> WEAPON_SLOTS = {"gunBody", "gunGrip"};
};

struct EnemyGrenadeNames : EnemySoldierNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_grenade";
    // Its two stances: rifle up, grenade in hand.
    static constexpr const char* IDLE_GUN = "idleGun";
    static constexpr const char* IDLE_NADE = "idleNade";
    static constexpr std::array<const char*, 10> ANIMATIONS = {
        IDLE, IDLE_GUN, IDLE_NADE, MOVE, MOVE_FAST, AIM, SHOOT, THROW_GRENADE, DIE[0], DIE[1]};
    static constexpr std::array<const char*, 5> BONES = {AIM_BONE, GUN_BONE, MUZZLE_BONE, HEAD_BONE,
                                                         THROW_HAND_BONE};
    static constexpr std::array<EnemyMoment, 2> MOMENTS = {
        {{SHOOT, EVENT_SHOOT}, {THROW_GRENADE, EVENT_THROW_GRENADE}}};
    static constexpr std::array<const char*, 4> WEAPON_SLOTS = {"gunBody", "gunBarrel", "gunStock", "gunMag"};
};

struct EnemyKnifeNames : EnemySoldierNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_knife";
    // The map-2 skin carries a shield; its animations hold it up.
    static constexpr const char* IDLE_SHIELD = "idleShield";
    static constexpr const char* MELEE_ATTACK_SHIELD = "meleeAttackShield";
    static constexpr const char* WALK_SHIELD = "walkShield";
    static constexpr const char* RUN_SHIELD = "runShield";
    static constexpr std::array<const char*, 2> DIE_SHIELD = {"dieShield", "dieShield2"};
    static constexpr const char* JUMP_FORWARD = "jumpForward";
    static constexpr const char* SHIELD_BONE = "shield";
    static constexpr const char* SKIN_SHIELD = SKIN_MAP2;
    static constexpr std::array<const char*, 13> ANIMATIONS = {
        IDLE,          MOVE,          MOVE_FAST,           MELEE_ATTACK, DIE[0],
        DIE[1],        IDLE_SHIELD,   MELEE_ATTACK_SHIELD, WALK_SHIELD,  RUN_SHIELD,
        DIE_SHIELD[0], DIE_SHIELD[1], JUMP_FORWARD};
    static constexpr std::array<const char*, 4> BONES = {AIM_BONE, KNIFE_BONE, HEAD_BONE, SHIELD_BONE};
    static constexpr std::array<EnemyMoment, 2> MOMENTS = {
        {{MELEE_ATTACK, EVENT_MELEE_ATTACK}, {MELEE_ATTACK_SHIELD, EVENT_MELEE_ATTACK}}};
    static constexpr std::array<const char*, 3> WEAPON_SLOTS = {"knife", "knifeHilt", "knifeGuard"};
};

struct EnemySniperNames : EnemySoldierNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_sniper";
    // The laser sight's origin, on the scope.
    static constexpr const char* LASER_BONE = "laser";
    static constexpr std::array<const char*, 8> ANIMATIONS = {IDLE,  MOVE,         MOVE_FAST, AIM,
                                                              SHOOT, MELEE_ATTACK, DIE[0],    DIE[1]};
    static constexpr std::array<const char*, 6> BONES = {AIM_BONE,   GUN_BONE,   MUZZLE_BONE,
                                                         KNIFE_BONE, LASER_BONE, HEAD_BONE};
    static constexpr std::array<EnemyMoment, 2> MOMENTS = {
        {{SHOOT, EVENT_SHOOT}, {MELEE_ATTACK, EVENT_MELEE_ATTACK}}};
    static constexpr std::array<const char*, 8> WEAPON_SLOTS = {
        "gunBody", "gunBarrel", "gunBrake", "gunStock", "scope", "scopeLens", "scopeMount", "bipod"};
};

struct EnemyFireNames : EnemySoldierNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_fire";
    // The flame leaves the nozzle's tip.
    static constexpr const char* NOZZLE_BONE = MUZZLE_BONE;
    static constexpr std::array<const char*, 7> ANIMATIONS = {IDLE,  MOVE,   MOVE_FAST, AIM,
                                                              SHOOT, DIE[0], DIE[1]};
    static constexpr std::array<const char*, 4> BONES = {AIM_BONE, GUN_BONE, NOZZLE_BONE, HEAD_BONE};
    static constexpr std::array<EnemyMoment, 1> MOMENTS = {{{SHOOT, EVENT_SHOOT}}};
    static constexpr std::array<const char*, 3> WEAPON_SLOTS = {"nozzle", "nozzleTip", "nozzleGrip"};
};

struct EnemyParachutistNames : EnemySoldierNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_parachutist";
    static constexpr const char* PARACHUTE = "parachute";
    static constexpr const char* CANOPY_BONE = "canopy";
    static constexpr std::array<const char*, 8> ANIMATIONS = {IDLE,  MOVE,      MOVE_FAST, AIM,
                                                              SHOOT, PARACHUTE, DIE[0],    DIE[1]};
    static constexpr std::array<const char*, 5> BONES = {AIM_BONE, GUN_BONE, MUZZLE_BONE, HEAD_BONE,
                                                         CANOPY_BONE};
    static constexpr std::array<EnemyMoment, 1> MOMENTS = {{{SHOOT, EVENT_SHOOT}}};
    static constexpr std::array<const char*, 4> WEAPON_SLOTS = {"gunBody", "gunBarrel", "gunStock", "gunMag"};
};

struct EnemyMonkeyNames : EnemyBodyNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_monkey";
    static constexpr const char* IDLE_NORMAL = "idleNormal";
    static constexpr const char* IDLE_ROAR = "idleRoar";
    static constexpr const char* PUNCH = "punch";
    static constexpr const char* SMASH = "smash";
    static constexpr const char* EVENT_PUNCH = "punch";
    static constexpr const char* EVENT_SMASH = "smash";
    // The arm collider rides on the front fist.
    static constexpr const char* ARM_BONE = "fistFront";
    static constexpr const char* HEAD_BONE = "head";
    static constexpr std::array<const char*, 9> ANIMATIONS = {IDLE,  IDLE_NORMAL, IDLE_ROAR, MOVE,  MOVE_FAST,
                                                              PUNCH, SMASH,       DIE[0],    DIE[1]};
    static constexpr std::array<const char*, 2> BONES = {ARM_BONE, HEAD_BONE};
    static constexpr std::array<EnemyMoment, 2> MOMENTS = {{{PUNCH, EVENT_PUNCH}, {SMASH, EVENT_SMASH}}};
};

struct EnemySpiderNames : EnemyBodyNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_spider";
    // The spit leaves the mouth.
    static constexpr const char* MOUTH_BONE = "mouth";
    static constexpr const char* BODY_BONE = "body";
    static constexpr std::array<const char*, 6> ANIMATIONS = {IDLE, MOVE, MOVE_FAST, SHOOT, DIE[0], DIE[1]};
    static constexpr std::array<const char*, 2> BONES = {MOUTH_BONE, BODY_BONE};
    static constexpr std::array<EnemyMoment, 1> MOMENTS = {{{SHOOT, EVENT_SHOOT}}};
    static constexpr int LEG_COUNT = 8;
};

struct EnemyMarineNames : EnemySoldierNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_marine";
    static constexpr const char* JUMP_FORWARD = "jumpForward";
    // Bare hands: the strike is the front hand's.
    static constexpr const char* FIST_BONE = "handFront";
    static constexpr std::array<const char*, 7> ANIMATIONS = {JUMP_FORWARD, IDLE,   MOVE,  MOVE_FAST,
                                                              MELEE_ATTACK, DIE[0], DIE[1]};
    static constexpr std::array<const char*, 3> BONES = {AIM_BONE, FIST_BONE, HEAD_BONE};
    static constexpr std::array<EnemyMoment, 1> MOMENTS = {{{MELEE_ATTACK, EVENT_MELEE_ATTACK}}};
};

struct EnemyBazookaNames : EnemySoldierNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_bazooka";
    static constexpr std::array<const char*, 7> ANIMATIONS = {IDLE,  MOVE,   MOVE_FAST, AIM,
                                                              SHOOT, DIE[0], DIE[1]};
    static constexpr std::array<const char*, 4> BONES = {AIM_BONE, GUN_BONE, MUZZLE_BONE, HEAD_BONE};
    static constexpr std::array<EnemyMoment, 1> MOMENTS = {{{SHOOT, EVENT_SHOOT}}};
    static constexpr std::array<const char*, 6> WEAPON_SLOTS = {"tube",      "tubeBand", "tubeBell",
                                                                "rocketTip", "tubeGrip", "tubeSight"};
};

struct EnemyHelicopterNames : EnemyBodyNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_helicopter";
    static constexpr const char* ROTOR_BONE = "rotor";
    static constexpr const char* TAIL_ROTOR_BONE = "tailRotor";
    // The missiles leave the pod's mouth.
    static constexpr const char* MISSILE_BONE = "missile";
    static constexpr std::array<const char*, 4> ANIMATIONS = {IDLE, MOVE, SHOOT, DIE[0]};
    // A wreck has one way to go.
    static constexpr std::array<const char*, 1> DIE_ANIMATIONS = {DIE[0]};
    static constexpr std::array<const char*, 3> BONES = {ROTOR_BONE, TAIL_ROTOR_BONE, MISSILE_BONE};
    static constexpr std::array<EnemyMoment, 1> MOMENTS = {{{SHOOT, EVENT_SHOOT}}};
};

struct EnemyBomberNames : EnemyBodyNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_bomber";
    static constexpr const char* PROPELLER_BONE = "propeller";
    static constexpr const char* BOMB_BONE = "bomb";
    // The bomb leaves when the bay animation completes: no event.
    static constexpr std::array<const char*, 4> ANIMATIONS = {IDLE, MOVE, THROW_GRENADE, DIE[0]};
    // A wreck has one way to go.
    static constexpr std::array<const char*, 1> DIE_ANIMATIONS = {DIE[0]};
    static constexpr std::array<const char*, 2> BONES = {PROPELLER_BONE, BOMB_BONE};
};

// Both tanks: the cannon is the aim bone; the shell leaves at once, so the
// shoot event only marks the flash.
struct EnemyTankNames : EnemyBodyNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_tank";
    static constexpr const char* TURRET_BONE = "turret";
    static constexpr const char* AIM_BONE = "cannon";
    static constexpr const char* MUZZLE_BONE = "muzzle";
    static constexpr std::array<const char*, 6> ANIMATIONS = {IDLE, MOVE, MOVE_FAST, AIM, SHOOT, DIE[0]};
    // A wreck has one way to go.
    static constexpr std::array<const char*, 1> DIE_ANIMATIONS = {DIE[0]};
    static constexpr std::array<const char*, 3> BONES = {TURRET_BONE, AIM_BONE, MUZZLE_BONE};
    static constexpr std::array<EnemyMoment, 1> MOMENTS = {{{SHOOT, EVENT_SHOOT}}};
};

struct EnemyTankCannonNames : EnemyTankNames {
    static constexpr const char* SKELETON = "Skeletons/enemy_tank_cannon";
};

// What a kind's body is made of, for code that handles every kind alike.
struct EnemyBodyDescription {
    EnemyKind kind;
    const char* skeleton;
    std::span<const char* const> animations;
    std::span<const char* const> bones;
    std::span<const EnemyMoment> moments;
    std::span<const char* const> dieAnimations;
    std::span<const char* const> weaponSlots;  // empty: the kind draws no weapon
    const char* aimBone;                       // nullptr: the kind does not aim
    // The aim bone's +x turned by this points at the target: the cannon tank
    // lobs, so its barrel points 35° above the line to the target.
    float aimAngleOffset;
};
const EnemyBodyDescription& DescribeEnemyBody(EnemyKind kind);

// Where the named points sit, in the root's space while facing right.
struct EnemyBodyLayout {
    Vec2 bodyCenter;
    Vec2 aimPoint;  // where the player aims at it
    Vec2 showDamage;
    Vec2 healthBar;
    bool hasFeet;  // walks: probe points exist
    Vec2 frontCheck;
    Vec2 groundCheck;
    // Aiming at it holds the arms level: the rest aim.
    bool hasStraightAim;
    Vec2 straightAim;
    bool throws;
    Vec2 throwStart;      // the throwing hand at the release
    Vec2 throwDirection;  // launch direction of a grenade or a lobbed shell, facing right
    // Flying kinds: where bombs drop. Parachutists: the ground probe's end.
    bool hasBelowPoint;
    Vec2 belowPoint;
    // Cross-fade between body loops.
    float defaultMix;
};
const EnemyBodyLayout& EnemyLayout(EnemyKind kind);

// What the builder made; all of it is owned by the root's hierarchy. Points a
// kind does not use stay null.
struct EnemyBody {
    EnemyKind kind = EnemyKind::Rifle;
    GameObject* skeletonObject = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    SkeletonRenderer* renderer = nullptr;
    Transform* groupTransformPoints = nullptr;
    Transform* frontCheckPoint = nullptr;
    Transform* groundCheckPoint = nullptr;
    Transform* straightAimPoint = nullptr;
    Transform* throwStartPoint = nullptr;
    Transform* bodyCenterPoint = nullptr;
    Transform* aimPoint = nullptr;
    Transform* showDamagePoint = nullptr;
    // The health bar's anchor; the gorilla moves its bar between the left and
    // the right one by its facing (its head leans forward).
    Transform* healthBarPoint = nullptr;
    Transform* healthBarLeft = nullptr;
    Transform* healthBarRight = nullptr;
    // Ride on bones: a tank's and the fire soldier's muzzle, the helicopter's
    // missile pod, the spider's mouth (its aimPoint too), the gorilla's fist.
    Transform* firePoint = nullptr;
    Transform* muzzlePoint = nullptr;
    Transform* armPoint = nullptr;
    Transform* bombReleasePoint = nullptr;
    Transform* groundUnderCheckPoint = nullptr;
};

// The skeleton has every bone, animation and skin the kind names, and the
// events in their animations; the error names what is missing.
Status CheckEnemySkeleton(const SkeletonData& data, EnemyKind kind);

// Loads the kind's skeleton first (or the one at skeletonPath when given):
// when it cannot be read or lacks a name, the error names the file and the
// fault and nothing is added to the root. Otherwise adds the skeleton object
// (idle playing, facing right, the aim bone set) and the named points.
Result<EnemyBody> BuildEnemyBody(GameObject& root, EnemyKind kind, const std::string& skeletonPath = "");

// Shows or hides the weapon the skeleton draws (for kinds whose weapon object
// draws its own); false when the kind draws none.
bool SetDrawnWeaponVisible(SkeletonAnimation& skeleton, EnemyKind kind, bool visible);

}  // namespace zivad
