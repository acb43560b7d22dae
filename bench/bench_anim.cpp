// Frame cost of the animation module at a stage's load.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"

namespace zivad {
namespace {

// The layout in BenchSkeleton is worked out for this number: a back and three limbs of five each.
// The aim's limit of 10 is half of it and must be changed along with it.
constexpr int BONES = 20;

// Bones, slots and animation keys refer to each other by these names, so all of them are made
// here: 'b' and 7 give "b7", the bone that Crowd aims with.
std::string Name(char prefix, int i) {
    std::string s(1, prefix);
    s += std::to_string(i);
    return s;
}

// A body of 20 bones (a back of five, three limbs of five hanging from its
// top) with ten shapes, a walk that keys every bone and an aim that keys half
// of them.
std::shared_ptr<const SkeletonData> BenchSkeleton() {
    // b0 is the root and so has no parent; the loop starts at 1.
    Json bones = Json::array();
    bones.push_back({{"name", "b0"}});
    for (int i = 1; i < BONES; ++i) {
        // Bones 1 to 4 follow one another up the back. 5, 10 and 15 begin a limb and hang from b4,
        // the others from the bone before: 6 from 5, 19 from 18. A parent always comes earlier in
        // the list than its child.
        const int parent = i < 5 ? i - 1 : (i % 5 == 0 ? 4 : i - 1);
        // The angle stays between -45 and 44 and differs between neighbours: bone 1 gets 17 - 45 =
        // -28, bone 6 gets 102 % 90 - 45 = -33.
        bones.push_back({{"name", Name('b', i)},
                         {"parent", Name('b', parent)},
                         {"x", 0.3},
                         {"rotation", (i * 17) % 90 - 45},
                         {"length", 0.3}});
    }
    Json slots = Json::array();
    Json skin = Json::object();
    // Every second bone gets a slot, s0 to s18. The skin is keyed by slot name and then by "box",
    // which must match the slot's attachment.
    for (int i = 0; i < BONES; i += 2) {
        const std::string n = Name('s', i);
        slots.push_back({{"name", n}, {"bone", Name('b', i)}, {"attachment", "box"}});
        skin[n] = {{"box", {{"type", "rectangle"}, {"x", 0.15}, {"width", 0.3}, {"height", 0.1}}}};
    }
    Json walk = Json::object(), aim = Json::object();
    for (int i = 0; i < BONES; ++i) {
        const std::string n = Name('b', i);
        // The first and last keys are equal and the last stands at the walk's duration of 0.8, so
        // the loop closes without a jump.
        walk[n]["rotate"] = Json::array({{{"time", 0}, {"angle", 0}, {"curve", "inOutSine"}},
                                         {{"time", 0.4}, {"angle", 20}, {"curve", "inOutSine"}},
                                         {{"time", 0.8}, {"angle", 0}}});
        walk[n]["translate"] = Json::array({{{"time", 0}, {"x", 0}, {"y", 0}},
                                            {{"time", 0.4}, {"x", 0.02}, {"y", 0.05}},
                                            {{"time", 0.8}, {"x", 0}, {"y", 0}}});
        if (i < 10)
            aim[n]["rotate"] = Json::array({{{"time", 0}, {"angle", -10}}, {{"time", 0.5}, {"angle", 10}}});
    }
    Json json = {{"bones", bones},
                 {"slots", slots},
                 {"skins", {{"default", skin}}},
                 {"events", {{"footstep", Json::object()}}},
                 {"animations",
                  {{"walk",
                    {{"duration", 0.8},
                     {"bones", walk},
                     {"events", Json::array({{{"time", 0.2}, {"name", "footstep"}},
                                             {{"time", 0.6}, {"name", "footstep"}}})}}},
                   {"aim", {{"duration", 0.5}, {"bones", aim}}}}}};
    auto data = SkeletonData::Parse(json, "bench skeleton");
    // Without a skeleton there is nothing to measure, so a parse error ends the benchmark with its
    // message.
    if (!data) throw std::runtime_error(data.error());
    return *data;
}

// The event callbacks hold this object's address, so a Crowd must stay where it was built and not
// be copied or moved. The engine is a member and exists before the constructor's body runs.
struct Crowd {
    explicit Crowd(int count) {
        engine.AddSystem(std::make_unique<AnimationSystem>());
        // Parsed once and shared by the whole crowd, so the cost measured is that of playing, not
        // of loading.
        auto data = BenchSkeleton();
        for (int i = 0; i < count; ++i) {
            GameObject* o = GameObject::Create("unit");
            o->transform().SetLocalPosition({static_cast<float>(i), 0});
            if (i % 2) o->transform().SetLocalYaw(180.f);
            auto* anim = o->AddComponent<SkeletonAnimation>(data);
            anim->onEvent.Connect([this](TrackEntry, const AnimationEvent&) { ++events; });
            // Speeds run from 1.00 for unit 0 to 1.99 for unit 99, which puts the units out of
            // step and spreads their loop ends and footsteps over different frames.
            anim->SetAnimation(0, "walk", true).SetTimeScale(1.f + 0.01f * static_cast<float>(i));
            anim->SetAnimation(1, "aim", true);
            anim->SetAimBone("b7");
            anim->SetAimTarget({static_cast<float>(i) + 5.f, 3.f});
            skeletons.push_back(anim);
        }
    }
    Engine engine{EngineConfig{}};
    std::vector<SkeletonAnimation*> skeletons;
    int64_t events = 0;
};

// 100 skeletons of 20 bones on 2 tracks, one frame each iteration.
void BM_SkeletonAnimate(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    // One second of game time, longer than either animation, so first uses and first loops are
    // over before the timing starts.
    for (int i = 0; i < 60; ++i) crowd.engine.Step(1.0 / 60);  // warm
    for (auto _ : state) crowd.engine.Step(1.0 / 60);
    state.counters["skeletons"] = static_cast<double>(crowd.skeletons.size());
    benchmark::DoNotOptimize(crowd.events);
}
BENCHMARK(BM_SkeletonAnimate)->Arg(100)->Unit(benchmark::kMicrosecond);

// Handing 100 posed skeletons to drawing.
void BM_SkeletonPosedAttachments(benchmark::State& state) {
    Crowd crowd(100);
    // One step gives every skeleton a pose. The timed loop steps no further, so it measures the
    // hand-over alone.
    crowd.engine.Step(1.0 / 60);
    // Shared by all calls, so its memory can be reused rather than allocated for each skeleton.
    std::vector<PosedAttachment> out;
    for (auto _ : state) {
        size_t n = 0;
        for (SkeletonAnimation* s : crowd.skeletons) {
            s->GetPosedAttachments(out);
            n += out.size();
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SkeletonPosedAttachments)->Unit(benchmark::kMicrosecond);

// 500 tweens running at once.
void BM_TweenUpdate(benchmark::State& state) {
    Engine engine{EngineConfig{}};
    engine.AddSystem(std::make_unique<TweenSystem>());
    std::vector<GameObject*> objects;
    for (int i = 0; i < 500; ++i) objects.push_back(GameObject::Create("t"));
    // Counts on across iterations. At 0, 60, 120 and so on all 500 objects get a new tween
    // together, to x = 0, 4, 1 and so on, so that iteration also pays for creating them. Sixty
    // steps of 1/60 match the tween's length of one second.
    int frame = 0;
    for (auto _ : state) {
        // Keep 500 alive: each lives a second; renew a slice per frame.
        if (frame % 60 == 0)
            for (GameObject* o : objects)
                Tween::Move(o, {static_cast<float>(frame % 7), 1.f}, 1.f).SetEase(Ease::OutQuad);
        engine.Step(1.0 / 60);
        ++frame;
    }
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zivad
