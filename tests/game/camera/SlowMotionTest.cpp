/*
 * Checks slow motion on the camera rig: the game clock runs at a fifth of its speed for a duration
 * counted in real time, then goes back to normal and calls back. Show starts it, PauseHold freezes
 * both the clock and the timer, and StageCamera is the door other game code uses. The time scale
 * and the physics step are global, so each ending has to restore them, and the fixture resets them
 * after every test.
 */
#include <vector>

#include "game/camera/CameraTestSupport.h"

namespace zivad::test {
namespace {

class SlowMotionTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        Frames(1);
    }
    // Runs whole frames of real time and returns the game time that passed.
    double RealSeconds(double seconds) {
        // Frames advance real time by a sixtieth of a second, while Time::time() grows by the
        // scaled amount. At a scale of 0.2, 0.9 real seconds return about 0.18.
        const double before = Time::time();
        Seconds(seconds);
        return Time::time() - before;
    }
};

TEST_F(SlowMotionTest, GameRunsAtAFifthForTheRealDurationThenCallsBackOnce) {
    int ends = 0;
    follow->SetSlowMotion(1.f, [&] { ++ends; });
    EXPECT_TRUE(slowMotion->IsShowing());
    EXPECT_TRUE(follow->flagSlowMotion);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // The physics step shrinks with the scale, 0.02 * 0.2 = 0.004, so there are as many physics
    // steps per real second as at full speed.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);

    const double gameTime = RealSeconds(0.9);
    EXPECT_NEAR(gameTime, 0.9 * 0.2, 0.01);
    EXPECT_TRUE(slowMotion->IsShowing());
    EXPECT_EQ(ends, 0);

    // 0.9 + 0.15 = 1.05 s, just past the one second asked for.
    RealSeconds(0.15);
    EXPECT_FALSE(slowMotion->IsShowing());
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(follow->flagSlowMotion);

    RealSeconds(2.0);
    EXPECT_EQ(ends, 1);
}

TEST_F(SlowMotionTest, ThePhysicsStepFollowsTheTimeScaleWhileShowing) {
    slowMotion->Show(2.f);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
    // A revive puts the game back to full speed before the slow motion ends.
    Time::SetTimeScale(1.f);
    // The step is adjusted during a frame, so one has to run after the scale was changed from
    // outside.
    Frames(1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // Still real seconds: it ends on time, not five times early.
    RealSeconds(0.5);
    EXPECT_TRUE(slowMotion->IsShowing());
    RealSeconds(1.6);
    EXPECT_FALSE(slowMotion->IsShowing());
}

TEST_F(SlowMotionTest, ASecondShowRunsThePendingCallbackInsteadOfDroppingIt) {
    std::vector<char> ends;
    slowMotion->Show(1.f, [&] { ends.push_back('a'); });
    RealSeconds(0.5);
    slowMotion->Show(1.f, [&] { ends.push_back('b'); });
    // The first callback runs inside the second Show, before any further frame, so its owner is
    // not left waiting.
    EXPECT_EQ(ends, std::vector<char>{'a'});
    EXPECT_TRUE(slowMotion->IsShowing());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);

    // The second runs its whole second from its own start.
    RealSeconds(0.9);
    EXPECT_EQ(ends, std::vector<char>{'a'});
    RealSeconds(0.15);
    EXPECT_EQ(ends, (std::vector<char>{'a', 'b'}));
    RealSeconds(1.0);
    EXPECT_EQ(ends, (std::vector<char>{'a', 'b'}));
}

TEST_F(SlowMotionTest, ACallbackMayStartTheNextSlowMotion) {
    int second = 0;
    // The first slow motion must be fully ended before its callback runs; clearing up afterwards
    // would wipe out the one just started here.
    slowMotion->Show(0.5f, [&] { slowMotion->Show(0.5f, [&] { ++second; }); });
    RealSeconds(0.6);
    EXPECT_TRUE(slowMotion->IsShowing());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    RealSeconds(0.6);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(SlowMotionTest, APauseHoldsTimeAndTheTimerThenGivesBackTheSlowScale) {
    int ends = 0;
    slowMotion->Show(1.f, [&] { ++ends; });
    RealSeconds(0.5);
    const float shown = slowMotion->Timer();

    slowMotion->PauseHold(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    // The game clock must stand exactly still, hence the comparison with zero rather than a
    // tolerance.
    EXPECT_DOUBLE_EQ(RealSeconds(3.0), 0.0);
    EXPECT_FLOAT_EQ(slowMotion->Timer(), shown);
    EXPECT_TRUE(slowMotion->IsShowing());
    EXPECT_EQ(ends, 0);
    // The application losing focus puts the slow scale back; the hold wins.
    Time::SetTimeScale(0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    EXPECT_FLOAT_EQ(slowMotion->Timer(), shown);

    slowMotion->PauseHold(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // The 3 s pause does not count: 0.5 + 0.4 = 0.9 s of the one second are used, and the next
    // 0.15 s complete it.
    RealSeconds(0.4);
    EXPECT_EQ(ends, 0);
    RealSeconds(0.15);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(SlowMotionTest, AShowDuringAPauseWaitsForTheResume) {
    slowMotion->PauseHold(true);
    slowMotion->Show(1.f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    // Twice the duration passes under the hold, yet the timer has not started to run down.
    RealSeconds(2.0);
    EXPECT_TRUE(slowMotion->IsShowing());
    slowMotion->PauseHold(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
}

TEST_F(SlowMotionTest, ResumingWithoutSlowMotionGivesFullSpeed) {
    slowMotion->PauseHold(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    slowMotion->PauseHold(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(SlowMotionTest, TheFightersDoorStartsIt) {
    StageCamera::SetSlowMotion(3.5f);
    EXPECT_TRUE(slowMotion->IsShowing());
    EXPECT_FLOAT_EQ(slowMotion->Duration(), 3.5f);
    RealSeconds(3.6);
    EXPECT_FALSE(slowMotion->IsShowing());
}

TEST_F(SlowMotionTest, ARigGoingAwayMidwayGivesBackNormalTime) {
    int ends = 0;
    slowMotion->Show(5.f, [&] { ++ends; });
    // The time scale outlives the rig, so the rig must restore it as it goes. The callback is
    // dropped, not run.
    GameObject::Destroy(follow->gameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(ends, 0);
}

TEST_F(SlowMotionTest, ABadDurationEndsAtOnce) {
    // The callback still comes, once, so a caller that waits for it is not stuck. NAN has its own
    // case because a timer compared with it would not be seen to reach its end.
    for (float duration : {-1.f, NAN}) {
        int ends = 0;
        slowMotion->Show(duration, [&] { ++ends; });
        Frames(1);
        EXPECT_EQ(ends, 1) << duration;
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    }
}

}  // namespace
}  // namespace zivad::test
