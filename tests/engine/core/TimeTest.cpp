// The frame clock: deltas, the time scale, the fixed step and its limits.
#include <gtest/gtest.h>

#include "Recorder.h"

namespace zivad::test {
namespace {

struct FixedCounter : Component {
    int fixed = 0;
    float seenDelta = 0.f;
    void FixedUpdate() override {
        ++fixed;
        seenDelta = Time::deltaTime();
    }
};

class Clock : public ::testing::Test {
protected:
    Engine engine{EngineConfig{}};
    FixedCounter* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    void SetUp() override { engine.RunFrame(); counter->fixed = 0; }
};

TEST(ClockSteps, FixedStepsFollowAccumulatedGameTime) {
    struct Case {
        float timeScale;
        float fixedDelta;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.f, 0.02f, 60, 50},     // one second at 0.02 s
        {0.5f, 0.02f, 60, 25},    // half speed
        {0.f, 0.02f, 60, 0},      // paused: no steps, and no hang
        {0.1f, 0.002f, 60, 50},   // slow motion shortens the step with the scale
        {2.f, 0.02f, 60, 100},
    };
    for (const Case& c : cases) {
        Engine engine{EngineConfig{}};  // a fresh clock: no step left over from the case before
        auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedDelta);
        Frames(engine, c.frames);
        EXPECT_NEAR(counter->fixed, c.expectedSteps, 1) << "scale " << c.timeScale << " step " << c.fixedDelta;
    }
}

TEST_F(Clock, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
    Time::SetFixedDeltaTime(0.01f);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(counter->seenDelta, 0.01f);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-6);
}

TEST_F(Clock, ScaledAndUnscaledTimeAndALongStall) {
    Time::SetTimeScale(0.5f);
    double t0 = Time::time(), u0 = Time::unscaledTime(), r0 = Time::realtimeSinceStartup();
    Frames(engine, 60);
    EXPECT_NEAR(Time::time() - t0, 0.5, 1e-6);
    EXPECT_NEAR(Time::unscaledTime() - u0, 1.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup() - r0, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60);
    // A ten-second stall counts as one capped frame and a bounded number of steps.
    Time::SetTimeScale(1.f);
    counter->fixed = 0;
    engine.Step(10.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    EXPECT_LE(counter->fixed, static_cast<int>(Time::maximumDeltaTime() / Time::fixedDeltaTime()) + 1);
    EXPECT_NEAR(Time::realtimeSinceStartup() - r0, 11.0, 1e-6) << "real time still tells the truth";
}

TEST_F(Clock, BadSettingsAreClamped) {
    Time::SetTimeScale(-3.f);
    EXPECT_EQ(Time::timeScale(), 0.f);
    Time::SetFixedDeltaTime(0.f);
    EXPECT_GT(Time::fixedDeltaTime(), 0.f);
    Frames(engine, 2);  // must not spin forever
}

TEST_F(Clock, FrameCountAndTargetFrameRate) {
    uint64_t f = Time::frameCount();
    engine.SetTargetFrameRate(30);
    engine.RunFrame();
    EXPECT_EQ(Time::frameCount(), f + 1);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 30, 1e-6);
}

}  // namespace
}  // namespace zivad::test
