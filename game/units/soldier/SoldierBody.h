#pragma once
// The soldier's look: his skeleton (Skeletons/zivad_0) with its renderer, and
// the named points the soldier's code aims, throws, checks the ground and
// shows numbers from. One builder adds them all under the soldier's root.
//
//   auto body = BuildSoldierBody(root);
//   if (!body) { /* body.error() names the skeleton file and the fault */ }
//   zivad->skeletonAnimation = body->skeleton;
//   zivad->straightAimPoint = body->straightAimPoint;  // and the other points
//
// Layout (facing right, the root at his feet, +y up): the skeleton is about
// 1.6 units tall; its aim bone sits at the shoulder and turns the arms, the
// hands and the gun bone with it. The aim points live under
// groupTransformFlip, which the soldier turns 180° about the vertical axis to
// face left; the skeleton is not under it (it mirrors itself with SetFlipX).
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace zivad {

class SkeletonAnimation;
class SkeletonData;
class SkeletonRenderer;

// Every name the skeleton answers to. The soldier's fields default to these.
struct SoldierBodyNames {
    static constexpr const char* SKELETON = "Skeletons/zivad_0";

    // Body loops and actions.
    static constexpr const char* CROUCH = "crouch";
    static constexpr const char* MOVE = "move";
    static constexpr const char* JUMP = "jump";
    static constexpr const char* LOOK_DOWN = "lookDown";
    static constexpr const char* THROW_GRENADE = "throwGrenade";
    static constexpr const char* VICTORY = "victory";
    static constexpr const char* PARACHUTE = "parachute";
    static constexpr const char* FALL_BACKWARD = "fallBackward";
    static constexpr const char* IDLE = "idle";
    static constexpr const char* IDLE_RIFLE = "idleRifle";
    static constexpr const char* IDLE_PISTOL = "idlePistol";
    static constexpr const char* IDLE_IN_JET = "idleInJet";
    static constexpr const char* SHOOT = "shoot";
    static constexpr const char* SHOOT_RIFLE = "shootRifle";
    static constexpr const char* SHOOT_PISTOL = "shootPistol";
    static constexpr const char* AIM = "aim";
    static constexpr const char* AIM_RIFLE = "aimRifle";
    static constexpr const char* AIM_PISTOL = "aimPistol";
    // The strike of a melee weapon of no kind; each kind has its own below.
    static constexpr const char* MELEE_ATTACK = "meleeAttack";
    static constexpr const char* KNIFE = "knife";
    static constexpr const char* PAN = "pan";
    static constexpr const char* GUITAR = "guitar";
    static constexpr std::array<const char*, 2> DIE = {"die", "die2"};
    // The skill soldier's rage: its pose and its skins.
    static constexpr const char* RAGE = "rage";
    static constexpr const char* SKIN_DEFAULT = "default";
    static constexpr const char* SKIN_RAGE = "rage";

    // Bones. The gun and melee weapon objects follow theirs with +x from the
    // grip (handle) to the muzzle (tip); the swing effect follows WIND_BONE.
    static constexpr const char* AIM_BONE = "aim";
    static constexpr const char* GUN_BONE = "gun";
    static constexpr const char* MUZZLE_BONE = "muzzle";
    static constexpr const char* MELEE_BONE = "melee";
    static constexpr const char* WIND_BONE = "wind";
    static constexpr const char* HEAD_BONE = "head";
    // The free hand that throws (the grenade it holds is drawn on it).
    static constexpr const char* THROW_HAND_BONE = "handBack";

    static constexpr std::array<const char*, 7> BONES = {AIM_BONE,  GUN_BONE,  MUZZLE_BONE,    MELEE_BONE,
                                                         WIND_BONE, HEAD_BONE, THROW_HAND_BONE};

    // Events.
    static constexpr const char* EVENT_FOOTSTEP = "footstep";
    static constexpr const char* EVENT_MELEE_ATTACK = "melee_hit";
    static constexpr const char* EVENT_THROW_GRENADE = "throw_release";

    static constexpr std::array<const char*, 25> ANIMATIONS = {
        CROUCH,        MOVE,   JUMP,       LOOK_DOWN,   THROW_GRENADE, VICTORY, PARACHUTE,
        FALL_BACKWARD, IDLE,   IDLE_RIFLE, IDLE_PISTOL, IDLE_IN_JET,   SHOOT,   SHOOT_RIFLE,
        SHOOT_PISTOL,  AIM,    AIM_RIFLE,  AIM_PISTOL,  MELEE_ATTACK,  KNIFE,   PAN,
        GUITAR,        DIE[0], DIE[1],     RAGE};
};

// Where the named points sit, in the root's space while facing right.
struct SoldierBodyLayout {
    // The aim bone's place in the standing and the crouching pose.
    static constexpr Vec2 SHOULDER{0.f, 1.08f};
    static constexpr Vec2 CROUCH_SHOULDER{0.04f, 0.79f};
    // Aim targets: level, 45° up, straight up, straight down, level from the crouch.
    static constexpr Vec2 STRAIGHT_AIM{3.f, 1.08f};
    static constexpr Vec2 CROSS_AIM{2.f, 3.08f};
    static constexpr Vec2 UP_AIM{0.f, 3.58f};
    static constexpr Vec2 DOWN_AIM{0.15f, -1.42f};
    static constexpr Vec2 CROUCH_AIM{3.f, 0.79f};
    // Cross bursts fan out from here over 45° upward of the point's turn.
    static constexpr Vec2 SPAWN_CROSS_BULLET{0.35f, 1.43f};
    static constexpr float SPAWN_CROSS_BULLET_ROTATION = 45.f;
    // The throwing hand at the release moment.
    static constexpr Vec2 THROW_GRENADE{0.39f, 1.33f};
    // The feet are at the root; the ground test looks a little below them.
    static constexpr Vec2 GROUND_CHECK{0.f, -0.1f};
    static constexpr Vec2 BODY_CENTER{0.f, 0.72f};
    // Where enemies shoot at, standing and crouching.
    static constexpr Vec2 IDLE_AIM_POINT{0.f, 0.95f};
    static constexpr Vec2 CROUCH_AIM_POINT{0.f, 0.6f};
    static constexpr Vec2 SHOW_DAMAGE{0.f, 1.85f};
    // Guns and melee weapons draw above the body.
    static constexpr int SORTING_ORDER = 10;
    // Cross-fade between body loops.
    static constexpr float DEFAULT_MIX = 0.1f;
};

// What the builder made; all of it is owned by the root's hierarchy.
struct SoldierBody {
    GameObject* skeletonObject = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    SkeletonRenderer* renderer = nullptr;
    Transform* groupTransformFlip = nullptr;
    Transform* groupWeapon = nullptr;
    Transform* spawnCrossBulletPoint = nullptr;
    Transform* throwGrenadePoint = nullptr;
    Transform* groundCheck = nullptr;
    Transform* straightAimPoint = nullptr;
    Transform* crossAimPoint = nullptr;
    Transform* upAimPoint = nullptr;
    Transform* downAimPoint = nullptr;
    Transform* crouchAimPoint = nullptr;
    Transform* bodyCenterPoint = nullptr;
    Transform* aimPoint = nullptr;
    Transform* showDamagePoint = nullptr;
};

// The skeleton has every bone and animation named above, and the footstep,
// melee hit and release events in their animations; the error names what is
// missing.
Status CheckSoldierSkeleton(const SkeletonData& data);

// Loads the skeleton first: when it cannot be read, the error names the file
// and the fault and nothing is added to the root. Otherwise adds the skeleton
// object (idle playing, the aim bone set) and the named points.
Result<SoldierBody> BuildSoldierBody(GameObject& root,
                                     const std::string& skeletonPath = SoldierBodyNames::SKELETON);

}  // namespace zivad
