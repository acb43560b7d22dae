// The soldier's skeleton and body: it loads with every name the soldier uses
// and refuses one that lacks them; its poses have the right size; its events
// fall where the soldier needs them (a foot down, the weapon in front, the
// grenade leaving the hand at the throw point); the aim bone turns the gun
// onto each aim point facing either way; shots kick the held gun; the built
// body draws. Last, a real window draws every pose on the three grounds.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "game/units/soldier/SoldierBody.h"
#include "support/TempDir.h"
#include "support/WindowTestSupport.h"


namespace zivad::test {
namespace {

using N = SoldierBodyNames;
using L = SoldierBodyLayout;

// In degrees from -180 to 180, measured counterclockwise from the positive x axis. A direction to
// the left can come out as 180 or -180, so results are compared through AngleBetween and not
// subtracted.
float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x) * RAD2DEG;
}
// Takes the shorter way round the circle, without a sign: 179 and -179 are 2 degrees apart, not
// 358. Angles beyond a half turn work as well, so 270 and -90 count as equal, which the
// left-facing downward aim relies on.
float AngleBetween(float a, float b) {
    return std::fabs(Mathf::DeltaAngle(a, b));
}

// Returns null after recording a failure, so each caller asserts on the pointer before using it.
// EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
// function that returns one.
std::shared_ptr<const SkeletonData> LoadSoldier() {
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    auto loaded = SkeletonData::LoadCached(N::SKELETON);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return loaded.ok() ? *loaded : nullptr;
}

// ---- the content on its own ----

TEST(SoldierSkeleton, HasEveryNameWithASensibleLength) {
    auto data = LoadSoldier();
    ASSERT_TRUE(data);
    Status fits = CheckSoldierSkeleton(*data);
    EXPECT_TRUE(fits.ok()) << fits.error();
    // Lengths the soldier's timing depends on: a shot fades out 0.1 s in, a
    // throw plays at 1.5x and blocks firing, a death ends in the revive offer.
    const struct {
        const char* name;
        float shortest, longest;
    } lengths[] = {
        {N::IDLE, 0.6f, 3.f},           {N::IDLE_RIFLE, 0.6f, 3.f},    {N::IDLE_PISTOL, 0.6f, 3.f},
        {N::IDLE_IN_JET, 0.5f, 3.f},    {N::MOVE, 0.3f, 1.2f},         {N::JUMP, 0.2f, 1.5f},
        {N::CROUCH, 0.05f, 0.4f},       {N::LOOK_DOWN, 0.05f, 1.f},    {N::AIM, 0.05f, 1.f},
        {N::AIM_RIFLE, 0.05f, 1.f},     {N::AIM_PISTOL, 0.05f, 1.f},   {N::SHOOT, 0.1f, 0.4f},
        {N::SHOOT_RIFLE, 0.1f, 0.4f},   {N::SHOOT_PISTOL, 0.1f, 0.4f}, {N::THROW_GRENADE, 0.5f, 1.5f},
        {N::MELEE_ATTACK, 0.25f, 1.f},  {N::KNIFE, 0.25f, 1.f},        {N::PAN, 0.25f, 1.f},
        {N::GUITAR, 0.25f, 1.f},        {N::VICTORY, 0.5f, 3.f},       {N::PARACHUTE, 0.5f, 3.f},
        {N::FALL_BACKWARD, 0.3f, 1.5f}, {N::DIE[0], 0.5f, 2.f},        {N::DIE[1], 0.5f, 2.f},
        {N::RAGE, 0.3f, 1.5f},
    };
    // Ties the table to the list of names: an animation added to ANIMATIONS fails here until it
    // gets a range of its own.
    ASSERT_EQ(std::size(lengths), N::ANIMATIONS.size()) << "every animation has its range here";
    for (const auto& l : lengths) {
        const Animation* a = data->FindAnimation(l.name);
        // Stops the test before the null pointer would be read below.
        ASSERT_NE(a, nullptr) << l.name;
        EXPECT_GE(a->duration, l.shortest) << l.name;
        EXPECT_LE(a->duration, l.longest) << l.name;
        EXPECT_FALSE(a->bones.empty()) << l.name << " moves nothing";
    }
    EXPECT_GE(data->FindSkin(N::SKIN_RAGE), 0);
}

TEST(SoldierSkeleton, EventsFallStrictlyInsideTheirAnimations) {
    auto data = LoadSoldier();
    ASSERT_TRUE(data);
    const struct {
        const char* animation;
        const char* event;
        // The exact number wanted, not a minimum. A second hit event in one swing would let a
        // single attack strike twice.
        int count;
    } moments[] = {
        {N::MOVE, N::EVENT_FOOTSTEP, 2},       {N::THROW_GRENADE, N::EVENT_THROW_GRENADE, 1},
        {N::KNIFE, N::EVENT_MELEE_ATTACK, 1},  {N::PAN, N::EVENT_MELEE_ATTACK, 1},
        {N::GUITAR, N::EVENT_MELEE_ATTACK, 1}, {N::MELEE_ATTACK, N::EVENT_MELEE_ATTACK, 1},
    };
    for (const auto& m : moments) {
        const Animation* a = data->FindAnimation(m.animation);
        ASSERT_NE(a, nullptr) << m.animation;
        std::vector<float> times;
        for (const AnimationEvent& e : a->events)
            if (e.name == m.event) times.push_back(e.time);
        // Checked before the times, because an empty list would pass the loop below without
        // testing anything.
        ASSERT_EQ(static_cast<int>(times.size()), m.count) << m.animation;
        for (float t : times) {
            // A hit or a release at 0 would come before any wind-up; one at the
            // very end would come with the complete that ends the action.
            if (m.event != N::EVENT_FOOTSTEP) {
                // A hit or a release has to wait for more than a tenth of the clip: in one of 0.5
                // s it must come after 0.05 s. Footsteps are let off, since a running loop may
                // begin with a foot on the ground.
                EXPECT_GT(t, 0.1f * a->duration) << m.animation;
            }
            EXPECT_GE(t, 0.f) << m.animation;
            // Strictly before the end, for footsteps as well.
            EXPECT_LT(t, a->duration) << m.animation;
        }
    }
}

TEST(SoldierSkeleton, CheckNamesWhatASkeletonLacks) {
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    auto json = Resources::LoadJson(N::SKELETON);
    ASSERT_TRUE(json.ok()) << json.error();
    const struct {
        const char* what;
        std::function<void(Json&)> breakIt;
        // A part of the error text that must appear. It names the missing piece, so changing the
        // wording in CheckSoldierSkeleton means changing it here.
        const char* message;
    } cases[] = {
        {"a bone renamed",
         [](Json& j) {
             for (Json& b : j["bones"])
                 if (b["name"] == N::WIND_BONE) b["name"] = "gust";
         },
         "no bone 'wind'"},
        {"an animation gone", [](Json& j) { j["animations"].erase(N::PARACHUTE); },
         "no animation 'parachute'"},
        {"a hit event gone", [](Json& j) { j["animations"][N::PAN].erase("events"); },
         "animation 'pan' has no event 'melee_hit'"},
    };
    for (const auto& c : cases) {
        // Every case damages its own copy; otherwise the renamed bone of the first case would
        // still be reported in the later ones.
        Json copy = *json;
        c.breakIt(copy);
        auto parsed = SkeletonData::Parse(copy, c.what);
        // The damaged data must still parse. It remains a well-formed skeleton, and it is the
        // soldier's own check that has to refuse it.
        ASSERT_TRUE(parsed.ok()) << c.what << ": " << parsed.error();
        Status fits = CheckSoldierSkeleton(**parsed);
        // Must stop here when the check passes, since the next line reads an error that exists
        // only on failure.
        ASSERT_FALSE(fits.ok()) << c.what;
        EXPECT_NE(fits.error().find(c.message), std::string::npos) << c.what << ": " << fits.error();
    }
}

// ---- the body in a running engine ----

class SoldierBodyTest : public ::testing::Test {
protected:
    // Prepares what every body test shares: the assets for the skeleton, a renderer that needs no
    // window, and the system that advances animations when the engine steps. The tests then build
    // a body, set its tracks and aim, step the engine with Run, and read bones or drawn shapes.
    SoldierBodyTest() {
        Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
        render = RenderSystem::InstallHeadless(engine);
        engine.AddSystem(std::make_unique<AnimationSystem>(), 500);
    }

    // Makes a root with a body and turns it to one side. On failure it records the error and
    // returns an empty SoldierBody, so callers check skeleton for null before going on.
    SoldierBody Build(Vec2 at = {}, bool facingRight = true) {
        GameObject* root = GameObject::Create("Zivad");
        root->transform().SetPosition(at);
        auto built = BuildSoldierBody(*root);
        EXPECT_TRUE(built.ok()) << built.error();
        if (!built.ok()) return {};
        // What the soldier does to face a side.
        built->skeleton->SetFlipX(!facingRight);
        // The skeleton mirrors itself, while the points turn with their group. Both must change
        // together, or a left-facing soldier would aim at points behind his back.
        built->groupTransformFlip->SetLocalYaw(facingRight ? 0.f : 180.f);
        return *built;
    }
    // Steps until the summed time reaches the wanted seconds, so the last step may run slightly
    // past it. With the default step, Run(1.f / 60.f) is exactly one frame. Tests that need the
    // pose close to an event's time pass a smaller step.
    void Run(float seconds, float step = 1.f / 60.f) {
        for (float t = 0.f; t < seconds; t += step) engine.Step(step);
    }
    // The drawn body's box, relative to the root.
    static Rect Extent(SkeletonAnimation& skeleton) {
        std::vector<PosedAttachment> posed;
        skeleton.GetPosedAttachments(posed);
        const Vec2 origin = skeleton.transform().position();
        // Starts inside out, so the first vertex sets all four sides. If nothing is drawn the box
        // keeps a huge negative width, so a result is meaningful only for a visible body.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const PosedAttachment& p : posed)
            for (int i = 0; i < p.vertexCount; ++i) {
                const Vec2 v = p.vertices[i] - origin;
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x),
                y1 = std::max(y1, v.y);
            }
        // The y is the bottom edge, so the top of the body is y + height, as the pose test uses
        // it.
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // A position in the world, so it can be compared directly with a point's transform. For a body
    // built at the origin, y is also the height above the ground.
    Vec2 Bone(const SoldierBody& body, const char* name) {
        return body.skeleton->BoneWorldPosition(body.skeleton->FindBone(name));
    }

    Engine engine{EngineConfig{}};
    RenderSystem* render = nullptr;
};

TEST_F(SoldierBodyTest, BuildsTheSkeletonAndEveryPointUnderTheRoot) {
    GameObject* root = GameObject::Create("Zivad");
    // Away from the origin, so that a mix-up of local and world positions shows up as an error of
    // 5 or 2 units.
    root->transform().SetPosition({5.f, 2.f});
    auto built = BuildSoldierBody(*root);
    ASSERT_TRUE(built.ok()) << built.error();
    const SoldierBody& body = *built;
    ASSERT_NE(body.skeleton, nullptr);
    EXPECT_EQ(body.skeleton->CurrentAnimationName(0), N::IDLE);
    EXPECT_EQ(body.skeleton->aimBone(), body.skeleton->FindBone(N::AIM_BONE));
    EXPECT_EQ(body.renderer->gameObject(), body.skeleton->gameObject());
    EXPECT_EQ(root->GetComponentInChildren<SkeletonAnimation>(), body.skeleton);
    // Only the aim, burst and throw points turn with the facing.
    const struct {
        Transform* point;
        const char* name;
        Transform* parent;
        // The offset from the root while facing right. The flip group adds nothing of its own in
        // that state, so one formula holds for both kinds of parent.
        Vec2 at;
    } points[] = {
        {body.straightAimPoint, "straightAimPoint", body.groupTransformFlip, L::STRAIGHT_AIM},
        {body.crossAimPoint, "crossAimPoint", body.groupTransformFlip, L::CROSS_AIM},
        {body.upAimPoint, "upAimPoint", body.groupTransformFlip, L::UP_AIM},
        {body.downAimPoint, "downAimPoint", body.groupTransformFlip, L::DOWN_AIM},
        {body.crouchAimPoint, "crouchAimPoint", body.groupTransformFlip, L::CROUCH_AIM},
        {body.spawnCrossBulletPoint, "spawnCrossBulletPoint", body.groupTransformFlip, L::SPAWN_CROSS_BULLET},
        {body.throwGrenadePoint, "throwGrenadePoint", body.groupTransformFlip, L::THROW_GRENADE},
        {body.groundCheck, "groundCheck", &root->transform(), L::GROUND_CHECK},
        {body.bodyCenterPoint, "bodyCenterPoint", &root->transform(), L::BODY_CENTER},
        {body.aimPoint, "aimPoint", &root->transform(), L::IDLE_AIM_POINT},
        {body.showDamagePoint, "showDamagePoint", &root->transform(), L::SHOW_DAMAGE},
    };
    for (const auto& p : points) {
        ASSERT_NE(p.point, nullptr) << p.name;
        EXPECT_EQ(p.point->gameObject()->name(), p.name);
        EXPECT_EQ(p.point->parent(), p.parent) << p.name;
        const Vec2 world = p.point->position();
        EXPECT_NEAR(world.x, 5.f + p.at.x, 1e-4f) << p.name;
        EXPECT_NEAR(world.y, 2.f + p.at.y, 1e-4f) << p.name;
    }
    EXPECT_EQ(body.groupTransformFlip->parent(), &root->transform());
    EXPECT_EQ(body.groupWeapon->parent(), &root->transform());
    // Build flips the skeleton by its own FlipX. Under this group it would be turned a second time
    // and face the old way again.
    EXPECT_FALSE(body.skeleton->transform().IsChildOf(body.groupTransformFlip)) << "it would mirror twice";
    EXPECT_NEAR(body.spawnCrossBulletPoint->rotation(), L::SPAWN_CROSS_BULLET_ROTATION, 1e-4f);

    // Facing left mirrors the turning points about the root.
    body.groupTransformFlip->SetLocalYaw(180.f);
    // The half turn changes the sign of the x offset, so a point at 5 + x moves to 5 - x. The body
    // centre hangs on the root and keeps its side.
    EXPECT_NEAR(body.straightAimPoint->position().x, 5.f - L::STRAIGHT_AIM.x, 1e-4f);
    EXPECT_NEAR(body.bodyCenterPoint->position().x, 5.f + L::BODY_CENTER.x, 1e-4f);
}

TEST_F(SoldierBodyTest, AnUnreadableSkeletonAddsNothing) {
    GameObject* root = GameObject::Create("Zivad");
    auto built = BuildSoldierBody(*root, "Skeletons/no_such_soldier");
    ASSERT_FALSE(built.ok());
    EXPECT_NE(built.error().find("no_such_soldier"), std::string::npos) << built.error();
    // The skeleton has to be loaded before any child is made. A caller can then report the error
    // without clearing away half a body.
    EXPECT_EQ(root->transform().childCount(), 0);
}

TEST_F(SoldierBodyTest, PosesHaveTheSizeOfTheSoldier) {
    // The standing collider reaches 1.175, the crouching one 0.7: the head
    // stands above both, but the crouch must be clearly lower.
    const struct {
        const char* animation;
        // Limits for the highest drawn vertex above the root, in world units. Both death poses
        // must end below 0.6, which means lying down, while the crouch may reach 1.3 and the
        // standing idle needs at least 1.5.
        float topLow, topHigh;
    } poses[] = {
        {N::IDLE, 1.5f, 1.7f},         {N::MOVE, 1.4f, 1.7f},  {N::CROUCH, 1.f, 1.3f},
        {N::DIE[0], 0.f, 0.6f},        {N::DIE[1], 0.f, 0.6f}, {N::FALL_BACKWARD, 0.f, 1.2f},
        {N::IDLE_IN_JET, 0.9f, 1.45f},
    };
    for (const auto& p : poses) {
        // A new body for each pose, so no track or blend left by the last one can change the
        // measurement.
        SoldierBody body = Build();
        ASSERT_NE(body.skeleton, nullptr);
        body.skeleton->SetAnimation(0, p.animation, false);
        // Runs 0.2 s past the end of a clip that does not loop, so the box is measured on the pose
        // it holds at the end. For the deaths and the fall that is the body at rest.
        Run(body.skeleton->GetCurrent(0).duration() + 0.2f);
        const Rect box = Extent(*body.skeleton);
        EXPECT_GE(box.y + box.height, p.topLow) << p.animation;
        EXPECT_LE(box.y + box.height, p.topHigh) << p.animation;
        // Works in both directions: feet floating more than 0.05 above the ground fail, and so
        // does a body sunk deeper than that.
        EXPECT_NEAR(box.y, 0.f, 0.05f) << p.animation << ": on the ground, not in it";
        EXPECT_LT(box.width, 1.7f) << p.animation;
        GameObject::Destroy(body.skeleton->transform().root()->gameObject());
        Run(1.f / 60.f);
    }
}

TEST_F(SoldierBodyTest, TheAimBoneTurnsTheGunOntoEachAimPoint) {
    const struct {
        const char* what;
        const char* body;  // track 0
        const char* pose;  // track 2
        // A pointer to the member and not to the point, because the bodies do not exist yet when
        // the table is made. It is resolved against each new body below.
        Transform* SoldierBody::*point;
        float angle;  // facing right
    } cases[] = {
        {"straight", N::IDLE, N::AIM, &SoldierBody::straightAimPoint, 0.f},
        {"straight, rifle", N::IDLE_RIFLE, N::AIM_RIFLE, &SoldierBody::straightAimPoint, 0.f},
        {"straight, pistol", N::IDLE_PISTOL, N::AIM_PISTOL, &SoldierBody::straightAimPoint, 0.f},
        {"running", N::MOVE, N::AIM, &SoldierBody::straightAimPoint, 0.f},
        {"cross", N::IDLE, N::AIM, &SoldierBody::crossAimPoint, 45.f},
        {"up", N::IDLE, N::AIM, &SoldierBody::upAimPoint, 90.f},
        {"down in the air", N::JUMP, N::LOOK_DOWN, &SoldierBody::downAimPoint, -90.f},
        {"crouching", N::CROUCH, N::AIM, &SoldierBody::crouchAimPoint, 0.f},
    };
    for (bool right : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (right ? ", facing right" : ", facing left"));
            SoldierBody body = Build({1.f, 0.5f}, right);
            ASSERT_NE(body.skeleton, nullptr);
            body.skeleton->SetAnimation(0, c.body, true);
            body.skeleton->SetAnimation(2, c.pose, true);
            // Read after Build has turned the soldier, so that facing left gives the mirrored
            // point.
            const Vec2 target = (body.*c.point)->position();
            body.skeleton->SetAimTarget(target);
            // Long enough for the poses to blend in and for the aim to settle before the gun is
            // measured.
            Run(0.4f);
            BoneWorldPose gun;
            ASSERT_TRUE(body.skeleton->GetBoneWorldPose(N::GUN_BONE, gun));
            // Mirroring left and right turns an angle a into 180 - a: the cross aim at 45 becomes
            // 135, and straight down at -90 becomes 270, the same direction as before.
            const float wanted = right ? c.angle : 180.f - c.angle;
            // The level points are at shoulder height, so a level aim keeps
            // the gun level; and the gun lies on the aim line, so it points
            // at the target itself, not beside it.
            EXPECT_LT(AngleBetween(AngleOf(gun.right), wanted), 2.f) << AngleOf(gun.right);
            // The first check fixes the direction of the barrel, this one the line from the gun's
            // own position to the target. A gun held too high could pass the first and still shoot
            // past the point.
            EXPECT_LT(AngleBetween(AngleOf(gun.right), AngleOf(target - gun.position)), 2.f);
            GameObject::Destroy(body.skeleton->transform().root()->gameObject());
            Run(1.f / 60.f);
        }
    }
}

TEST_F(SoldierBodyTest, ShotsKickTheHeldGunBack) {
    // The aim pose holds the arms on track 2; the kick must still show.
    for (const char* shot : {N::SHOOT, N::SHOOT_RIFLE, N::SHOOT_PISTOL}) {
        SoldierBody body = Build();
        ASSERT_NE(body.skeleton, nullptr);
        body.skeleton->ClearTrack(0);  // no breathing: only the shot moves the gun
        body.skeleton->SetAnimation(2, N::AIM, true);
        // The aim must be in place before the rest position is taken, or the arms moving to the
        // target would count as part of the kick.
        body.skeleton->SetAimTarget(body.straightAimPoint->position());
        // Lets the aim pose finish blending, so the muzzle stands still when its rest position is
        // read.
        Run(0.3f);
        const Vec2 rest = Bone(body, N::MUZZLE_BONE);
        // Without a mix time the kick acts at full strength at once. A blend would leave only a
        // fraction of it visible one frame later.
        body.skeleton->SetAnimation(1, shot, false).SetMixDuration(0.f);
        Run(1.f / 60.f);
        const Vec2 kicked = Bone(body, N::MUZZLE_BONE);
        // He faces right, so back means a smaller x. The 0.015 asks for a movement that can be
        // seen, not for rounding noise.
        EXPECT_LT(kicked.x, rest.x - 0.015f) << shot << ": back";
        EXPECT_GT(kicked.y, rest.y) << shot << ": and up";
        // The length test allows a shot at most 0.4 s, so by now it is over and must have let go
        // of the arms on track 1.
        Run(0.4f);
        EXPECT_NEAR((Bone(body, N::MUZZLE_BONE) - rest).Length(), 0.f, 0.005f) << shot << ": and home again";
        GameObject::Destroy(body.skeleton->transform().root()->gameObject());
        Run(1.f / 60.f);
    }
}

TEST_F(SoldierBodyTest, FootstepsComeWithAFootOnTheGround) {
    SoldierBody body = Build();
    ASSERT_NE(body.skeleton, nullptr);
    // No blend from idle, so the very first footsteps are already measured on the true running
    // pose.
    body.skeleton->SetAnimation(0, N::MOVE, true).SetMixDuration(0.f);
    std::vector<float> lowestFoot;
    body.skeleton->onEvent.Connect(nullptr, [&](TrackEntry, const AnimationEvent& e) {
        if (e.name != N::EVENT_FOOTSTEP) return;
        // Read inside the handler, at the moment of the event. The lower foot is taken because
        // either one may be the foot that lands.
        lowestFoot.push_back(std::min(Bone(body, "footFront").y, Bone(body, "footBack").y));
    });
    // Steps four times finer than a normal frame, so the pose seen by the handler lies close to
    // the event's exact time.
    Run(1.3f, 1.f / 240.f);
    // The loop has two footsteps, so four of them show that they fire again when it repeats. This
    // also keeps the check below from passing on an empty list.
    ASSERT_GE(lowestFoot.size(), 4u);
    // Measured at the foot bones, which may stand a little above the sole, hence a small allowance
    // and not zero.
    for (float y : lowestFoot) EXPECT_LT(y, 0.07f);
}

TEST_F(SoldierBodyTest, TheGrenadeLeavesTheHandAtTheThrowPoint) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        SoldierBody body = Build({-2.f, 0.f}, right);
        ASSERT_NE(body.skeleton, nullptr);
        // As the soldier throws: over the body loop, faster, aim still level.
        body.skeleton->SetAimTarget(body.straightAimPoint->position());
        // Plays on track 1 above the idle that BuildSoldierBody started on track 0.
        body.skeleton->SetAnimation(1, N::THROW_GRENADE, false).SetTimeScale(1.5f);
        const int grenadeSlot = body.skeleton->skeletonData()->FindSlot("grenade");
        ASSERT_GE(grenadeSlot, 0);
        bool released = false, heldBefore = false;
        // Filled by the handler at the release itself. Read after the loop, the hand would already
        // have followed through.
        Vec2 hand;
        body.skeleton->onEvent.Connect(nullptr, [&](TrackEntry, const AnimationEvent& e) {
            if (e.name != N::EVENT_THROW_GRENADE) return;
            released = true;
            hand = Bone(body, N::THROW_HAND_BONE);
        });
        // The limit is 1 s of time. A throw may last at most 1.5 s by the length test, and at 1.5
        // times the speed that is just 1 s, so the release has to come within it.
        for (int i = 0; i < 240 && !released; ++i) {
            engine.Step(1.f / 240.f);
            // A slot without an attachment gives a negative index. One frame with the grenade in
            // the hand is enough, since it may appear only after the throw has begun.
            heldBefore = heldBefore || body.skeleton->skeleton()->CurrentAttachment(grenadeSlot) >= 0;
        }
        ASSERT_TRUE(released);
        EXPECT_TRUE(heldBefore) << "the grenade shows in the hand during the wind-up";
        // The hand drawn by the animation and the point where the soldier launches the grenade are
        // set separately. More than 0.12 between them would show as a jump at the release.
        EXPECT_LT((hand - body.throwGrenadePoint->position()).Length(), 0.12f);
        // A short moment later, as the slot may be emptied slightly after the event and not in the
        // same frame.
        Run(0.05f);
        EXPECT_LT(body.skeleton->skeleton()->CurrentAttachment(grenadeSlot), 0) << "and is gone once thrown";
        GameObject::Destroy(body.skeleton->transform().root()->gameObject());
        Run(1.f / 60.f);
    }
}

TEST_F(SoldierBodyTest, MeleeSwingsLandInFront) {
    for (const char* swing : {N::KNIFE, N::PAN, N::GUITAR, N::MELEE_ATTACK}) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(std::string(swing) + (right ? ", facing right" : ", facing left"));
            SoldierBody body = Build({0.f, 0.f}, right);
            ASSERT_NE(body.skeleton, nullptr);
            body.skeleton->SetAimTarget(body.straightAimPoint->position());
            body.skeleton->SetAnimation(1, swing, false);
            std::vector<Vec2> path;
            // Both this and path follow the bone MELEE_BONE, so the distances below compare the
            // same point of the weapon over time.
            Vec2 atHit;
            bool hit = false;
            body.skeleton->onEvent.Connect(nullptr, [&](TrackEntry, const AnimationEvent& e) {
                if (e.name != N::EVENT_MELEE_ATTACK) return;
                hit = true;
                atHit = Bone(body, N::MELEE_BONE);
            });
            // Up to 1 s, the longest swing the length test allows. It stops at the hit, so path
            // holds only the way towards it.
            for (int i = 0; i < 120 && !hit; ++i) {
                engine.Step(1.f / 120.f);
                path.push_back(Bone(body, N::MELEE_BONE));
            }
            ASSERT_TRUE(hit);
            // Changes the sign for the left side, so that forward is positive either way. This
            // works because the root stands at x = 0.
            const float forward = right ? atHit.x : -atHit.x;
            EXPECT_GT(forward, 0.2f) << "the hit lands in front of him";
            // Together with the next line this keeps the hit between knee and head height of a
            // soldier about 1.6 tall.
            EXPECT_GT(atHit.y, 0.5f);
            EXPECT_LT(atHit.y, 1.8f);
            // A real wind-up: the weapon came from well away from where it hits.
            float farthest = 0.f;
            for (Vec2 p : path) farthest = std::max(farthest, (p - atHit).Length());
            EXPECT_GT(farthest, 0.3f);
            GameObject::Destroy(body.skeleton->transform().root()->gameObject());
            Run(1.f / 60.f);
        }
    }
}

TEST_F(SoldierBodyTest, AHeadlessFrameDrawsTheWholeBody) {
    // Set up before the body is built, so that warnings from loading and building count too, not
    // just those from drawing.
    WarningCapture warnings;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_TAG);
    cam->AddComponent<Camera>();
    // Raised by 1 to look at the middle of the body, which stands on y = 0. No part of it may fall
    // outside the view, as the culled count below requires.
    cam->transform().SetPosition({0.f, 1.f});
    SoldierBody body = Build();
    ASSERT_NE(body.skeleton, nullptr);
    body.skeleton->SetAimTarget(body.straightAimPoint->position());
    Run(3.f / 60.f);
    std::vector<PosedAttachment> posed;
    body.skeleton->GetPosedAttachments(posed);
    // Keeps the next comparison meaningful: zero shapes and zero draw calls would also be equal.
    EXPECT_GT(posed.size(), 30u);
    const RenderStats& stats = render->renderer().stats();
    EXPECT_EQ(stats.drawCalls, static_cast<int>(posed.size())) << "one shape for each visible slot";
    EXPECT_EQ(stats.culled, 0);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
}

// ---- a real window: every pose on the three grounds ----

TEST(SoldierSheet, AWindowShowsEveryPoseOnEachGround) {
    // Declared before the engine and so destroyed after it, which keeps it in force while the
    // window and renderer shut down.
    [[maybe_unused]] IgnoreDriverLeaks ignoreDriverLeaks;
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    Engine engine{EngineConfig{}};
    auto opened = InstallTestWindow(engine);
    // A machine that cannot open a window skips this test instead of failing it. The headless
    // tests above still cover the body there.
    if (!opened) GTEST_SKIP() << opened.error();
    const WindowedApp app = *opened;
    engine.AddSystem(std::make_unique<AnimationSystem>(), 500);

    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag(Camera::MAIN_TAG);
    auto* cam = camObject->AddComponent<Camera>();
    // Half the height of the view, so 7.2 units are visible, which is exactly three rows of 2.4.
    cam->SetOrthographicSize(3.6f);
    cam->backgroundColor = Color::RGBA8(20, 20, 24);

    const struct {
        const char* name;
        Color sky, ground;
    } grounds[] = {
        {"desert", Color::RGBA8(236, 196, 132), Color::RGBA8(196, 150, 84)},
        {"lab", Color::RGBA8(120, 136, 150), Color::RGBA8(70, 78, 88)},
        {"jungle", Color::RGBA8(58, 112, 58), Color::RGBA8(44, 72, 34)},
    };
    const struct {
        const char* label;
        const char* animation;
        // The death asks for 1.5 s, late in the clip or past its end, so that he is seen lying
        // down. The shot is caught after 0.02 s, while the gun still kicks.
        float at;  // seconds into it
        int track;
        bool aims;
    } poses[] = {
        {"idle", N::IDLE, 0.3f, 0, true},
        {"move", N::MOVE, 0.2f, 0, true},
        {"shoot", N::SHOOT, 0.02f, 1, true},
        {"crouch", N::CROUCH, 0.3f, 0, true},
        {"throw", N::THROW_GRENADE, 0.3f, 1, false},
        {"die", N::DIE[0], 1.5f, 0, false},
    };
    // Six columns share a width of 12.8, about 2.13 each.
    const float cellWidth = 12.8f / 6.f, rowHeight = 2.4f;
    std::vector<SkeletonAnimation*> skeletons;
    for (int row = 0; row < 3; ++row) {
        // The height on which the feet stand. For the top row this is 3.6 - 2.4 + 0.35 = 1.55,
        // which leaves a strip of 0.35 below it for the ground; the next rows lie 2.4 lower each.
        const float baseY = 3.6f - rowHeight * static_cast<float>(row + 1) + 0.35f;
        GameObject* sky = GameObject::Create("Sky");
        auto* skySprite = sky->AddComponent<SpriteRenderer>();
        skySprite->size = {12.8f, rowHeight};
        skySprite->color = grounds[row].sky;
        skySprite->SetSortingOrder(-10);
        // The sky covers its whole row, from 1.2 to 3.6 in the top one. The ground strip overlaps
        // its lowest 0.35 and is seen only because it has the higher sorting order.
        sky->transform().SetPosition({0.f, baseY - 0.35f + rowHeight / 2.f});
        GameObject* ground = GameObject::Create("Ground");
        auto* groundSprite = ground->AddComponent<SpriteRenderer>();
        groundSprite->size = {12.8f, 0.35f};
        groundSprite->color = grounds[row].ground;
        groundSprite->SetSortingOrder(-9);
        ground->transform().SetPosition({0.f, baseY - 0.175f});
        for (int column = 0; column < 6; ++column) {
            const auto& pose = poses[column];
            GameObject* root = GameObject::Create(pose.label);
            // At 0.45 of the cell and not in its middle, so there is more room on the right, where
            // the soldier points his gun.
            root->transform().SetPosition({-6.4f + cellWidth * (static_cast<float>(column) + 0.45f), baseY});
            auto built = BuildSoldierBody(*root);
            ASSERT_TRUE(built.ok()) << built.error();
            SkeletonAnimation* skeleton = built->skeleton;
            // A stand-in rifle on the gun bone, grip at its origin.
            GameObject* gun = GameObject::Create("Gun", built->groupWeapon);
            auto* gunSprite = gun->AddComponent<SpriteRenderer>();
            gunSprite->size = {0.62f, 0.1f};
            gunSprite->pivot = {0.15f, 0.5f};
            gunSprite->color = Color::RGBA8(34, 34, 38);
            // One above the body, or the arms and chest would cover the rifle.
            gunSprite->SetSortingOrder(L::SORTING_ORDER + 1);
            // The gun belongs to groupWeapon and not to the skeleton, so this follower is what
            // carries it along with the hand.
            gun->AddComponent<BoneFollower>()->SetBone(skeleton, N::GUN_BONE);
            if (pose.aims) {
                skeleton->SetAnimation(2, N::AIM, true);
                skeleton->SetAimTarget(built->straightAimPoint->position());
            }
            // Clips for track 1 are laid over the idle already playing on track 0. Neither branch
            // blends, since the picture is frozen at once and would show a pose halfway between
            // two clips.
            if (pose.track == 1)
                skeleton->SetAnimation(1, pose.animation, false).SetMixDuration(0.f);
            else
                skeleton->SetAnimation(0, pose.animation, pose.animation == std::string(N::MOVE))
                    .SetMixDuration(0.f);
            // Replaces the straight target set above, which lies at standing height and would make
            // a crouching soldier aim upwards.
            if (pose.animation == std::string(N::CROUCH))
                skeleton->SetAimTarget(built->crouchAimPoint->position());
            // Moves the clip to the wanted moment first and stops its time afterwards. The engine
            // steps below then draw the pose without moving it on.
            skeleton->Tick(pose.at);
            skeleton->SetTimeScale(0.f);
            // Filled row by row with six in each, which is how the failure message at the end gets
            // the row from i / 6.
            skeletons.push_back(skeleton);
            if (row == 0) {
                GameObject* label = GameObject::Create("Label", &root->transform());
                label->transform().SetLocalPosition({0.f, 1.9f});
                auto* text = label->AddComponent<TextMesh>();
                text->SetText(pose.label);
                text->size = 0.3f;
                text->color = Color::RGBA8(20, 20, 20);
            }
        }
    }
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);

    // When this variable is set, the picture is written to that path for someone to look at;
    // otherwise it goes into the test's temporary directory.
    const char* wanted = std::getenv("ZIVAD_SOLDIER_SHEET");
    TempDir dir;
    const std::string path = wanted ? std::string(wanted) : (dir.path() / "soldier_sheet.png").string();
    std::string error;
    ASSERT_TRUE(SaveScreenshot(path, &error)) << error;
    Image frame;
    // The frame is read a second time into memory, because the checks below need its pixels and
    // not the file.
    ASSERT_TRUE(app.renderSystem->renderer().CaptureFrame(frame, &error)) << error;

    // Each soldier shows his helmet where his pose puts his head.
    const Rgba8 helmet{109, 124, 59, 255};
    for (size_t i = 0; i < skeletons.size(); ++i) {
        BoneWorldPose head;
        ASSERT_TRUE(skeletons[i]->GetBoneWorldPose(N::HEAD_BONE, head));
        // The helmet's crown, 0.3 above the head bone in the head's own frame.
        const Vec2 up = head.mirrored ? Vec2{head.right.y, -head.right.x} : Vec2{-head.right.y, head.right.x};
        const Vec2 px = cam->WorldToScreenPoint(head.position + up * 0.3f);
        bool found = false;
        // Searches a square of 17 by 17 pixels, so that smooth edges or a small offset of the
        // crown do not decide the result. One matching pixel ends both loops.
        for (int dy = -8; dy <= 8 && !found; ++dy)
            for (int dx = -8; dx <= 8 && !found; ++dx) {
                const int x = static_cast<int>(px.x) + dx, y = static_cast<int>(px.y) + dy;
                // Near the border of the picture part of the square can lie outside it, and
                // reading there would leave the buffer.
                if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
                // Rows are stored one after another with four bytes for each pixel, so the byte
                // offset is (y * width + x) * 4.
                const uint8_t* q = &frame.rgba[static_cast<size_t>((y * frame.width + x) * 4)];
                // Alpha is set to 255 on both sides, so only the colour is compared. The tolerance
                // of 16 leaves room for blending and rounding by the graphics driver.
                found = Near(Rgba8{q[0], q[1], q[2], 255}, helmet, 16);
            }
        EXPECT_TRUE(found) << skeletons[i]->gameObject()->transform().root()->gameObject()->name()
                           << " in row " << i / 6;
    }
}

}  // namespace
}  // namespace zivad::test
