// Projectiles that hurt over an area or over time, or chase: the fire
// ball, falling bombs and the enemy's homing missile.
#include "ProjectileTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/weapons/projectiles/BombSupportSkill.h"
#include "game/weapons/projectiles/BombSupportSurvival.h"
#include "game/weapons/projectiles/FireBall.h"
#include "game/weapons/projectiles/HomingMissile.h"

namespace zivad::test {
namespace {

using AreaAndHoming = ProjectileTest;

TEST_F(AreaAndHoming, AFireBallGrowsBurnsWhatIsInsideOnEachTickAndEndsAtItsRange) {
    Dummy* soldier = Soldier();
    Dummy* inside = Enemy({0.5f, 0.f}, 0.3f);
    FireBall* ball = Take<FireBall>("FireBall");
    // The last three arguments are speed, tick length and range. At speed zero the ball stays over
    // the enemy, so growth and ticks can be checked apart from flight.
    ball->Active(Shot(soldier, 2.f), Point({0.f, 0.f}), 0.f, 0.25f, 3.f);
    EXPECT_EQ(ball->transform().localScale().x, 1.f);
    Seconds(0.25);
    // Half a unit in a quarter of a second means the ball grows by two units of scale a second;
    // the tolerance covers about one frame of growth.
    EXPECT_NEAR(ball->transform().localScale().x, 1.5f, 0.04f);
    Seconds(0.8);
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, FireBall::MAX_SCALE);
    // About four ticks of 0.25 s in 1.05 s, the first at 0.25 s.
    EXPECT_GE(inside->taken.size(), 3u);
    // Ticks are due at 0.25, 0.5, 0.75 and 1.0 s; the lower bound of three allows for one slipping
    // past the end through frame rounding.
    EXPECT_LE(inside->taken.size(), 4u);
    for (float d : inside->taken) EXPECT_FLOAT_EQ(d, 2.f);

    // Once the enemy has left, the ticks find nobody.
    const size_t before = inside->taken.size();
    inside->transform().SetPosition({0.f, 4.f});
    Seconds(0.6);
    EXPECT_EQ(inside->taken.size(), before);
    EXPECT_TRUE(ball->victims.empty());

    // From here the ball covers its range of 3 at 6 units a second, which takes 0.5 s. After 0.45
    // s it has flown 2.7 units and must still be up; after 0.6 s it would have flown 3.6.
    ball->moveSpeed = 6.f;
    Seconds(0.45);
    EXPECT_TRUE(ball->isFlying());
    Seconds(0.15);
    EXPECT_FALSE(ball->isFlying()) << "ends at its range";
    EXPECT_EQ(PoolingController::Instance().Pool<FireBall>().Count(), 1u) << "and is reused, not lost";
    EXPECT_EQ(Take<FireBall>("FireBall"), ball);
}

TEST_F(AreaAndHoming, AFireBallEndsAWiderMarginOutsideTheScreen) {
    Dummy* soldier = Soldier();
    struct Case {
        Vec2 at;
        bool flying;
    };
    // The first two cases bracket a margin of one unit at the side, and the third applies it to
    // the top. The last lies three units below the screen and still flies, so the bottom edge
    // doesn't end a ball.
    const Case cases[] = {
        {{HALF_WIDTH + 0.9f, 0.f}, true},
        {{HALF_WIDTH + 1.1f, 0.f}, false},
        {{0.f, HALF_HEIGHT + 1.1f}, false},
        {{0.f, -HALF_HEIGHT - 3.f}, true},
    };
    for (const Case& c : cases) {
        FireBall* ball = Take<FireBall>("FireBall");
        // Speed zero and a range of 50 leave the position as the one thing that can end the ball
        // within the frame.
        ball->Active(Shot(soldier), Point(c.at), 0.f, 1.f, 50.f);
        Frames(1);
        EXPECT_EQ(ball->isFlying(), c.flying) << c.at.x << ", " << c.at.y;
        ball->Deactive();
    }
}

TEST_F(AreaAndHoming, BombsGivePlainDamageWithinTheirBlastAndSkillBombsPassUpperFloors) {
    // The unused pointer parameter lets the compiler deduce T, since a generic lambda can't be
    // given its template argument in an ordinary call.
    auto drop = [this]<typename T>(const char* name, bool passesUpstairs, T*) {
        GameObject* upper = Block({0.f, 0.f}, {3.f, 0.2f}, BombSupportSkill::TAG_GROUND_UPSTAIRS);
        GameObject* floor = Block({0.f, -3.f}, {20.f, 0.4f});
        // The enemies stand beyond the upper floor's edge at x 1.5. A burst on the lower floor,
        // near y -2.8, is about 2 units from near and 3 from far; one on the upper floor is about
        // 2 from upstairs but over 3 from near. Who is hurt therefore shows which floor stopped
        // the bomb.
        Dummy* near = Enemy({2.f, -2.5f}, 0.2f);
        Dummy* far = Enemy({3.f, -2.5f}, 0.2f);
        Dummy* upstairs = Enemy({2.f, 0.4f}, 0.2f);
        // Ends the shake left by the previous drop, so that Shaking() below speaks for this bomb.
        Camera::Main()->StopShake();
        T* bomb = Take<T>(name);
        bomb->Active({0.f, 2.f}, 7.f);
        // Stepping one frame at a time stops right after the burst, while its effect and shake are
        // still running; the cap of 120 frames ends the loop if the bomb never lands.
        for (int frame = 0; frame < 120 && bomb->isFlying(); ++frame) Frames(1);
        EXPECT_FALSE(bomb->isFlying()) << name;
        EXPECT_TRUE(Playing(EffectObjectName::ExplosionBomb)) << name;
        EXPECT_TRUE(Shaking()) << name;
        EXPECT_EQ(LastSfx(), StaticValue::SOUND_SFX_EXPLOSIVE) << name;
        if (passesUpstairs) {
            EXPECT_EQ(near->plain, (std::vector<float>{7.f})) << name;
            EXPECT_TRUE(upstairs->plain.empty()) << name;
        } else {
            EXPECT_EQ(upstairs->plain, (std::vector<float>{7.f})) << name;
            EXPECT_TRUE(near->plain.empty()) << name;
        }
        EXPECT_TRUE(far->plain.empty()) << name;
        EXPECT_TRUE(near->taken.empty() && upstairs->taken.empty()) << name << ": no record, no critical";
        EXPECT_EQ(PoolingController::Instance().Pool<T>().Count(), 1u) << name;
        // The second drop builds its own targets and floors at the same places, so these must be
        // out of the way first.
        for (Dummy* d : {near, far, upstairs}) d->gameObject()->SetActive(false);
        upper->SetActive(false);
        floor->SetActive(false);
    };
    drop("BombSupportSkill", true, static_cast<BombSupportSkill*>(nullptr));
    drop("BombSupportSurvival", false, static_cast<BombSupportSurvival*>(nullptr));
}

TEST_F(AreaAndHoming, AReusedBombStartsStill) {
    Block({0.f, -3.f}, {20.f, 0.4f});
    BombSupportSurvival* bomb = Take<BombSupportSurvival>("BombSupportSurvival");
    bomb->Active({0.f, 2.f}, 1.f);
    Seconds(1.5);
    ASSERT_FALSE(bomb->isFlying());
    ASSERT_EQ(Take<BombSupportSurvival>("BombSupportSurvival"), bomb);
    bomb->Active({5.f, 2.f}, 1.f);
    // Read with no frame in between, because gravity would already have added speed. The fall of
    // the first use must not carry over into the second.
    EXPECT_EQ(bomb->rigid()->velocity(), (Vec2{0.f, 0.f}));
}

TEST_F(AreaAndHoming, AHomingMissileWaitsThenChasesUntilItsTimeOut) {
    Dummy* helicopter = Enemy({0.f, 4.f});
    GameObject* mark = GameObject::Create("mark");
    mark->transform().SetPosition({0.f, -4.f});
    HomingMissile* missile = Take<HomingMissile>("HomingMissile");
    missile->Active(Shot(helicopter), Point({-6.f, 0.f}), 2.f);
    missile->SetTarget(&mark->transform());
    // The timings are shortened after launch but before any frame runs: the missile should fly
    // straight until 0.3 s, then chase for 0.5 s, until about 0.8 s.
    missile->delayBeforeChase = 0.3f;
    missile->timeOutChase = 0.5f;
    missile->turnSpeed = 2.f;
    Seconds(0.25);
    EXPECT_NEAR(missile->transform().right().Angle(), 0.f, 1e-3f) << "straight until the delay is over";
    // Now at 0.65 s, about 0.35 s into the chase; the mark lies below, so the angle turns
    // negative.
    Seconds(0.4);
    const float chasing = missile->transform().right().Angle();
    EXPECT_LT(chasing, -10.f) << "turned toward the mark below";
    // At 1.15 s the chase is well over, so the angle taken here is final and the next 0.3 s must
    // not change it.
    Seconds(0.5);
    const float timedOut = missile->transform().right().Angle();
    Seconds(0.3);
    EXPECT_NEAR(missile->transform().right().Angle(), timedOut, 1e-3f) << "straight after the time-out";
    EXPECT_GE(missile->countTimeOutChase, missile->timeOutChase);

    missile->Rotate(2);
    EXPECT_NEAR(missile->transform().right().Angle(), timedOut + 90.f, 1e-3f);
    // Both counters go back to zero, so a missile reused from the pool waits and chases from the
    // start again.
    missile->Deactive();
    EXPECT_EQ(missile->timer, 0.f);
    EXPECT_EQ(missile->countTimeOutChase, 0.f);
}

TEST_F(AreaAndHoming, AHomingMissileHitsThePlayerWithABang) {
    Dummy* helicopter = Enemy({0.f, 4.f});
    Dummy* soldier = Soldier({2.f, 0.f});
    HomingMissile* missile = Take<HomingMissile>("HomingMissile");
    missile->Active(Shot(helicopter, 3.f), Point({0.f, 0.f}), 6.f);
    EXPECT_EQ(missile->tag(), StaticValue::TAG_BULLET_ENEMY);
    // At 6 units a second the missile covers 2.4 units, enough to reach the soldier at x 2 without
    // being given a target.
    Seconds(0.4);
    EXPECT_EQ(soldier->taken, (std::vector<float>{3.f}));
    EXPECT_TRUE(Playing(EffectObjectName::BulletImpactExplodeMedium));
    EXPECT_TRUE(Shaking());
    EXPECT_EQ(LastSfx(), StaticValue::SOUND_SFX_EXPLOSIVE);
    EXPECT_EQ(PoolingController::Instance().Pool<HomingMissile>().Count(), 1u);
}

}  // namespace
}  // namespace zivad::test
