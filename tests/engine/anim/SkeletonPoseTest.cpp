// Bones in the world: mirroring, aim, followers, and what is handed to drawing.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"

namespace zivad {
namespace {

// An arm at (1, 0) turned 30 degrees, a hand 2 along it.
const char* ARM_SKELETON = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 30, "length": 2},
            {"name": "hand", "parent": "arm", "x": 2}],
  "animations": {
    "r90": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 60}]}}},
    "sweep": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}
  }
})";

// Compares each component with a tolerance, since the expected points come out of sines, cosines
// and normalised vectors. The label is printed on failure because gtest reports the location
// inside this helper, which is the same for every caller.
void ExpectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// With nothing mirrored the unit's origin lands at (12, 1) in the world, its arm bone at (13, 1)
// and its hand at about (14.73, 2). The expected numbers in the tests below build on these
// positions, so moving the group, the unit or a bone means working them out again.
class PoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<AnimationSystem>());
        parent = GameObject::Create("group");
        parent->transform().SetLocalPosition({10, 0});
        object = GameObject::Create("unit", &parent->transform());
        object->transform().SetLocalPosition({2, 1});
        anim = object->AddComponent<SkeletonAnimation>(test::SkeletonFromJson(ARM_SKELETON));
    }
    Engine engine{EngineConfig{}};
    GameObject* parent = nullptr;
    GameObject* object = nullptr;
    SkeletonAnimation* anim = nullptr;
};

// Two independent ways to mirror a skeleton: a half turn of yaw on the group above it, or a flip
// of the skeleton itself. Together they cancel out in direction but not in position, so all four
// combinations are tested.
struct MirrorCase {
    bool parentMirrored;
    bool flipX;
};

class BoneWorldPoseTest : public PoseTest, public ::testing::WithParamInterface<MirrorCase> {};

// The order of the steps matters, because the flip acts about the unit's origin and the yaw about
// the group's. With the flip alone the hand's x goes 2.73, -2.73, -0.73, 9.27; with the yaw alone
// it goes 2.73, 4.73, -4.73, 5.27; with both it ends at 10.73.
TEST_P(BoneWorldPoseTest, ComposesWithTheObjectMirroringIncluded) {
    const MirrorCase& c = GetParam();
    parent->transform().SetLocalYaw(c.parentMirrored ? 180.f : 0.f);
    anim->SetFlipX(c.flipX);
    engine.Step(1.0 / 60);
    // Worked by hand: the hand sits at (1 + 2 cos 30, 2 sin 30) in the
    // skeleton; each mirror negates x on its way out.
    Vec2 q{1.f + 2.f * std::cos(30 * DEG2RAD), 1.f};
    if (c.flipX) q.x = -q.x;
    q += Vec2{2, 1};
    if (c.parentMirrored) q.x = -q.x;
    q += Vec2{10, 0};
    // Two mirrors make none, so the pose counts as mirrored when exactly one of them is on.
    const bool mirrored = c.flipX != c.parentMirrored;
    BoneWorldPose hand;
    ASSERT_TRUE(anim->GetBoneWorldPose("hand", hand));
    ExpectNear(hand.position, q, "position");
    EXPECT_EQ(hand.mirrored, mirrored);
    EXPECT_NEAR(hand.rotation, 30.f, 1e-3f) << "read in the bone's own frame, like Transform::rotation()";
    // Unlike the rotation above, this is the direction as seen in the world: mirroring a 30 degree
    // arm in x makes it point at 180 - 30 = 150 degrees.
    ExpectNear(hand.right, Vec2::FromAngle(mirrored ? 150.f : 30.f), "on-screen direction");
    // A bone name the skeleton lacks gives false.
    EXPECT_FALSE(anim->GetBoneWorldPose("elbow", hand));
}

INSTANTIATE_TEST_SUITE_P(Mirrors, BoneWorldPoseTest,
                         ::testing::Values(MirrorCase{false, false}, MirrorCase{true, false},
                                           MirrorCase{false, true}, MirrorCase{true, true}));

struct AimCase {
    bool mirrored;
    bool flipX;
    const char* animation;  // what the arm plays under the aim
    Vec2 target;
};

class AimTest : public PoseTest, public ::testing::WithParamInterface<AimCase> {};

// The expected direction is measured from the arm bone's own world position, not from the unit's
// origin. In the first case the arm sits at (13, 1) and the target at (20, 8), so it must point at
// 45 degrees with the hand at about (14.41, 2.41).
TEST_P(AimTest, TheAimBonePointsAtTheTargetAfterTheAnimation) {
    const AimCase& c = GetParam();
    parent->transform().SetLocalYaw(c.mirrored ? 180.f : 0.f);
    anim->SetFlipX(c.flipX);
    if (*c.animation) anim->SetAnimation(0, c.animation, true);
    ASSERT_TRUE(anim->SetAimBone("arm"));
    anim->SetAimTarget(c.target);
    engine.Step(1.0 / 60);
    // In the sweep case the animated angle differs between the two steps, so the aim has to be
    // applied again on top of each new animated pose. An aim worked out once and then kept as a
    // correction would drift off the target here.
    engine.Step(0.25);  // the animation moves on; the aim holds
    BoneWorldPose arm, hand;
    ASSERT_TRUE(anim->GetBoneWorldPose("arm", arm));
    ASSERT_TRUE(anim->GetBoneWorldPose("hand", hand));
    const Vec2 toTarget = (c.target - arm.position).Normalized();
    ExpectNear(arm.right, toTarget, "the arm points at the target");
    // The hand is the arm's child, 2 along it. It lands here only if the children's world poses
    // are worked out after the aim has turned their parent.
    ExpectNear(hand.position, arm.position + toTarget * 2.f, "the hand goes with it");
}

INSTANTIATE_TEST_SUITE_P(Targets, AimTest,
                         ::testing::Values(AimCase{false, false, "", {20, 8}},
                                           AimCase{true, false, "", {0, 3}},
                                           AimCase{false, true, "sweep", {9, -4}},
                                           AimCase{true, true, "r90", {16, 9}}));

// Walks one aim through full weight, half weight and none while the animation keeps the arm at 30
// + 60 = 90 degrees. A step follows each change, because the pose is read from what the last step
// worked out.
TEST_F(PoseTest, AimWeightOffsetAndClearing) {
    anim->SetAnimation(0, "r90", true);  // the arm at 90 degrees
    ASSERT_TRUE(anim->SetAimBone("arm", 10.f));
    const Vec2 origin = Vec2{13, 1};  // where the arm sits in the world
    // The target lies 5 to the right of the arm, at 0 degrees, so the wanted bone angle is simply
    // the offset taken away: 0 - 10 = -10.
    anim->SetAimTarget(origin + Vec2::FromAngle(0.f) * 5.f);
    engine.Step(1.0 / 60);
    BoneWorldPose arm;
    anim->GetBoneWorldPose("arm", arm);
    EXPECT_NEAR(arm.rotation, -10.f, 1e-3f)
        << "turned 10 degrees less, so the barrel at +10 points on target";
    // The weight blends from the animated angle towards the aimed one: 90 + 0.5 * (-10 - 90) = 40.
    anim->SetAimWeight(0.5f);
    engine.Step(1.0 / 60);
    anim->GetBoneWorldPose("arm", arm);
    EXPECT_NEAR(arm.rotation, 40.f, 1e-3f) << "halfway between 90 and -10";
    // With the target gone the animated 90 degrees come back whole, even though the weight is
    // still 0.5.
    anim->ClearAimTarget();
    engine.Step(1.0 / 60);
    anim->GetBoneWorldPose("arm", arm);
    EXPECT_NEAR(arm.rotation, 90.f, 1e-3f);
    EXPECT_FALSE(anim->SetAimBone("elbow"));
}

TEST_F(PoseTest, ABoneFollowerTakesPositionRotationAndFlipButNotScale) {
    parent->transform().SetLocalYaw(180.f);
    // The scale of 2 spreads the bones out and so moves the hand, but the gun must take only the
    // new position and not the size.
    object->transform().SetLocalScale({2, 2});
    anim->SetAnimation(0, "sweep", true);
    // A follower under a turned, mirrored parent of its own.
    GameObject* holder = GameObject::Create("holder");
    holder->transform().SetLocalPosition({-3, 4});
    holder->transform().SetLocalRotation(25.f);
    holder->transform().SetLocalYaw(180.f);
    // The gun's parent is moved, turned and mirrored, so the follower has to turn the bone's world
    // pose into the holder's local space. Writing world values straight into the local fields
    // would fail each check in the loop that follows.
    GameObject* gun = GameObject::Create("gun", &holder->transform());
    auto* follower = gun->AddComponent<BoneFollower>();
    ASSERT_TRUE(follower->SetBone(anim, "hand"));
    // The sweep turns the arm between frames, and both poses are read after the same step. A
    // follower that ran before the skeleton was posed would trail by a frame and miss.
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step(0.25);
        BoneWorldPose hand;
        anim->GetBoneWorldPose("hand", hand);
        ExpectNear(gun->transform().position(), hand.position, "position");
        ExpectNear(gun->transform().right(), hand.right, "direction");
        EXPECT_EQ(gun->transform().mirrored(), hand.mirrored);
        ExpectNear(gun->transform().lossyScale(), {1, 1}, "keeps its own size");
    }
    // Switched off, it stays where it was.
    const Vec2 before = gun->transform().position();
    // The sweep goes on during this step, so the hand moves away while the gun has to stay.
    follower->SetEnabled(false);
    engine.Step(0.25);
    ExpectNear(gun->transform().position(), before, "a disabled follower stays");
    // Only the parts asked for.
    follower->SetEnabled(true);
    follower->followRotation = false;
    follower->followFlip = false;
    // These local values differ from what the hand's pose would give, so they survive the step
    // only if the follower leaves rotation and yaw alone when told to.
    gun->transform().SetLocalRotation(5.f);
    gun->transform().SetLocalYaw(0.f);
    engine.Step(0.25);
    EXPECT_NEAR(gun->transform().localRotation(), 5.f, 1e-4f);
    EXPECT_FLOAT_EQ(gun->transform().localYaw(), 0.f);
    EXPECT_FALSE(follower->SetBone(anim, "elbow"));
    // A failed SetBone also lets go of the skeleton that was followed before; it does not carry on
    // with the old bone.
    EXPECT_EQ(follower->skeleton(), nullptr);
}

TEST_F(PoseTest, AFollowerOfADestroyedSkeletonStaysPut) {
    GameObject* gun = GameObject::Create("gun");
    auto* follower = gun->AddComponent<BoneFollower>();
    ASSERT_TRUE(follower->SetBone(anim, "hand"));
    const Vec2 at = gun->transform().position();
    // The unit is a child of this group, so its skeleton goes with it while the gun, which has no
    // parent, lives on. The follower must notice this itself and report null instead of a stale
    // pointer.
    GameObject::Destroy(parent);
    engine.Step(0.25);
    engine.Step(0.25);
    ExpectNear(gun->transform().position(), at, "stays");
    EXPECT_EQ(follower->skeleton(), nullptr);
}

// The fixture soldier, as it is drawn.
class PosedSoldierTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has to be set before LoadSkeleton, which is given a path relative to it. If the
        // load fails, the fatal assertion keeps the test body from running with no skeleton.
        Resources::SetAssetsRoot(test::AnimFixtures());
        engine.AddSystem(std::make_unique<AnimationSystem>());
        object = GameObject::Create("soldier");
        object->transform().SetLocalPosition({3, 0});
        anim = object->AddComponent<SkeletonAnimation>();
        auto loaded = anim->LoadSkeleton("Skeletons/soldier");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }
    // Poses into a fresh list on each call, which is handy for checks but allocates. The
    // allocation test below therefore keeps a list of its own.
    std::vector<PosedAttachment> Pose() {
        std::vector<PosedAttachment> out;
        anim->GetPosedAttachments(out);
        return out;
    }
    Engine engine{EngineConfig{}};
    GameObject* object = nullptr;
    SkeletonAnimation* anim = nullptr;
};

// No step or tick comes before the first pose, so this is the rest pose straight after loading.
TEST_F(PosedSoldierTest, VisibleSlotsInDrawOrderWithWorldVertices) {
    auto pose = Pose();
    ASSERT_EQ(pose.size(), 6u) << "the muzzle flash is hidden at rest";
    const int counts[] = {4, 4, 4, 12, 4, 5};
    for (size_t i = 0; i < pose.size(); ++i) {
        EXPECT_EQ(pose[i].vertexCount, counts[i]) << i;
        EXPECT_EQ(pose[i].picture, nullptr);
        EXPECT_EQ(pose[i].uvs, nullptr);
    }
    // The sleeve (slot 5 of 7, the 5th shown): the arm bone sits at (0, 1.6)
    // pointing right; the sleeve runs 0.5 along it, 0.12 thick.
    const PosedAttachment& sleeve = pose[4];
    // The unit stands at (3, 0), so the bone is at (3, 1.6). Half the thickness either way gives y
    // from 1.54 to 1.66, and the length gives x from 3 to 3.5.
    ExpectNear(sleeve.vertices[0], {3.f, 1.54f}, "sleeve corner");
    ExpectNear(sleeve.vertices[2], {3.5f, 1.66f}, "opposite corner");
    EXPECT_EQ(sleeve.color, Color::RGBA8(0x4d, 0x66, 0x33));
    object->transform().SetLocalYaw(180.f);
    // Posing reads the transform at the time of the call, so the turn shows without a step. The
    // sleeve reference above pointed into the list replaced here, which is why the new corner is
    // read through pose[4]: 3 - 0.5 = 2.5.
    pose = Pose();
    ExpectNear(pose[4].vertices[2], {2.5f, 1.66f}, "mirrored with its object");
}

TEST_F(PosedSoldierTest, ColoursAttachmentsAndSkinsFollowTheAnimation) {
    anim->SetAnimation(0, "shoot", false);
    anim->Tick(0.05f);
    auto pose = Pose();
    ASSERT_EQ(pose.size(), 7u) << "the shot shows the flash";
    EXPECT_NE(pose[6].picture, nullptr);
    EXPECT_EQ(*pose[6].picture, "Sprites/Effects/muzzle_flash");
    ASSERT_NE(pose[6].uvs, nullptr);
    EXPECT_EQ(pose[4].color, Color::RGBA8(0xff, 0x80, 0x80) * Color::RGBA8(0x4d, 0x66, 0x33))
        << "stepped arm colour";
    // Brings the track to 0.05 + 0.1 = 0.15 s, past the end of the flash and onto the next colour
    // key.
    anim->Tick(0.1f);
    pose = Pose();
    EXPECT_EQ(pose.size(), 6u) << "the flash is off after 0.1 s";
    EXPECT_EQ(pose[4].color, Color::RGBA8(0x4d, 0x66, 0x33) * Color(1, 1, 1, 1))
        << "stepped back to white at 0.15";

    anim->SetTint(Color(1, 0, 0, 0.5f));
    pose = Pose();
    EXPECT_EQ(pose[2].color, Color::RGBA8(0x4d, 0x66, 0x33) * Color(1, 0, 0, 0.5f)) << "the tint multiplies";
    // A skin may cover just some of the slots. The third attachment changes colour with it while
    // the sixth still comes from the default skin, and the tint set earlier stays on both.
    ASSERT_TRUE(anim->SetSkin("desert"));
    EXPECT_EQ(anim->skinName(), "desert");
    pose = Pose();
    EXPECT_EQ(pose[2].color, Color::RGBA8(0xc2, 0xa6, 0x6b) * Color(1, 0, 0, 0.5f));
    EXPECT_EQ(pose[5].color, Color::RGBA8(0x22, 0x22, 0x22) * Color(1, 0, 0, 0.5f))
        << "the rest from the default skin";
    EXPECT_FALSE(anim->SetSkin("arctic"));
    // A refused skin name leaves the current skin in place.
    EXPECT_EQ(anim->skinName(), "desert");

    // A slot's own choice when no animation keys it.
    ASSERT_TRUE(anim->SetAttachment("gun", ""));
    // One fewer than the six shown just before, as the gun slot now shows nothing.
    EXPECT_EQ(Pose().size(), 5u);
    EXPECT_FALSE(anim->SetAttachment("gun", "bazooka"));
    anim->SetTint(Color(1, 1, 1, 0));
    EXPECT_TRUE(Pose().empty()) << "nothing invisible is handed over";
}

// The bone list is held by reference and read again after each tick, so every check sees the pose
// just worked out.
TEST_F(PosedSoldierTest, CurvesShapeTheMotionBetweenKeys) {
    const auto& bones = anim->skeleton()->bones();
    const int hip = anim->FindBone("hip"), torso = anim->FindBone("torso");
    anim->SetAnimation(0, "walk", true);
    // OutQuad at one half is 0.75, so the hip has come three quarters of the way down from its
    // 0.05 lift: 1 + 0.05 * 0.25 = 1.0125.
    anim->Tick(0.3f);  // halfway from the key at 0.2 (y 0.05, outQuad) to 0.4 (y 0)
    EXPECT_NEAR(bones[static_cast<size_t>(hip)].position.y,
                1.f + 0.05f * (1.f - Evaluate(Ease::OutQuad, 0.5f)), 1e-5f);
    anim->SetAnimation(0, "idle", true);
    anim->Tick(0.25f);  // inOutSine from 0 to 4 over 0.5 s, plus the rest rotation of 90
    EXPECT_NEAR(bones[static_cast<size_t>(torso)].rotation, 92.f, 1e-4f);
    anim->SetAnimation(0, "die", false);
    anim->Tick(2.f);
    EXPECT_NEAR(bones[static_cast<size_t>(hip)].scale.x, 1.2f, 1e-5f) << "holds the last key after the end";
    EXPECT_EQ(Pose().size(), 5u) << "the head has faded out";
}

// Each twentieth frame fires a shot on track 1 and queues an empty animation to fade it out, so
// starting, queueing, mixing and ending entries are all covered, not just steady playback.
TEST_F(PosedSoldierTest, AnimatingAndPosingAllocateNothingOnceWarm) {
    std::vector<PosedAttachment> out;
    int events = 0;
    anim->onEvent.Connect([&events](TrackEntry, const AnimationEvent&) { ++events; });
    auto frame = [&](int i) {
        if (i % 20 == 0) {
            anim->SetAnimation(1, "shoot", false).SetMixDuration(0);
            anim->AddEmptyAnimation(1, 0.1f, 0.1f);
        }
        anim->Tick(1.f / 60);
        // The same list is filled every frame, so its capacity is reused once it has grown.
        anim->GetPosedAttachments(out);
    };
    anim->SetAnimation(0, "walk", true);
    for (int i = 0; i < 120; ++i) frame(i);  // warm: entries, buffers, queues
    uint64_t before = test::AllocationCount();
    {
        // Proves that the counter is really hooked in; otherwise the zero expected below would
        // pass with a dead counter. The volatile read gives the vector a visible use.
        std::vector<int> probe(64, 1);  // the counter does count
        volatile int sink = probe[7];
        (void)sink;
    }
    ASSERT_GT(test::AllocationCount(), before);
    // Read again so that the probe's own allocation is not charged to the frames.
    before = test::AllocationCount();
    // The warm-up ran for 120 frames, a multiple of 20, so starting again from 0 keeps the shots
    // evenly spaced. Thirty more are fired here.
    for (int i = 0; i < 600; ++i) frame(i);
    EXPECT_EQ(test::AllocationCount() - before, 0u);
    // Events and a filled list show that the frames did real work and were not cheap because
    // nothing played.
    EXPECT_GT(events, 0);
    EXPECT_FALSE(out.empty());
}

}  // namespace
}  // namespace zivad
