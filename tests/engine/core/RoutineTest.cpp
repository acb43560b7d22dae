// Timed routines: each kind of wait, nesting, stopping, and the helpers.
#include <gtest/gtest.h>

#include "Recorder.h"

namespace zivad::test {
namespace {

// The engine is declared before owner, so it is already constructed when the owner object is
// created in it.
class Routines : public ::testing::Test {
protected:
    Engine engine{EngineConfig{}};
    Component* owner = GameObject::Create("owner")->AddComponent<Component>();
};

// Pushes a number before and after each wait, so the vector shows how far the routine has got. The
// routine keeps only the pointer, so the vector has to outlive it.
Routine Steps(std::vector<int>* out) {
    out->push_back(0);
    co_await NextFrame();
    out->push_back(1);
    co_await WaitForSeconds(0.5f);
    out->push_back(2);
}

TEST_F(Routines, RunsAtOnceUntilTheFirstWaitThenFromTheFrameLoop) {
    std::vector<int> out;
    owner->StartRoutine(Steps(&out));
    EXPECT_EQ(out, (std::vector<int>{0}));
    engine.RunFrame();
    EXPECT_EQ(out, (std::vector<int>{0, 1}));
    // The half-second wait begins in the frame that pushed 1. After 29 more frames about 0.483 s
    // have passed, and after 31 about 0.517 s, so the checks leave a frame of slack on either side
    // of the limit.
    Frames(engine, 29);  // 29/60 s < 0.5 s
    EXPECT_EQ(out.size(), 2u);
    Frames(engine, 2);
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

// A zero-second wait is already over when it is started, so it is the case most likely to finish
// in the same frame. The routine starts inside Update, and the count must still be 0 when that
// frame ends.
TEST_F(Routines, WaitStartedDuringUpdateResumesNoSoonerThanNextFrame) {
    struct Starter : Component {
        int* hits;
        bool once = false;
        void Update() override {
            if (once) return;
            once = true;
            // The pointer is passed as a parameter, not captured. Parameters are copied into the
            // coroutine frame, while captures live in the lambda object, a temporary that is gone
            // by the time the routine resumes.
            StartRoutine([](int* h) -> Routine {
                co_await WaitForSeconds(0.f);
                ++*h;
            }(hits));
        }
    };
    int hits = 0;
    GameObject::Create("s")->AddComponent<Starter>()->hits = &hits;
    engine.RunFrame();
    EXPECT_EQ(hits, 0);
    engine.RunFrame();
    EXPECT_EQ(hits, 1);
}

TEST_F(Routines, GameTimeWaitsFollowTheTimeScaleRealTimeWaitsDoNot) {
    bool game = false, real = false;
    owner->StartRoutine([](bool* f) -> Routine {
        co_await WaitForSeconds(0.2f);
        *f = true;
    }(&game));
    owner->StartRoutine([](bool* f) -> Routine {
        co_await WaitForSecondsRealtime(0.2f);
        *f = true;
    }(&real));
    // With the scale at 0, 30 frames are 0.5 s of real time and no game time, so only the
    // real-time wait of 0.2 s can end. Back at scale 1, 13 frames give about 0.217 s, enough for
    // the other.
    Time::SetTimeScale(0.f);
    Frames(engine, 30);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1.f);
    Frames(engine, 13);
    EXPECT_TRUE(game);
}

TEST_F(Routines, WaitUntilAndEndOfFrame) {
    bool flag = false, done = false;
    std::vector<std::string> order;
    owner->StartRoutine([](bool* f, bool* d) -> Routine {
        co_await WaitUntil([f] { return *f; });
        *d = true;
    }(&flag, &done));
    Frames(engine, 3);
    EXPECT_FALSE(done);
    // The condition is tested again as frames run, so one frame after the flag turns true is
    // enough to finish the wait.
    flag = true;
    engine.RunFrame();
    EXPECT_TRUE(done);

    struct Late : Component {
        std::vector<std::string>* order;
        void LateUpdate() override { order->push_back("late"); }
    };
    auto* late = GameObject::Create("l")->AddComponent<Late>();
    late->order = &order;
    engine.RunFrame();  // start Late
    order.clear();
    StartActionEndOfFrame(owner, [&] { order.push_back("end"); });
    engine.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"late", "end"}))
        << "an end-of-frame action runs after LateUpdate, in the same frame";
}

// The loop waits again as soon as it is resumed at the end of a frame. That new wait must belong
// to the next frame; if it were served in the same one, the count would run past 5 or the frame
// would never end.
TEST_F(Routines, RepeatedEndOfFrameWaitsRunOncePerFrame) {
    int n = 0;
    owner->StartRoutine([](int* count) -> Routine {
        for (;;) {
            co_await EndOfFrame();
            ++*count;
        }
    }(&n));
    Frames(engine, 5);
    EXPECT_EQ(n, 5);
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner-start");
    co_await NextFrame();
    log->push_back("inner-end");
}
// Awaiting Inner runs it at once up to its own first wait, and Outer goes on only when Inner has
// finished.
Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer-start");
    co_await Inner(log);
    log->push_back("outer-after");
    co_await Inner(log);
    log->push_back("outer-end");
}

TEST_F(Routines, AwaitingARoutineRunsItInside) {
    std::vector<std::string> log;
    RoutineHandle h = owner->StartRoutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start"}));
    engine.RunFrame();
    // A single frame ends the first Inner, continues Outer and starts the second Inner, so going
    // from one routine to the other costs no extra frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-after", "inner-start"}));
    engine.RunFrame();
    EXPECT_EQ(log.back(), "outer-end");
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

TEST_F(Routines, StopOneStopAllAndStopFromInside) {
    int a = 0, b = 0;
    auto counter = [](int* c) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*c;
        }
    };
    RoutineHandle ha = owner->StartRoutine(counter(&a));
    owner->StartRoutine(counter(&b));
    engine.RunFrame();
    // Both counters stand at 1 here. Only the first is stopped, so the next frame takes b to 2 and
    // leaves a at 1.
    owner->StopRoutine(ha);
    engine.RunFrame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    owner->StopAllRoutines();
    engine.RunFrame();
    EXPECT_EQ(b, 2);

    // A routine that stops every routine of its owner, itself included.
    int after = 0;
    owner->StartRoutine([](Component* self, int* n) -> Routine {
        co_await NextFrame();
        // The routine is still running when it makes this call, and a coroutine may only be
        // destroyed while suspended. It therefore has to get as far as its next wait before it can
        // be removed, and the increment after that wait must not be reached.
        self->StopAllRoutines();
        co_await NextFrame();
        ++*n;
    }(owner, &after));
    Frames(engine, 3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(Routines, StoppedDelayActionNeverRuns) {
    bool ran = false;
    RoutineHandle h = StartDelayAction(owner, [&] { ran = true; }, 0.05f);
    owner->StopRoutine(h);
    // Ten frames are about 0.167 s, well past the 0.05 s delay, so the action would have run had
    // the stop not worked.
    Frames(engine, 10);
    EXPECT_FALSE(ran);
    RoutineHandle r = StartDelayActionRealtime(owner, [&] { ran = true; }, 0.05f);
    EXPECT_TRUE(r.Valid());
    // With game time standing still, only a delay measured in real time can run out.
    Time::SetTimeScale(0.f);
    Frames(engine, 10);
    EXPECT_TRUE(ran);
}

// Destroy doesn't end the routine on the spot. The count is 1 after the first frame, becomes 2 in
// the first frame after the call, and then stays there for the other two.
TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    int n = 0;
    owner->StartRoutine([](int* c) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*c;
        }
    }(&n));
    engine.RunFrame();
    GameObject::Destroy(owner->gameObject());
    Frames(engine, 3);
    EXPECT_EQ(n, 2) << "it still ran in the frame of the Destroy call";
    EXPECT_EQ(engine.routines().Count(), 0u);
}

// The exception must not leave RunFrame or disturb the routine beside it, which counts in all
// three frames. The final count of 1 shows that the routine that threw has been removed.
TEST_F(Routines, AThrowingRoutineStopsAloneAndTheGameGoesOn) {
    int n = 0;
    owner->StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }());
    owner->StartRoutine([](int* c) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*c;
        }
    }(&n));
    Frames(engine, 3);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(engine.routines().Count(), 1u);
}

}  // namespace
}  // namespace zivad::test
