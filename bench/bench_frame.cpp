// Engine overhead of one frame: 1,000 live objects with three components each
// (Update and FixedUpdate) and 200 running routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace zivad {
namespace {

struct Worker : Component {
    float acc = 0.f;
    void FixedUpdate() override { acc += 0.001f; }
    void Update() override { acc *= 0.999f; }
};

Routine Ticker(int* n) {
    for (;;) {
        co_await WaitForSeconds(0.1f);
        ++*n;
        co_await NextFrame();
    }
}

void BM_FrameLoop(benchmark::State& state) {
    Engine engine{EngineConfig{}};
    int ticks = 0;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("o");
        for (int k = 0; k < 3; ++k) go->AddComponent<Worker>();
        if (i < 200) go->GetComponent<Worker>()->StartRoutine(Ticker(&ticks));
    }
    for (int i = 0; i < 5; ++i) engine.RunFrame();
    for (auto _ : state) {
        engine.RunFrame();  // one 1/60 s frame: 0 or 1 fixed steps
    }
    benchmark::DoNotOptimize(ticks);
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zivad
