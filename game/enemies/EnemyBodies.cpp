/*
 * Turns an EnemyKind into a ready body. Parallel tables hold each kind's required names, point
 * positions and printable name, and IndexOf turns the kind into a row, so the rows must keep the
 * enum's order. BuildEnemyBody loads a skeleton, has CheckEnemySkeleton compare it with the
 * description, and only then creates objects under the root. Fixed points come from the layout,
 * while moving ones follow bones chosen by kind. A new kind needs a row in every table, and a case
 * in the builder's switches if it has special points.
 */
#include "game/enemies/EnemyBodies.h"

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/SkeletonRenderer.h"

namespace zivad {

namespace {

// Copies a names struct into a plain record that code can handle without knowing the type. The
// spans point at the structs' static arrays, so nothing is copied or owned.
template <typename N>
constexpr EnemyBodyDescription Describe(EnemyKind kind, const char* aimBone, float aimAngleOffset = 0.f) {
    EnemyBodyDescription d{kind,   N::SKELETON, N::ANIMATIONS, N::BONES,      {},
                           N::DIE, {},          aimBone,       aimAngleOffset};
    // The requires tests make these members optional: a struct without one compiles and keeps the
    // default set above, which is an empty span for moments and weapon slots.
    if constexpr (requires { N::MOMENTS; }) d.moments = N::MOMENTS;
    if constexpr (requires { N::WEAPON_SLOTS; }) d.weaponSlots = N::WEAPON_SLOTS;
    // Replaces the shared pair of death clips. The tank kinds, for example, require only "die", so
    // keeping the default would also list "die2", which their skeletons are not checked for.
    if constexpr (requires { N::DIE_ANIMATIONS; }) d.dieAnimations = N::DIE_ANIMATIONS;
    return d;
}

// In ENEMY_KINDS order.
const EnemyBodyDescription DESCRIPTIONS[] = {
    Describe<EnemyRifleNames>(EnemyKind::Rifle, EnemySoldierNames::AIM_BONE),
    Describe<EnemyGeneralNames>(EnemyKind::General, EnemySoldierNames::AIM_BONE),
    Describe<EnemyGrenadeNames>(EnemyKind::Grenade, EnemySoldierNames::AIM_BONE),
    Describe<EnemyKnifeNames>(EnemyKind::Knife, nullptr),
    Describe<EnemySniperNames>(EnemyKind::Sniper, EnemySoldierNames::AIM_BONE),
    Describe<EnemyFireNames>(EnemyKind::Fire, EnemySoldierNames::AIM_BONE),
    Describe<EnemyParachutistNames>(EnemyKind::Parachutist, EnemySoldierNames::AIM_BONE),
    Describe<EnemyMonkeyNames>(EnemyKind::Monkey, nullptr),
    Describe<EnemySpiderNames>(EnemyKind::Spider, nullptr),
    Describe<EnemyMarineNames>(EnemyKind::Marine, nullptr),
    Describe<EnemyBazookaNames>(EnemyKind::Bazooka, EnemySoldierNames::AIM_BONE),
    Describe<EnemyHelicopterNames>(EnemyKind::Helicopter, nullptr),
    Describe<EnemyBomberNames>(EnemyKind::Bomber, nullptr),
    Describe<EnemyTankNames>(EnemyKind::Tank, EnemyTankNames::AIM_BONE),
    Describe<EnemyTankCannonNames>(EnemyKind::TankCannon, EnemyTankNames::AIM_BONE, -35.f),
};
// Catches a missing or extra row, but not two swapped ones; the order has to be kept by hand.
static_assert(std::size(DESCRIPTIONS) == ENEMY_KINDS.size());

// Foot soldiers: shoulder at 1.21, head top near 1.65.
constexpr EnemyBodyLayout SOLDIER_LAYOUT{
    .bodyCenter = {0.f, 0.8f},
    .aimPoint = {0.f, 0.95f},
    .showDamage = {0.f, 1.95f},
    .healthBar = {0.f, 1.85f},
    .hasFeet = true,
    .frontCheck = {0.25f, 0.1f},
    .groundCheck = {0.4f, -0.15f},
    .hasStraightAim = true,
    .straightAim = {3.f, 1.21f},
    .throws = false,
    .throwStart = {},
    .throwDirection = {},
    .hasBelowPoint = false,
    .belowPoint = {},
    .defaultMix = 0.1f,
};

// For the general and the grenade soldier: the soldier's layout plus a release point, which makes
// the builder add throwStartPoint.
constexpr EnemyBodyLayout Thrower() {
    EnemyBodyLayout l = SOLDIER_LAYOUT;
    l.throws = true;
    // Above the shoulder, where the arm swings through at the release.
    l.throwStart = {0.38f, 1.46f};
    // 45° up. The length is about 1.41, so this gives a direction and not a unit vector.
    l.throwDirection = {1.f, 1.f};
    return l;
}

constexpr EnemyBodyLayout Parachutist() {
    EnemyBodyLayout l = SOLDIER_LAYOUT;
    // The point sits 0.1 under the feet and becomes groundUnderCheckPoint in the builder.
    l.hasBelowPoint = true;
    l.belowPoint = {0.f, -0.1f};
    return l;
}

// The probes reach further forward than a soldier's (0.55 against 0.25). There is no rest aim, as
// this kind has no aim bone.
constexpr EnemyBodyLayout MONKEY_LAYOUT{
    .bodyCenter = {0.1f, 0.85f},
    .aimPoint = {0.1f, 0.95f},
    .showDamage = {0.2f, 1.95f},
    // Over the head, which leans forward: the right anchor when facing right.
    .healthBar = {0.3f, 1.85f},
    .hasFeet = true,
    .frontCheck = {0.55f, 0.1f},
    .groundCheck = {0.75f, -0.15f},
    .hasStraightAim = false,
    .straightAim = {},
    .throws = false,
    .throwStart = {},
    .throwDirection = {},
    .hasBelowPoint = false,
    .belowPoint = {},
    .defaultMix = 0.15f,
};

// The aimPoint here is not what the builder places for this kind: it attaches that point to the
// mouth bone instead.
constexpr EnemyBodyLayout SPIDER_LAYOUT{
    .bodyCenter = {0.f, 0.55f},
    .aimPoint = {0.f, 0.55f},
    .showDamage = {0.f, 1.35f},
    .healthBar = {0.f, 1.25f},
    .hasFeet = true,
    .frontCheck = {0.75f, 0.1f},
    .groundCheck = {0.95f, -0.15f},
    .hasStraightAim = false,
    .straightAim = {},
    .throws = false,
    .throwStart = {},
    .throwDirection = {},
    .hasBelowPoint = false,
    .belowPoint = {},
    .defaultMix = 0.1f,
};

// Both probes lie well ahead of the root, the ground one 0.2 beyond the front one.
constexpr EnemyBodyLayout TANK_LAYOUT{
    .bodyCenter = {0.f, 0.6f},
    .aimPoint = {0.f, 0.65f},
    .showDamage = {0.f, 1.7f},
    .healthBar = {0.f, 1.6f},
    .hasFeet = true,
    .frontCheck = {1.35f, 0.1f},
    .groundCheck = {1.55f, -0.15f},
    .hasStraightAim = true,
    .straightAim = {4.f, 1.01f},
    .throws = false,
    .throwStart = {},
    .throwDirection = {},
    .hasBelowPoint = false,
    .belowPoint = {},
    .defaultMix = 0.2f,
};

// The throws flag stays false, so no throwStartPoint is made; only the launch direction is added.
// Its 35° (cosine 0.819, sine 0.574) matches the -35 aim offset in DESCRIPTIONS, so change the two
// together.
constexpr EnemyBodyLayout TankCannon() {
    EnemyBodyLayout l = TANK_LAYOUT;
    // The barrel's rest angle, 35° up.
    l.throwDirection = {0.819f, 0.574f};
    return l;
}

// Positions are measured from the middle of the body, hence the zero bodyCenter. Without feet, the
// builder leaves both probe points null.
constexpr EnemyBodyLayout HELICOPTER_LAYOUT{
    .bodyCenter = {0.f, 0.f},
    .aimPoint = {0.1f, 0.f},
    .showDamage = {0.f, 1.1f},
    .healthBar = {0.f, 1.f},
    .hasFeet = false,
    .frontCheck = {},
    .groundCheck = {},
    .hasStraightAim = false,
    .straightAim = {},
    .throws = false,
    .throwStart = {},
    .throwDirection = {},
    .hasBelowPoint = false,
    .belowPoint = {},
    .defaultMix = 0.2f,
};

constexpr EnemyBodyLayout Bomber() {
    EnemyBodyLayout l = HELICOPTER_LAYOUT;
    // Both anchors sit 0.15 lower than the helicopter's.
    l.showDamage = {0.f, 0.95f};
    l.healthBar = {0.f, 0.85f};
    // Under the bay doors.
    l.hasBelowPoint = true;
    l.belowPoint = {0.05f, -0.45f};
    return l;
}

// Same row order as DESCRIPTIONS: rows 1 and 2 are the throwers, row 14 is the cannon tank.
const EnemyBodyLayout LAYOUTS[] = {
    SOLDIER_LAYOUT, Thrower(),         Thrower(),     SOLDIER_LAYOUT, SOLDIER_LAYOUT,
    SOLDIER_LAYOUT, Parachutist(),     MONKEY_LAYOUT, SPIDER_LAYOUT,  SOLDIER_LAYOUT,
    SOLDIER_LAYOUT, HELICOPTER_LAYOUT, Bomber(),      TANK_LAYOUT,    TankCannon(),
};
static_assert(std::size(LAYOUTS) == ENEMY_KINDS.size());

const char* const KIND_NAMES[] = {"rifle",   "general",     "grenade", "knife",  "sniper",
                                  "fire",    "parachutist", "monkey",  "spider", "marine",
                                  "bazooka", "helicopter",  "bomber",  "tank",   "tank_cannon"};
static_assert(std::size(KIND_NAMES) == ENEMY_KINDS.size());

// A negative kind is caught too: -1 becomes a huge size_t, so the one upper-bound test covers both
// ends.
size_t IndexOf(EnemyKind kind) {
    const auto i = static_cast<size_t>(kind);
    // An out-of-range value (a cast from bad data) falls back to the rifle
    // rather than reading past the tables.
    return i < ENEMY_KINDS.size() ? i : 0;
}

// The position is local to the parent, so a point under groupTransformPoints turns with it and one
// under the root does not.
Transform* Point(const char* name, Transform& parent, Vec2 at) {
    GameObject* point = GameObject::Create(name, &parent);
    point->transform().SetLocalPosition(at);
    return &point->transform();
}

// A point that rides on a bone (position, rotation and mirroring).
Transform* BonePoint(const char* name, Transform& parent, SkeletonAnimation* skeleton, const char* bone) {
    GameObject* point = GameObject::Create(name, &parent);
    point->AddComponent<BoneFollower>()->SetBone(skeleton, bone);
    return &point->transform();
}

}  // namespace

const char* EnemyKindName(EnemyKind kind) {
    return KIND_NAMES[IndexOf(kind)];
}

const EnemyBodyDescription& DescribeEnemyBody(EnemyKind kind) {
    return DESCRIPTIONS[IndexOf(kind)];
}

const EnemyBodyLayout& EnemyLayout(EnemyKind kind) {
    return LAYOUTS[IndexOf(kind)];
}

// Stops at the first thing missing, so a skeleton with several gaps reports them one at a time.
Status CheckEnemySkeleton(const SkeletonData& data, EnemyKind kind) {
    const EnemyBodyDescription& d = DescribeEnemyBody(kind);
    for (const char* bone : d.bones)
        if (data.FindBone(bone) < 0) return MakeError(std::string("no bone '") + bone + "'");
    // Tested apart from the bones list, so a kind is covered even if its BONES leaves the aim bone
    // out.
    if (d.aimBone && data.FindBone(d.aimBone) < 0)
        return MakeError(std::string("no aim bone '") + d.aimBone + "'");
    // Must run before the moments loop below, which uses the animation it finds without a null
    // test. Any animation named in MOMENTS therefore has to be listed in ANIMATIONS as well.
    for (const char* name : d.animations)
        if (!data.FindAnimation(name)) return MakeError(std::string("no animation '") + name + "'");
    // Every kind needs all four skins, even if a level uses just one.
    for (const char* skin : EnemyBodyNames::SKINS)
        if (data.FindSkin(skin) < 0) return MakeError(std::string("no skin '") + skin + "'");
    for (const char* slot : d.weaponSlots)
        if (data.FindSlot(slot) < 0) return MakeError(std::string("no weapon slot '") + slot + "'");
    for (const EnemyMoment& m : d.moments) {
        const Animation* animation = data.FindAnimation(m.animation);
        // One matching event in time is enough. In a clip of length 0.6, an event at 0.55 passes
        // and one at 0.6 is rejected.
        bool found = false;
        // Strictly before the end: an event on the last instant would come
        // with the complete that ends the attack.
        for (const AnimationEvent& e : animation->events)
            found = found || (e.name == m.event && e.time < animation->duration);
        if (!found)
            return MakeError(std::string("animation '") + m.animation + "' has no event '" + m.event + "'");
    }
    return Ok{};
}

// Works in two stages: everything that can return an error comes first, then the objects are
// created. Keep new checks above the first GameObject::Create, or a failed build would leave
// pieces under the root.
Result<EnemyBody> BuildEnemyBody(GameObject& root, EnemyKind kind, const std::string& skeletonPath) {
    const EnemyBodyDescription& d = DescribeEnemyBody(kind);
    const EnemyBodyLayout& l = EnemyLayout(kind);
    const std::string path = skeletonPath.empty() ? std::string(d.skeleton) : skeletonPath;
    // Load and check before adding anything, so a broken file leaves the root as it was.
    auto data = SkeletonData::LoadCached(path);
    if (!data) return MakeError(data.error());
    if (Status fits = CheckEnemySkeleton(**data, kind); !fits)
        return MakeError("skeleton '" + path + "': " + fits.error());

    Transform& base = root.transform();
    EnemyBody body;
    body.kind = kind;
    body.skeletonObject = GameObject::Create("Skeleton", &base);
    body.skeleton = body.skeletonObject->AddComponent<SkeletonAnimation>(*data);
    body.skeleton->SetDefaultMix(l.defaultMix);
    // The offset is zero except for the cannon tank: with its target 10° up, -35 puts the barrel
    // at 45°.
    if (d.aimBone) body.skeleton->SetAimBone(d.aimBone, d.aimAngleOffset);
    // Never shown in the bind pose, even before the kind's code runs.
    body.skeleton->SetAnimation(0, EnemyBodyNames::IDLE, true);
    body.renderer = body.skeletonObject->AddComponent<SkeletonRenderer>();

    body.groupTransformPoints = &GameObject::Create("groupTransformPoints", &base)->transform();
    Transform& group = *body.groupTransformPoints;
    if (l.hasFeet) {
        body.frontCheckPoint = Point("frontCheckPoint", group, l.frontCheck);
        body.groundCheckPoint = Point("groundCheckPoint", group, l.groundCheck);
    }
    if (l.hasStraightAim) body.straightAimPoint = Point("straightAimPoint", group, l.straightAim);
    if (l.throws) body.throwStartPoint = Point("throwStartPoint", group, l.throwStart);

    // These hang from the root and not the group, so they stay put when the group turns to face
    // left.
    body.bodyCenterPoint = Point("bodyCenterPoint", base, l.bodyCenter);
    body.showDamagePoint = Point("showDamagePoint", base, l.showDamage);
    body.healthBarPoint = Point("healthBarPoint", base, l.healthBar);

    switch (kind) {
        case EnemyKind::Spider:
            // The spit leaves from the aim point: on the mouth, wherever the shot throws the head.
            body.aimPoint = BonePoint("aimPoint", base, body.skeleton, EnemySpiderNames::MOUTH_BONE);
            break;
        default:
            body.aimPoint = Point("aimPoint", base, l.aimPoint);
            break;
    }
    switch (kind) {
        case EnemyKind::Fire:
            body.firePoint = BonePoint("firePoint", base, body.skeleton, EnemyFireNames::NOZZLE_BONE);
            break;
        case EnemyKind::Tank:
        case EnemyKind::TankCannon:
            body.firePoint = BonePoint("firePoint", base, body.skeleton, EnemyTankNames::MUZZLE_BONE);
            // A second object on the same bone, so firePoint and muzzlePoint are separate
            // transforms here.
            body.muzzlePoint = BonePoint("muzzlePoint", base, body.skeleton, EnemyTankNames::MUZZLE_BONE);
            break;
        case EnemyKind::Helicopter:
            body.firePoint =
                BonePoint("missileReleasePoint", base, body.skeleton, EnemyHelicopterNames::MISSILE_BONE);
            // One shared transform, unlike the tanks: moving either pointer's target moves both.
            body.muzzlePoint = body.firePoint;
            break;
        case EnemyKind::Monkey:
            body.armPoint = BonePoint("armPoint", base, body.skeleton, EnemyMonkeyNames::ARM_BONE);
            // The right anchor is healthBarPoint itself; the left one mirrors its x, from 0.3 to
            // -0.3.
            body.healthBarRight = body.healthBarPoint;
            body.healthBarLeft = Point("healthBarLeft", base, {-l.healthBar.x, l.healthBar.y});
            break;
        case EnemyKind::Bomber:
            // Chosen by kind, not by hasBelowPoint: setting that flag in another layout creates no
            // point without a case here.
            body.bombReleasePoint = Point("bombReleasePoint", base, l.belowPoint);
            break;
        case EnemyKind::Parachutist:
            body.groundUnderCheckPoint = Point("groundUnderCheckPoint", base, l.belowPoint);
            break;
        // The other kinds keep these pointers null, so code shared between kinds must test them
        // before use.
        default:
            break;
    }
    return body;
}

// Drives each slot together with its outline slot. For the rifle, showing puts the attachment
// "gunBody" on both "gunBody" and "gunBodyLine"; hiding passes an empty name to both.
bool SetDrawnWeaponVisible(SkeletonAnimation& skeleton, EnemyKind kind, bool visible) {
    const EnemyBodyDescription& d = DescribeEnemyBody(kind);
    // Lets the caller tell a kind without a drawn weapon, such as the marine, from one that was
    // switched.
    if (d.weaponSlots.empty()) return false;
    for (const char* slot : d.weaponSlots) {
        const std::string name(slot);
        // The outline behind a part shares its attachment's name.
        skeleton.SetAttachment(name, visible ? name : "");
        skeleton.SetAttachment(name + "Line", visible ? name : "");
    }
    return true;
}

}  // namespace zivad
