/*
 * Checks the stage camera rig by giving it margins, sizes, targets and zone slides, running
 * frames, and reading back where its transform stands. Margins bound the edges of the view, so its
 * centre is held half a view inside them, whether the rig follows, shakes or slides. Size and
 * initial point take effect at once, while following and sliding need frames to run. Other game
 * code reaches the rig through StageCamera and HelicopterRoute, so some tests go through those and
 * compare the answers with the rig's own. A finished slide is announced by the ClearZone event,
 * which the fixture gathers in clearedZones.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/camera/CameraTestSupport.h"

namespace zivad::test {
namespace {

// Slack in world units for bounds that are checked every frame, so float rounding right at a
// margin does not count as leaving it.
constexpr float EPS = 1e-3f;

// ---- following inside the margins ----

struct TargetPath {
    // Becomes the last part of the generated test's name, so it must be unique in the list and
    // made of letters and digits.
    std::string name;
    std::vector<Vec2> stops;  // the target stands at each for a second
};

class MarginClamp : public CameraTest, public ::testing::WithParamInterface<TargetPath> {};

// With a half width of 7, margins of 0 and 20 leave the centre the range 0 + 7 to 20 - 7, which is
// 7 to 13.
TEST_P(MarginClamp, TheViewNeverLeavesMarginsZeroToTwenty) {
    ASSERT_TRUE(follow->SetCameraSize(SIZE_FOR_HALF_WIDTH_7));
    ASSERT_NEAR(follow->HorzExtent(), 7.f, 1e-4f);
    follow->SetMarginLeft(0.f);
    follow->SetMarginRight(20.f);
    // Starts midway between the bounds, so the view is already inside the margins on the first
    // checked frame.
    follow->SetInitialPoint(Vec2{10.f, 0.f});
    GameObject* target = Dot(GetParam().stops.front());
    follow->SetTarget(&target->transform());

    for (Vec2 stop : GetParam().stops) {
        target->transform().SetPosition(stop);
        // The bounds are checked on every one of the 60 frames, so an overshoot on the way fails
        // even if the camera settles correctly afterwards.
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            const float x = CameraAt().x;
            ASSERT_GE(x, 7.f - EPS) << "target at " << stop.x;
            ASSERT_LE(x, 13.f + EPS) << "target at " << stop.x;
        }
        // A second at a follow speed of 20 settles on the clamped aim.
        EXPECT_NEAR(CameraAt().x, Mathf::Clamp(stop.x, 7.f, 13.f), 0.01f) << "target at " << stop.x;
        // No top or bottom margin is set here, so y follows the target freely while x is clamped.
        EXPECT_NEAR(CameraAt().y, stop.y, 0.01f);
    }
}

// OnTheBounds puts the target exactly on 7 and 13, where clamping must change nothing. JumpsAcross
// swings the aim from one bound to the other and back, then to 10 in the free middle.
INSTANTIATE_TEST_SUITE_P(
    Targets, MarginClamp,
    ::testing::Values(TargetPath{"FarLeft", {{-50.f, 0.f}}}, TargetPath{"FarRight", {{100.f, 1.f}}},
                      TargetPath{"Inside", {{9.f, 0.f}, {11.f, -1.f}}},
                      TargetPath{"OnTheBounds", {{7.f, 0.f}, {13.f, 0.f}}},
                      TargetPath{"JumpsAcross", {{-30.f, 0.f}, {40.f, 2.f}, {-30.f, 0.f}, {10.f, 0.f}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CameraTest, RightAndBottomBoundsWinWhenTheViewIsLargerThanTheMargins) {
    ASSERT_TRUE(follow->SetCameraSize(SIZE_FOR_HALF_WIDTH_7));
    follow->SetMarginLeft(0.f);
    follow->SetMarginRight(10.f);  // 10 wide for a view 14 wide
    follow->SetMarginBottom(0.f);
    follow->SetMarginTop(4.f);  // 4 high for a view 7.875 high
    GameObject* target = Dot({5.f, 2.f});
    follow->SetTarget(&target->transform());
    Seconds(1.0);
    // The left margin asks for x of at least 0 + 7 = 7 and the right one for at most 10 - 7 = 3.
    // Both cannot hold, and the right one wins, so x is 3.
    EXPECT_NEAR(CameraAt().x, 10.f - 7.f, 0.01f);
    // Likewise the top margin would allow y up to 4 - 3.9375 = 0.0625, but the bottom one wins and
    // puts the centre at 3.9375.
    EXPECT_NEAR(CameraAt().y, 0.f + SIZE_FOR_HALF_WIDTH_7, 0.01f);
}

TEST_F(CameraTest, PaddingOffsetsTheAim) {
    follow->paddingHorizontal = 2.f;
    follow->paddingVertical = 1.f;
    GameObject* target = Dot({30.f, 5.f});
    follow->SetTarget(&target->transform());
    Seconds(1.0);
    // The padding is added to the target's position: 30 + 2 across, and 5 + 1 upwards below.
    EXPECT_NEAR(CameraAt().x, 32.f, 0.01f);
    EXPECT_NEAR(CameraAt().y, 6.f, 0.01f);
}

TEST_F(CameraTest, ADestroyedTargetLeavesTheCameraWhereItIs) {
    GameObject* target = Dot({10.f, 0.f});
    follow->SetTarget(&target->transform());
    Seconds(1.0);
    GameObject::Destroy(target);
    Frames(1);
    // The resting place is read after the frame that removes the target, because the camera may
    // still have moved during that frame.
    const Vec2 at = CameraAt();
    Seconds(0.5);
    EXPECT_EQ(follow->Target(), nullptr);
    EXPECT_NEAR(CameraAt().x, at.x, 1e-5f);
    EXPECT_NEAR(CameraAt().y, at.y, 1e-5f);
}

// ---- shake ----

TEST_F(CameraTest, ShakeFadesLinearlyToNothingAndKeepsToTheMargins) {
    ASSERT_TRUE(follow->SetCameraSize(SIZE_FOR_HALF_WIDTH_7));
    follow->SetMarginLeft(0.f);
    follow->SetMarginRight(20.f);
    // The target stands on the left bound: half of every shake would cross it.
    GameObject* target = Dot({7.f, 0.f});
    follow->SetTarget(&target->transform());
    follow->SetInitialPoint(Vec2{7.f, 0.f});
    // Lets the rig come to rest at (7, 0), the point from which the offsets below are measured.
    Frames(2);

    // Through the fighters' door: the rig's shake, not the engine camera's.
    StageCamera::AddShake(0.5f, 0.3f);
    EXPECT_FLOAT_EQ(follow->shakeAmount, 0.5f);
    // The fade rate is the amount divided by the duration, 0.5 / 0.3 or about 1.67 units a second.
    EXPECT_NEAR(follow->shakeDelta, 0.5f / 0.3f, 1e-4f);
    EXPECT_FALSE(follow->GetComponent<Camera>()->shaking());

    float elapsed = 0.f;
    float largestOffset = 0.f;
    // 24 frames are 0.4 s, longer than the 0.3 s shake, so the last frames also check that the
    // amount stops at zero instead of going negative.
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        elapsed += FRAME;
        // The expected amount falls in a straight line: after 9 frames, 0.15 s, half of it is
        // left, 0.25.
        const float expected = std::max(0.f, 0.5f - 0.5f * elapsed / 0.3f);
        ASSERT_NEAR(follow->shakeAmount, expected, 1e-4f) << "after " << elapsed << " s";
        const Vec2 offset = CameraAt() - Vec2{7.f, 0.f};
        ASSERT_GE(CameraAt().x, 7.f - EPS) << "left the margins after " << elapsed << " s";
        ASSERT_LE(std::fabs(offset.x), follow->shakeAmount + EPS);
        ASSERT_LE(std::fabs(offset.y), follow->shakeAmount + EPS);
        // Measured on y, since x is cut off by the left margin. Without this, a rig that ignored
        // the shake would pass every upper limit in the loop.
        largestOffset = std::max(largestOffset, std::fabs(offset.y));
    }
    EXPECT_GT(largestOffset, 0.05f) << "the view never shook";
    EXPECT_EQ(follow->shakeAmount, 0.f);
    EXPECT_NEAR(CameraAt().y, 0.f, EPS);
}

TEST_F(CameraTest, ShakeRefusesNonsenseAmountsAndDurations) {
    // NAN needs a case of its own because every ordered comparison with it is false, so a plain
    // test for amounts of zero or less would let it through. A zero duration would make the fade
    // rate a division by zero.
    for (auto [amount, duration] : std::vector<std::pair<float, float>>{
             {0.f, 1.f}, {-1.f, 1.f}, {0.5f, 0.f}, {0.5f, -1.f}, {NAN, 1.f}, {0.5f, INFINITY}}) {
        EXPECT_FALSE(follow->AddShake(amount, duration)) << amount << ", " << duration;
        EXPECT_EQ(follow->shakeAmount, 0.f);
    }
}

// ---- size, edges and spawn points ----

TEST_F(CameraTest, CameraSizeFourGivesASixteenByNineView) {
    follow->SetInitialPoint(Vec2{3.f, 1.f});
    ASSERT_TRUE(follow->SetCameraSize(4.f));
    const float half = 4.f * 16.f / 9.f;
    EXPECT_FLOAT_EQ(follow->GetCameraSize(), 4.f);
    EXPECT_FLOAT_EQ(follow->GetComponent<Camera>()->orthographicSize(), 4.f);
    EXPECT_NEAR(follow->HorzExtent(), half, 1e-4f);
    EXPECT_FLOAT_EQ(follow->VertExtent(), 4.f);
    // The edges are marker objects placed half a view from the centre (3, 1): x = 3 - 7.11 and 3 +
    // 7.11, y = 1 + 4 and 1 - 4. They are read without a frame in between, so SetCameraSize must
    // move them itself.
    EXPECT_NEAR(follow->left->transform().position().x, 3.f - half, 1e-4f);
    EXPECT_NEAR(follow->right->transform().position().x, 3.f + half, 1e-4f);
    EXPECT_NEAR(follow->top->transform().position().y, 5.f, 1e-4f);
    EXPECT_NEAR(follow->bottom->transform().position().y, -3.f, 1e-4f);

    // What the fighters see agrees with the rig.
    auto edges = StageCamera::Edges();
    ASSERT_TRUE(edges);
    EXPECT_NEAR(edges->left, 3.f - half, 1e-4f);
    EXPECT_NEAR(edges->right, 3.f + half, 1e-4f);
    EXPECT_NEAR(edges->top, 5.f, 1e-4f);
    EXPECT_NEAR(edges->bottom, -3.f, 1e-4f);
    // The points are the centre, one just inside the top left corner, one past the right edge and
    // one below the bottom. The loop only proves that both answers agree; the two checks after it
    // settle what the answer has to be.
    for (Vec2 p :
         {Vec2{3.f, 1.f}, Vec2{3.f - half + 0.01f, 4.99f}, Vec2{3.f + half + 0.1f, 1.f}, Vec2{3.f, -3.1f}})
        EXPECT_EQ(StageCamera::IsInScreen(p), follow->IsUnitInScreen(p)) << p.x << ", " << p.y;
    EXPECT_TRUE(follow->IsUnitInScreen({3.f, 1.f}));
    EXPECT_FALSE(follow->IsUnitInScreen({3.f + half + 0.1f, 1.f}));
}

TEST_F(CameraTest, BadCameraSizesAreRefusedAndChangeNothing) {
    // The rig starts at size 4, so that value must survive each refusal, in the stored size, the
    // extent and the edge marker alike.
    for (float size : {0.f, -4.f, NAN, INFINITY}) {
        EXPECT_FALSE(follow->SetCameraSize(size)) << size;
        EXPECT_FLOAT_EQ(follow->GetCameraSize(), 4.f);
        EXPECT_FLOAT_EQ(follow->VertExtent(), 4.f);
        EXPECT_NEAR(follow->top->transform().localPosition().y, 4.f, 1e-5f);
    }
}

TEST_F(CameraTest, AirSpawnPointsSitOutsideBothSidesWhereverTheCameraIs) {
    const float half = 4.f * 16.f / 9.f;
    // Air spawn points lie 2 units outside the side edges and 2 below the top edge. For the camera
    // at (50, 3) the left one is at x = 50 - 7.11 - 2 = 40.89 and y = 3 + 4 - 2 = 5.
    for (Vec2 at : {Vec2{0.f, 0.f}, Vec2{50.f, 3.f}, Vec2{-20.f, -2.f}}) {
        follow->SetInitialPoint(at);
        const Vec2 expectedLeft{at.x - half - 2.f, at.y + 4.f - 2.f};
        const Vec2 expectedRight{at.x + half + 2.f, at.y + 4.f - 2.f};
        // The accessor and the marker object are both compared, since code may read the point
        // either way.
        for (auto [got, expected] :
             {std::pair{follow->AirSpawnLeft(), expectedLeft},
              std::pair{follow->pointAirSpawnLeft->transform().position(), expectedLeft},
              std::pair{follow->AirSpawnRight(), expectedRight},
              std::pair{follow->pointAirSpawnRight->transform().position(), expectedRight}}) {
            EXPECT_NEAR(got.x, expected.x, 1e-4f) << "camera at " << at.x;
            EXPECT_NEAR(got.y, expected.y, 1e-4f) << "camera at " << at.x;
        }
    }
}

struct GroundCase {
    std::string name;
    std::vector<std::pair<Vec2, Vec2>> ground;  // centre, size
    std::vector<float> walls;                   // x of 2-unit walls standing on y = 0
    // The expected answers for the two sides, which are judged separately.
    bool fromLeft;
    bool fromRight;
};

class GroundSpawn : public CameraTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundSpawn, NeedsGroundBelowAndNoWallInBetween) {
    // The camera at (0, 1): the side markers stand at x = -/+7.11, y = 1,
    // the spawn points 2 further out.
    follow->SetInitialPoint(Vec2{0.f, 1.f});
    for (auto [center, size] : GetParam().ground) Block("Ground", center, size);
    for (float x : GetParam().walls) Block("Obstacle", {x, 1.f}, {0.5f, 2.f});
    Frames(1);

    // A side needs ground under its spawn point and no wall between the edge marker and that
    // point. Each side is asked on its own, so a wall on the left leaves the right open.
    EXPECT_EQ(follow->IsCanSpawnGroundEnemyFromLeft(), GetParam().fromLeft);
    EXPECT_EQ(follow->IsCanSpawnGroundEnemyFromRight(), GetParam().fromRight);
    const float half = 4.f * 16.f / 9.f;
    EXPECT_NEAR(follow->GroundSpawnLeft().x, -half - 2.f, 1e-4f);
    EXPECT_NEAR(follow->GroundSpawnRight().x, half + 2.f, 1e-4f);
    // The spawn height is the camera's own height, not the top of the ground below it.
    EXPECT_NEAR(follow->GroundSpawnLeft().y, 1.f, 1e-4f);
}

// The wall at -8 stands between the left marker at -7.11 and the spawn point at -9.11, so it
// blocks; walls at -5 and 5 are inside the view and do not. NoGroundOnTheRight has ground from x =
// -20 to 0, which misses the right point at 9.11. GroundTooFarBelow has its top at y = -2.5, which
// is 3.5 below the spawn height of 1, while the usual ground is 1 below.
INSTANTIATE_TEST_SUITE_P(
    Sides, GroundSpawn,
    ::testing::Values(GroundCase{"OpenGround", {{{0.f, -0.5f}, {40.f, 1.f}}}, {}, true, true},
                      GroundCase{"WallOnTheLeft", {{{0.f, -0.5f}, {40.f, 1.f}}}, {-8.f}, false, true},
                      GroundCase{
                          "WallInsideTheViewIsNoBar", {{{0.f, -0.5f}, {40.f, 1.f}}}, {-5.f, 5.f}, true, true},
                      GroundCase{"NoGroundOnTheRight", {{{-10.f, -0.5f}, {20.f, 1.f}}}, {}, true, false},
                      GroundCase{"GroundTooFarBelow", {{{0.f, -3.f}, {40.f, 1.f}}}, {}, false, false},
                      GroundCase{"NoGroundAtAll", {}, {}, false, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(CameraTest, GroundSpawnPointsFollowTheCamera) {
    // The ground reaches from -100 to 100, so it still lies under the right spawn point at 40 +
    // 7.11 + 2 = 49.11.
    Block("Ground", {0.f, -0.5f}, {200.f, 1.f});
    follow->SetInitialPoint(Vec2{40.f, 1.f});
    Frames(1);
    EXPECT_TRUE(follow->IsCanSpawnGroundEnemyFromRight());
    EXPECT_NEAR(follow->GroundSpawnRight().x, 40.f + 4.f * 16.f / 9.f + 2.f, 1e-4f);
}

// ---- zone slide ----

TEST_F(CameraTest, ZoneSlideMovesAtTenUnitsASecondAndPostsClearZoneOnce) {
    // The slide is given only a zone id; where it goes comes from the registered player's
    // position, so the player must stand there first.
    Player({30.f, 0.f});
    follow->SetInitialPoint(Vec2{0.f, 0.f});
    Frames(1);
    PostEvent(follow, EventID::MoveCameraToNewZone, 3);
    ASSERT_TRUE(follow->IsMovingToNewZone());

    float last = CameraAt().x;
    int frames = 0;
    // The frame limit turns a slide that does not end into a failed check instead of a hanging
    // test.
    while (follow->IsMovingToNewZone() && frames < 600) {
        Frames(1);
        ++frames;
        const float step = CameraAt().x - last;
        ASSERT_LE(step, 10.f * FRAME + 1e-4f);
        // While the slide goes on, every step must be the full 10 / 60 of a unit, and no event may
        // be out yet. The last step may be shorter, because it lands exactly on the goal.
        if (follow->IsMovingToNewZone()) {
            ASSERT_NEAR(step, 10.f * FRAME, 1e-3f);
            ASSERT_TRUE(clearedZones.empty());
        }
        last = CameraAt().x;
    }
    EXPECT_NEAR(frames, 180, 1);  // 30 units at 10 a second
    EXPECT_FLOAT_EQ(CameraAt().x, 30.f);
    // Another second at rest shows that the event is not posted again after arrival.
    Seconds(1.0);
    EXPECT_EQ(clearedZones, std::vector<int>{3});
}

TEST_F(CameraTest, ASecondSlideFirstClearsTheZoneOfTheOneRunning) {
    StandInPlayer* player = Player({30.f, 0.f});
    follow->MoveCameraToNewZone(2);
    Seconds(0.5);
    player->transform().SetPosition({10.f, 0.f});
    follow->MoveCameraToNewZone(3);
    // Zone 2 is cleared the moment the slide to zone 3 starts, although the camera had not
    // arrived. Otherwise whoever waits for zone 2 would wait forever.
    EXPECT_EQ(clearedZones, std::vector<int>{2});
    Seconds(2.0);
    EXPECT_EQ(clearedZones, (std::vector<int>{2, 3}));
    EXPECT_FLOAT_EQ(CameraAt().x, 10.f);
}

TEST_F(CameraTest, ZoneSlideStopsAtTheMargins) {
    Player({30.f, 0.f});
    follow->SetMarginRight(25.f);
    follow->MoveCameraToNewZone(1);
    Seconds(4.0);
    // The margin stops the centre at 25 - 7.11 = 17.89, short of the player at 30. Reaching the
    // bound has to count as arriving, or the zone would stay uncleared.
    EXPECT_NEAR(CameraAt().x, 25.f - follow->HorzExtent(), 1e-3f);
    EXPECT_EQ(clearedZones, std::vector<int>{1});
}

// ---- reset, registration, helicopter route ----

TEST_F(CameraTest, ResetFollowsThePlayerAtCampaignSize) {
    Player({12.f, 2.f});
    ASSERT_TRUE(follow->SetCameraSize(CameraFollow::SURVIVAL_SIZE));
    follow->flagSlowMotion = true;
    // No target was set before this, so the reset itself has to make the player the target,
    // besides restoring the size and clearing the flag.
    StageCamera::ResetCameraToPlayer();
    EXPECT_FALSE(follow->flagSlowMotion);
    EXPECT_FLOAT_EQ(follow->GetCameraSize(), 4.f);
    Seconds(1.0);
    EXPECT_NEAR(CameraAt().x, 12.f, 0.01f);
    EXPECT_NEAR(CameraAt().y, 2.f, 0.01f);
}

TEST_F(CameraTest, TheRigIsReachableWhileUpAndForgottenWhenGone) {
    EXPECT_EQ(CameraFollow::Current(), follow);
    // The casts convert to the base class pointers, because CameraFollow serves both interfaces
    // and is registered under each.
    EXPECT_EQ(StageCamera::Driver(), static_cast<StageCameraDriver*>(follow));
    EXPECT_EQ(HelicopterRoute::Current(), static_cast<HelicopterRoute*>(follow));
    EXPECT_EQ(Camera::Main(), follow->GetComponent<Camera>());
    GameObject::Destroy(follow->gameObject());
    Frames(1);
    EXPECT_EQ(CameraFollow::Current(), nullptr);
    EXPECT_EQ(StageCamera::Driver(), nullptr);
    EXPECT_EQ(HelicopterRoute::Current(), nullptr);
    StageCamera::AddShake(0.5f, 0.3f);  // nothing left to shake: no harm
}

TEST_F(CameraTest, HelicopterRouteWalksThePatrolPointsAndWraps) {
    follow->SetInitialPoint(Vec2{20.f, 1.f});
    GameObject* body = GameObject::Create("helicopter", nullptr, false);
    auto* helicopter = body->AddComponent<EnemyHelicopter>();
    const float half = follow->HorzExtent();

    std::vector<int> visited;
    for (int i = 0; i < CameraFollow::PATROL_POINT_COUNT + 1; ++i) {
        // The call advances indexMove on the helicopter and returns that point, so the index is
        // read after it. Starting from 0, the first destination is point 1.
        const Vec2 p = HelicopterRoute::Current()->GetNextDestination(*helicopter);
        visited.push_back(helicopter->indexMove);
        EXPECT_NEAR(p.x, follow->PatrolPoint(helicopter->indexMove).x, 1e-5f);
        // Upper half of the view, inside it.
        EXPECT_GT(p.y, 1.f);
        EXPECT_LT(p.y, 5.f);
        EXPECT_GT(p.x, 20.f - half);
        EXPECT_LT(p.x, 20.f + half);
    }
    // Seven calls over six points: after the last index, 5, the route goes back to 0 and on to 1.
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
    // Left to right across the view, so the route crosses the screen.
    for (int i = 1; i < CameraFollow::PATROL_POINT_COUNT; ++i)
        EXPECT_GT(follow->PatrolPoint(i).x, follow->PatrolPoint(i - 1).x + 1.f) << i;

    // 5 is the last valid point, whose successor does not exist, while -7 and 99 were not valid to
    // begin with. All three must lead to point 0 instead of reading outside the points.
    for (int outOfRange : {-7, 5, 99}) {
        helicopter->indexMove = outOfRange;
        const Vec2 p = follow->GetNextDestination(*helicopter);
        EXPECT_EQ(helicopter->indexMove, 0) << outOfRange;
        EXPECT_NEAR(p.x, follow->PatrolPoint(0).x, 1e-5f);
    }
}

}  // namespace
}  // namespace zivad::test
