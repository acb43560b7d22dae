/*
 * Assembles the soldier's visible body under a given root, after checking that the skeleton has
 * the names the code relies on. BuildSoldierBody loads the data, runs CheckSoldierSkeleton and
 * only then creates objects, so a failure of either step returns before the root changes. The
 * SoldierBody it returns holds plain pointers into that hierarchy. Points under groupTransformFlip
 * turn with the facing; those directly under the root do not.
 */
#include "game/units/soldier/SoldierBody.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/SkeletonRenderer.h"

namespace zivad {

namespace {

// Position and rotation are local to parent, so the choice of parent decides whether the point
// turns with the flip group.
Transform* Point(const char* name, Transform& parent, Vec2 at, float rotation = 0.f) {
    GameObject* point = GameObject::Create(name, &parent);
    point->transform().SetLocalPosition(at);
    point->transform().SetLocalRotation(rotation);
    return &point->transform();
}

}  // namespace

// Stops at the first missing name, so the error reports one fault at a time.
Status CheckSoldierSkeleton(const SkeletonData& data) {
    using N = SoldierBodyNames;
    for (const char* bone : N::BONES)
        if (data.FindBone(bone) < 0) return MakeError(std::string("no bone '") + bone + "'");
    for (const char* name : N::ANIMATIONS)
        if (!data.FindAnimation(name)) return MakeError(std::string("no animation '") + name + "'");
    // The four melee strikes share one event name, and each must carry it in its own animation.
    const struct {
        const char* animation;
        const char* event;
    } moments[] = {{N::MOVE, N::EVENT_FOOTSTEP},
                   {N::THROW_GRENADE, N::EVENT_THROW_GRENADE},
                   {N::MELEE_ATTACK, N::EVENT_MELEE_ATTACK},
                   {N::KNIFE, N::EVENT_MELEE_ATTACK},
                   {N::PAN, N::EVENT_MELEE_ATTACK},
                   {N::GUITAR, N::EVENT_MELEE_ATTACK}};
    for (const auto& m : moments) {
        // Not null here: each animation in moments is also in N::ANIMATIONS, which the loop above
        // has checked. Keep that true when adding a row.
        const Animation* animation = data.FindAnimation(m.animation);
        bool found = false;
        for (const AnimationEvent& e : animation->events) found = found || e.name == m.event;
        // Without it the soldier would never land the hit or let go of the grenade.
        if (!found)
            return MakeError(std::string("animation '") + m.animation + "' has no event '" + m.event + "'");
    }
    return Ok{};
}

Result<SoldierBody> BuildSoldierBody(GameObject& root, const std::string& skeletonPath) {
    using N = SoldierBodyNames;
    using L = SoldierBodyLayout;
    // Load before adding anything, so a broken file leaves the root as it was.
    auto data = SkeletonData::LoadCached(skeletonPath);
    if (!data) return MakeError(data.error());
    // The check's error names only the missing part, so the path is added here.
    if (Status fits = CheckSoldierSkeleton(**data); !fits)
        return MakeError("skeleton '" + skeletonPath + "': " + fits.error());

    Transform& base = root.transform();
    SoldierBody body;
    // Not under groupTransformFlip: the skeleton mirrors itself (SetFlipX).
    body.skeletonObject = GameObject::Create("Skeleton", &base);
    body.skeleton = body.skeletonObject->AddComponent<SkeletonAnimation>(*data);
    body.skeleton->SetDefaultMix(L::DEFAULT_MIX);
    body.skeleton->SetAimBone(N::AIM_BONE);
    // Never shown in the bind pose, even before the soldier's code runs.
    body.skeleton->SetAnimation(0, N::IDLE, true);
    body.renderer = body.skeletonObject->AddComponent<SkeletonRenderer>();
    body.renderer->SetSortingOrder(L::SORTING_ORDER);

    // No offset is set on this group, so the layout's root-space coordinates also hold for its
    // children while it is unturned.
    body.groupTransformFlip = &GameObject::Create("groupTransformFlip", &base)->transform();
    Transform& flip = *body.groupTransformFlip;
    body.straightAimPoint = Point("straightAimPoint", flip, L::STRAIGHT_AIM);
    body.crossAimPoint = Point("crossAimPoint", flip, L::CROSS_AIM);
    body.upAimPoint = Point("upAimPoint", flip, L::UP_AIM);
    body.downAimPoint = Point("downAimPoint", flip, L::DOWN_AIM);
    body.crouchAimPoint = Point("crouchAimPoint", flip, L::CROUCH_AIM);
    // The only point built with a rotation, because a burst needs a direction as well as a place.
    body.spawnCrossBulletPoint =
        Point("spawnCrossBulletPoint", flip, L::SPAWN_CROSS_BULLET, L::SPAWN_CROSS_BULLET_ROTATION);
    body.throwGrenadePoint = Point("throwGrenadePoint", flip, L::THROW_GRENADE);

    // Weapons follow bones; their parent only keeps them together.
    body.groupWeapon = &GameObject::Create("groupWeapon", &base)->transform();
    // The four points from here on have x = 0, so facing left would not move them and they need no
    // flip parent.
    body.groundCheck = Point("groundCheck", base, L::GROUND_CHECK);
    body.bodyCenterPoint = Point("bodyCenterPoint", base, L::BODY_CENTER);
    // Starts at the standing height of 0.95; the crouching place, CROUCH_AIM_POINT at 0.6, is not
    // applied here.
    body.aimPoint = Point("aimPoint", base, L::IDLE_AIM_POINT);
    body.showDamagePoint = Point("showDamagePoint", base, L::SHOW_DAMAGE);
    return body;
}

}  // namespace zivad
