// A steady frame (nothing created, nothing started) allocates nothing. The
// counting allocator below applies to this whole test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Recorder.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace zivad::test {
namespace {

struct Busy : Component {
    float acc = 0.f;
    void FixedUpdate() override { acc += Time::deltaTime(); }
    void Update() override { transform().SetLocalPosition({acc, 0}); }
    void LateUpdate() override { acc *= 0.5f; }
};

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
        for (int k = 0; k < 3; ++k) go->AddComponent<Busy>();
        go->GetComponent<Busy>()->StartRoutine(Forever(&ticks));
    }
    for (int i = 0; i < 10; ++i) engine.RunFrame();  // warm up
    long before = g_allocations.load();
    for (int i = 0; i < 120; ++i) engine.RunFrame();
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(ticks, 0);
}

}  // namespace
}  // namespace zivad::test
