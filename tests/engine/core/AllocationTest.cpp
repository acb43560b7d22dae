// A steady frame (nothing created, nothing started) allocates nothing.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "support/AllocationCounter.h"

namespace zivad::test {
namespace {

// Touches all three frame hooks and moves a transform, so the measured frames do real work.
struct Busy : Component {
    float acc = 0.f;
    void FixedUpdate() override { acc += Time::deltaTime(); }
    void Update() override { transform().SetLocalPosition({acc, 0}); }
    void LateUpdate() override { acc *= 0.5f; }
};

// Goes through three kinds of wait in turn, so that resuming from each of them falls under the
// allocation count.
Routine Forever(float* t) {
    for (;;) {
        co_await WaitForSeconds(0.05f);
        *t += 1;
        co_await NextFrame();
        co_await EndOfFrame();
    }
}

TEST(Allocation, SteadyFrameAllocatesNothing) {
    Engine engine{EngineConfig{}};
    float ticks = 0;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("o");
        // In total 600 components and 200 routines are running while allocations are counted.
        for (int k = 0; k < 3; ++k) go->AddComponent<Busy>();
        go->GetComponent<Busy>()->StartRoutine(Forever(&ticks));
    }
    for (int i = 0; i < 10; ++i) engine.RunFrame();  // warm up
    uint64_t before = AllocationCount();
    for (int i = 0; i < 120; ++i) engine.RunFrame();
    EXPECT_EQ(AllocationCount() - before, 0u);
    // Guards against a pass in which the routines never ran.
    EXPECT_GT(ticks, 0);
}

}  // namespace
}  // namespace zivad::test
