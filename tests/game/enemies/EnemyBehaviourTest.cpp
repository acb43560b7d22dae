// The behaviour machine driven through the physics world: the sensors
// acquiring and losing the player, patrol legs turning at walls and ledges,
// and the approach stopping once the player is in close range.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/EnemyTestSupport.h"

namespace zivad::test {
namespace {

// Each test starts with the default ground already laid, so it adds only its enemy, players and
// walls. The patrol test builds its own floors higher up, at y = 20, 30 and 40.
class EnemyBehaviour : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Ground();
    }
};

TEST_F(EnemyBehaviour, TheFarSensorAcquiresAndLosesThePlayer) {
    TestEnemy* enemy = Spawn();
    Frames(2);
    // Checked before any player exists, so the later Attack can only come from the player's
    // arrival.
    ASSERT_EQ(enemy->state, EnemyState::Idle);
    PlayerDummy* player = Player({3.5f, 0.5f});
    Frames(2);
    EXPECT_EQ(enemy->state, EnemyState::Attack);
    EXPECT_EQ(enemy->target.Get(), player);
    EXPECT_TRUE(enemy->flagGetCloseToTarget) << "beyond the near circle: walk up";

    // A second player unit does not take the target over.
    PlayerDummy* other = Player({-3.f, 0.5f});
    Frames(2);
    EXPECT_EQ(enemy->target.Get(), player);
    // Switched off before the first player leaves, so nobody is left in range to become the next
    // target and the pointer can go null.
    other->gameObject()->SetActive(false);

    player->transform().SetPosition({30.f, 0.5f});
    Frames(2);
    EXPECT_EQ(enemy->target.Get(), nullptr);
    EXPECT_EQ(enemy->state, EnemyState::Patrol) << "a running patrol leg after the lost target";
    EXPECT_TRUE(enemy->isRunning);
    EXPECT_EQ(enemy->skeletonAnimation->CurrentAnimationName(0), "run");
}

TEST_F(EnemyBehaviour, APlayerWithSeveralCollidersIsLostOnlyWhenTheLastLeaves) {
    TestEnemy* enemy = Spawn();
    PlayerDummy* player = Player({3.5f, 0.5f});
    // The trigger sits on a child of the player, so two colliders of one player are inside the far
    // sensor. Switching the child off takes away one of them, which must not count as the player
    // leaving.
    GameObject* sensor = GameObject::Create("aim sensor", &player->transform());
    auto* circle = sensor->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetTrigger(true);
    Frames(2);
    ASSERT_EQ(enemy->target.Get(), player);
    sensor->SetActive(false);
    Frames(2);
    EXPECT_EQ(enemy->target.Get(), player) << "the body is still inside";
}

TEST_F(EnemyBehaviour, AnEnemyThatCannotMoveStaysIdleAndDropsALostTargetAtOnce) {
    TestEnemy* enemy = Spawn();
    enemy->canMove = false;
    Seconds(2.5);
    EXPECT_EQ(enemy->state, EnemyState::Idle) << "never patrols on its own";
    PlayerDummy* player = Player({-3.5f, 0.5f});
    Frames(2);
    EXPECT_EQ(enemy->state, EnemyState::Attack);
    EXPECT_FALSE(enemy->flagGetCloseToTarget);
    // The player stands on the left, so the enemy has to turn although it may not walk. The next
    // check wants its x to be exactly 0.
    EXPECT_FALSE(enemy->IsFacingRight()) << "still faces the target";
    EXPECT_EQ(enemy->transform().position().x, 0.f);
    player->transform().SetPosition({30.f, 0.5f});
    Frames(2);
    // An enemy that can move would run a patrol leg here instead, as in the first test.
    EXPECT_EQ(enemy->state, EnemyState::Idle);
    EXPECT_EQ(enemy->target.Get(), nullptr);
}

TEST_F(EnemyBehaviour, TheNearSensorCollectsVictimsAndStopsTheApproach) {
    TestEnemy* enemy = Spawn();
    PlayerDummy* player = Player({1.f, 0.5f});
    Frames(2);
    EXPECT_FALSE(enemy->flagGetCloseToTarget);
    ASSERT_EQ(enemy->nearbyVictims.size(), 1u);
    EXPECT_EQ(enemy->nearbyVictims[0].Get(), player);

    // From 1 to 3.8 the player leaves the near circle but stays within the far one, so the target
    // is kept and only the victim list empties.
    player->transform().SetPosition({3.8f, 0.5f});
    Frames(2);
    EXPECT_TRUE(enemy->nearbyVictims.empty());
    EXPECT_TRUE(enemy->flagGetCloseToTarget) << "out of reach again: walk up";
    EXPECT_FALSE(enemy->nearSensor->gameObject()->activeSelf()) << "re-armed half a second later";
    Seconds(0.6);
    EXPECT_TRUE(enemy->nearSensor->gameObject()->activeSelf());
}

TEST_F(EnemyBehaviour, TheApproachStopsAtTheNearRange) {
    TestEnemy* enemy = Spawn();
    PlayerDummy* player = Player({3.8f, 0.5f});
    Seconds(4.0);
    // The gap is signed: an enemy that walked past the player would make it negative and fail the
    // lower bound.
    const float gap = player->transform().position().x - enemy->transform().position().x;
    EXPECT_EQ(enemy->state, EnemyState::Attack);
    EXPECT_FALSE(enemy->flagGetCloseToTarget);
    EXPECT_LT(gap, enemy->closeUpRange + 0.3f + 0.1f) << "walked into the near circle";
    EXPECT_GT(gap, 1.f) << "and stopped there";
    EXPECT_NEAR(enemy->Rigid()->velocity().x, 0.f, 0.01f);
}

TEST_F(EnemyBehaviour, BrokenForcesFromContentNeverReachThePhysicsWorld) {
    TestEnemy* enemy = Spawn();
    // NaN spreads through any sum it enters, so one bad force would spoil velocity and then
    // position. Both are checked at the end.
    enemy->moveForce = {NAN, 0.f};
    enemy->jumpForce = {0.f, INFINITY};
    enemy->canJump = true;
    Wall(0.65f);
    Player({3.8f, 0.5f});
    Seconds(1.0);
    const Vec2 v = enemy->Rigid()->velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_TRUE(std::isfinite(enemy->transform().position().x));
}

TEST_F(EnemyBehaviour, PatrolTurnsBackAtWallsAndLedgesAndWalksOtherwise) {
    struct Case {
        const char* name;
        bool wall;
        bool ledge;
        bool turns;
    };
    const Case cases[] = {
        {"wall", true, false, true}, {"ledge", false, true, true}, {"open", false, false, false}};
    float floor = 10.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        floor += 10.f;
        // The ledge case's ground ends between the front foot and the ground probe.
        GameObject* ground = Ground(-5.f, c.ledge ? 0.35f : 5.f, floor);
        GameObject* wall = c.wall ? Wall(0.65f, floor) : nullptr;
        TestEnemy* enemy = Spawn({0.f, floor + 0.1f});
        // The enemy starts 0.1 above the floor and gets three frames to settle before its patrol
        // state is set by hand.
        Frames(3);
        enemy->SetFacingRight(true);
        enemy->UpdateTransformPoints();
        enemy->state = EnemyState::Patrol;
        enemy->isRunning = true;
        enemy->SetDestinationMove({3.f, floor + 0.1f});
        Frames(1);
        // The turn takes two frames: the first stops the run and picks a destination behind, and
        // the facing is checked after the second.
        if (c.turns) {
            EXPECT_TRUE(enemy->isNotAllowMoveForward);
            EXPECT_FALSE(enemy->isRunning);
            EXPECT_LT(enemy->destinationMove.x, enemy->transform().position().x) << "a destination behind";
            Frames(1);
            EXPECT_FALSE(enemy->IsFacingRight());
        } else {
            Frames(10);
            EXPECT_FALSE(enemy->isNotAllowMoveForward);
            EXPECT_GT(enemy->Rigid()->velocity().x, 0.f);
        }
        // Each case clears its enemy, ground and wall, and the extra frame lets that take effect
        // before the next one is built.
        enemy->Deactive();
        GameObject::Destroy(ground);
        if (wall) GameObject::Destroy(wall);
        Frames(1);
    }
}

}  // namespace
}  // namespace zivad::test
