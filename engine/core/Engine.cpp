/*
 * Runs the game frame by frame and carries objects and components through waking, starting,
 * updating and destruction. A frame moves the clock, drains queued work, starts components, then
 * runs fixed steps, updates, routines and drawing; destroyed objects are freed and scenes switched
 * at its end. World owns the objects, while its component and start lists hold plain pointers into
 * them, so destruction is first flagged and queued, and memory goes once those lists are purged.
 * Flags on each component are set before the matching hook runs, so a hook that calls back into
 * World does not set off the same hook again.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace zivad {

// ------------------------------------------------------------------ World

World::World() = default;
World::~World() { DestroyAll(); }

GameObject* World::CreateObject(const std::string& name, Transform* parent, bool active) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, activeSceneHandle));
    GameObject* object = owned.get();
    object->activeSelf_ = active;
    objects_.push_back(std::move(owned));
    if (parent) {
        // Linked by hand instead of through SetParent: the local values stay as they are, so the
        // object sits relative to its parent, and no activation pass runs.
        object->transform_.parent_ = parent;
        parent->children_.push_back(&object->transform_);
        object->transform_.Touch();
    }
    // An object with no components has nothing to wake; components wake as
    // they are added (see OnAttached).
    return object;
}

// Puts the component in both lists even when it cannot wake yet. If its object is inactive or
// still being built, awoken_ stays false and a later Activate or EnableComponent does the waking.
void World::OnAttached(Component* c) {
    components_.push_back(c);
    startQueue_.push_back(c);
    GameObject* owner = c->owner_;
    if (owner->building_ || !owner->activeInHierarchy() || owner->isPendingDestroy()) return;
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled the component, switched its object off, destroyed it or already
    // brought about OnEnable, so each condition is tested afresh.
    if (c->enabled_ && !c->enableCalled_ && owner->activeInHierarchy() && c->IsAlive() && !c->pendingDestroy_) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

// Appends the root and its descendants breadth first, so parents come before children. The root is
// taken even if its own flag is off, which Deactivate relies on: SetActive clears the flag before
// calling it.
void World::CollectSubtree(GameObject* root, std::vector<GameObject*>& out, bool onlyActiveSelf) {
    out.push_back(root);
    // The list serves as its own work queue: it grows while i walks it. A root with children A and
    // B, where A has child C, gives root, A, B, C. Indexing is needed because push_back may move
    // the storage.
    for (size_t i = out.size() - 1; i < out.size(); ++i) {
        for (Transform* child : out[i]->transform_.children_) {
            if (onlyActiveSelf && !child->gameObject()->activeSelf_) continue;
            out.push_back(child->gameObject());
        }
    }
}

// Hands out one buffer per nesting level: an Activate called from a hook inside another gets
// buffer 1 while the outer one still walks buffer 0. The caller must lower subtreeDepth_ when
// done; the buffer keeps its capacity for the next use.
std::vector<GameObject*>& World::TakeSubtreeBuffer() {
    if (subtreeDepth_ == subtreeBuffers_.size()) subtreeBuffers_.emplace_back();
    auto& buffer = subtreeBuffers_[subtreeDepth_++];
    buffer.clear();
    return buffer;
}

void World::Activate(GameObject* object) {
    // Parents wake before children; each component wakes, then is enabled.
    // The list of buffers may grow while an outer level walks its own, so it
    // is indexed afresh on each step.
    const size_t level = subtreeDepth_;
    CollectSubtree(object, TakeSubtreeBuffer(), true);
    for (size_t k = 0; k < subtreeBuffers_[level].size(); ++k) {
        GameObject* o = subtreeBuffers_[level][k];
        // The size is read on each step because Awake or OnEnable may add components to this
        // object. The components are held by pointer, so c stays valid when the vector grows.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!o->activeInHierarchy()) break;  // a hook switched it off again
            if (c->pendingDestroy_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enableCalled_ && o->activeInHierarchy()) {
                c->enableCalled_ = true;
                c->OnEnable();
            }
        }
    }
    --subtreeDepth_;
}

// Runs after the object has become inactive, so enableCalled_, not the current state, tells which
// components are still owed an OnDisable. Branches that were already off are left out by the
// collection.
void World::Deactivate(GameObject* object) {
    const size_t level = subtreeDepth_;
    CollectSubtree(object, TakeSubtreeBuffer(), true);
    for (size_t k = 0; k < subtreeBuffers_[level].size(); ++k) {
        GameObject* o = subtreeBuffers_[level][k];
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            // Done even for components that are not enabled, since StartRoutine asks only for an
            // active object.
            Engine::Current().routines().StopAll(c);
        }
        if (systems)
            for (EngineSystem* s : *systems) s->OnObjectDeactivated(*o);
    }
    --subtreeDepth_;
}

// On an inactive object this does nothing: enabled_ is already set, and Activate reads it when the
// object comes on.
void World::EnableComponent(Component* c) {
    if (!c->owner_ || !c->owner_->activeInHierarchy() || c->owner_->building_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

// Unlike Deactivate, this leaves the component's routines running.
void World::DisableComponent(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void World::NotifyLayerChanged(GameObject& object) {
    if (systems)
        for (EngineSystem* s : *systems) s->OnLayerChanged(object);
}

// Only flags and queues; the hooks run in ProcessDestroys. The flag drops repeated requests.
// Children are not flagged here, but isPendingDestroy finds the mark by walking up the parents.
void World::Destroy(GameObject* object) {
    if (!object || !object->IsAlive() || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::DestroyAfter(GameObject* object, double seconds) {
    if (!object) return;
    if (seconds <= 0) return Destroy(object);
    // The deadline is in scaled game time, so it does not come nearer while the time scale is 0.
    timedDestroys_.push_back({Ref<GameObject>(object), Time::time() + seconds});
}

// A plain name matches an active object at any depth, the earliest created first. With a slash,
// "A/B/C" looks for a root named A and passes "B/C" to Transform::Find; if that fails, the next
// root named A is tried.
GameObject* World::Find(const std::string& name) const {
    auto slash = name.find('/');
    for (auto& o : objects_) {
        if (o->pendingDestroy_ || !o->activeInHierarchy()) continue;
        if (slash == std::string::npos) {
            if (o->name_ == name) return o.get();
        } else if (!o->transform_.parent_ && o->name_ == name.substr(0, slash)) {
            if (Transform* t = o->transform_.Find(name.substr(slash + 1)))
                if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

size_t World::LiveObjectCount() const {
    size_t n = 0;
    for (auto& o : objects_) n += o->IsAlive() ? 1 : 0;
    return n;
}

void World::RunStarts() {
    // Components added before this frame start now, once they are enabled on
    // an active object; the rest wait.
    const uint64_t frame = Time::frameCount();
    bool anyStarted = false;
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // A component created in frame 10 starts in frame 11 at the earliest, even if another
        // component's Start created it. Such additions may lengthen the queue during the loop,
        // which is why it is indexed.
        if (c->started_ || !c->IsAlive() || c->createdFrame_ >= frame) continue;
        if (!c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        anyStarted = true;
        c->Start();
    }
    // Components that are still asleep or disabled stay queued and are looked at again next frame.
    if (anyStarted || anyDead_)
        std::erase_if(startQueue_, [](Component* c) { return c->started_ || !c->IsAlive(); });
}

// The count is taken once, so components added by a hook wait for a later pass, and indexing
// survives the list growing. Both flags and the present state are checked because an earlier hook
// in the same pass may have disabled or destroyed this component.
#define ZIVAD_RUN_HOOK(HOOK)                                           \
    for (size_t i = 0, n = components_.size(); i < n; ++i) {           \
        Component* c = components_[i];                                 \
        if (c->started_ && c->enableCalled_ && c->isActiveAndEnabled()) \
            c->HOOK();                                                 \
    }

void World::RunFixedUpdate() { ZIVAD_RUN_HOOK(FixedUpdate) }
void World::RunUpdate() { ZIVAD_RUN_HOOK(Update) }
void World::RunLateUpdate() { ZIVAD_RUN_HOOK(LateUpdate) }
#undef ZIVAD_RUN_HOOK

void World::BroadcastApplicationPause(bool paused) {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        // Asks for awoken_, not started_, so a component still waiting for its Start is told too.
        if (c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

// Runs before Update in the frame, so an object whose time is up gets no further Update: the
// pending flag makes isActiveAndEnabled false. Its hooks and its removal follow at the end of the
// frame.
void World::ProcessDelayedDestroys() {
    if (timedDestroys_.empty()) return;
    const double now = Time::time();
    for (size_t i = 0; i < timedDestroys_.size(); ++i)
        if (timedDestroys_[i].at <= now) Destroy(timedDestroys_[i].object.Get());
    // Entries whose object has already gone are dropped as well, without waiting for their time.
    std::erase_if(timedDestroys_, [now](const TimedDestroy& t) { return t.at <= now || !t.object; });
}

void World::DestroyComponentNow(Component* c) {
    if (!c->IsAlive()) return;
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    // OnDestroy pairs with Awake: a component that never woke is not told. MarkDead then leaves
    // the memory in place until FreeDead, so pointers in the queues can still be tested.
    if (c->awoken_) c->OnDestroy();
    Engine::Current().routines().StopAll(c);
    c->MarkDead();
    anyDead_ = true;
}

void World::DestroyNow(GameObject* root) {
    // A child queued on its own may have died with its parent earlier in the same pass.
    if (!root->IsAlive()) return;
    scratch_.clear();
    CollectSubtree(root, scratch_, false);
    // Hooks run while this list is walked, so the call works on its own copy and not on the shared
    // scratch_.
    std::vector<GameObject*> subtree = scratch_;
    // First every OnDisable, then every OnDestroy, parents before children.
    for (GameObject* o : subtree) {
        // Marks the children too, so that a hook destroying one of them queues nothing and
        // SetActive on them runs no hooks.
        o->pendingDestroy_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
        if (systems)
            for (EngineSystem* s : *systems) s->OnObjectDeactivated(*o);
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->IsAlive()) continue;
            if (c->awoken_) c->OnDestroy();
            Engine::Current().routines().StopAll(c);
        }
    }
    // Waits until the hooks are done, so OnDestroy can still reach the parent. It takes the root
    // out of a surviving parent's child list; links inside the subtree are cut in FreeDead.
    root->transform_.Detach();
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) c->MarkDead();
        o->MarkDead();
    }
    anyDead_ = true;
}

void World::ProcessDestroys() {
    // Hooks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Indexed, because a hook may append to the queue being walked; such additions are handled
        // in the same pass.
        for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) DestroyComponentNow(componentDestroyQueue_[i]);
        componentDestroyQueue_.clear();
        for (size_t i = 0; i < destroyQueue_.size(); ++i) DestroyNow(destroyQueue_[i]);
        destroyQueue_.clear();
    }
    // Only now, with both queues empty, does no queue hold a pointer to what is about to be freed.
    FreeDead();
}

void World::FreeDead() {
    if (!anyDead_) return;
    anyDead_ = false;
    // The lists of plain pointers are purged before the owners below free the components; the test
    // reads the component itself.
    std::erase_if(components_, [](Component* c) { return !c->IsAlive(); });
    std::erase_if(startQueue_, [](Component* c) { return !c->IsAlive(); });
    for (auto& o : objects_) {
        if (o->IsAlive()) {
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
        } else {
            // The whole dying subtree goes at once: unlink before freeing.
            o->transform_.parent_ = nullptr;
            // Otherwise ~GameObject would follow these links to relatives that may already have
            // been freed in the same erase.
            o->transform_.children_.clear();
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

// Queues only the roots, since DestroyNow takes their children along. Roots marked by
// DontDestroyOnLoad carry handle -1 and so outlive the scene.
void World::DestroyScene(int sceneHandle) {
    for (auto& o : objects_)
        if (!o->transform_.parent_ && o->IsAlive() && o->sceneHandle_ == sceneHandle) Destroy(o.get());
    ProcessDestroys();
}

void World::DestroyAll() {
    for (auto& o : objects_)
        if (!o->transform_.parent_ && o->IsAlive()) Destroy(o.get());
    // The destroy path calls Engine::Current(), so it needs a live engine. ~Engine calls
    // DestroyAll before it clears current_; the later call from ~World finds the lists already
    // empty.
    if (Engine::HasCurrent()) ProcessDestroys();
    components_.clear();
    startQueue_.clear();
    objects_.clear();
}

// ------------------------------------------------------------------ Engine

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), targetFrameRate_(config_.targetFrameRate > 0 ? config_.targetFrameRate : 60),
      scenes_(*this) {
    assert(current_ == nullptr && "one engine at a time");
    current_ = this;
    Time::Reset();
    if (config_.headless) {
        auto clock = std::make_unique<VirtualClock>();
        virtualClock_ = clock.get();
        clock_ = std::move(clock);
    } else {
        clock_ = std::make_unique<SteadyClock>();
    }
    // The first frame's delta is measured from here, so setup time on a real clock counts towards
    // it, up to the cap.
    lastClock_ = clock_->Now();
    settings_ = std::make_unique<MemoryKeyValueStore>();
    world_.systems = &systems_;
    if (!config_.assetsDir.empty()) Resources::SetAssetsRoot(config_.assetsDir);
    uint64_t seed = config_.seed;
    // At each stage 0 means not set, so a ZIVAD_SEED of "0", or one that does not begin with a
    // number, falls through to the next source.
    if (seed == 0) {
        if (const char* fromEnvironment = std::getenv("ZIVAD_SEED")) seed = std::strtoull(fromEnvironment, nullptr, 10);
    }
    if (seed == 0) seed = fallbackSeed_;
    if (seed == 0) seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Game().Seed(seed);
}

Engine::~Engine() {
    // Objects go first, while current_, the routines and the systems are still there for their
    // OnDisable and OnDestroy hooks to use.
    world_.DestroyAll();
    routines_.StopEverything();
    world_.systems = nullptr;
    systems_.clear();
    // Systems go in reverse order of their turn in the frame.
    while (!systemEntries_.empty()) systemEntries_.pop_back();
    // What was written but not flushed still reaches the disk on a clean exit.
    if (settings_) (void)settings_->Flush();
    current_ = nullptr;
}

Engine& Engine::Current() {
    assert(current_ && "no engine");
    return *current_;
}

void Engine::AddSystemImpl(std::unique_ptr<EngineSystem> system, int order, std::type_index type) {
    systemEntries_.push_back({std::move(system), order, type});
    // The stable sort keeps systems of equal order in the sequence they were added: orders 10, 0,
    // 10 run as 0, first 10, second 10. Add systems outside the frame's phases, since rebuilding
    // systems_ breaks a loop that is walking it.
    std::stable_sort(systemEntries_.begin(), systemEntries_.end(),
                     [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
    systems_.clear();
    for (auto& e : systemEntries_) systems_.push_back(e.system.get());
}

// Null is ignored, so settings() has a store to return. References taken from settings() earlier
// end with the old store.
void Engine::SetSettings(std::unique_ptr<KeyValueStore> store) {
    if (store) settings_ = std::move(store);
}

void Engine::NotifyApplicationPause(bool paused) { world_.BroadcastApplicationPause(paused); }

void Engine::RunFrame() {
    if (virtualClock_) virtualClock_->Advance(1.0 / targetFrameRate_);
    double now = clock_->Now();
    double delta = now - lastClock_;
    lastClock_ = now;
    Frame(delta);
}

// With the steady clock the argument has no effect: the delta is then whatever time has really
// passed.
void Engine::Step(double seconds) {
    if (virtualClock_) virtualClock_->Advance(seconds);
    double now = clock_->Now();
    double delta = now - lastClock_;
    lastClock_ = now;
    Frame(delta);
}

void Engine::Frame(double realDelta) {
    Time::frameCount_++;
    Time::realtimeSinceStartup_ = clock_->Now();
    // A long stall (a breakpoint, a slow load) counts as one capped frame.
    double unscaled = std::clamp(realDelta, 0.0, static_cast<double>(Time::maximumDeltaTime_));
    Time::unscaledDeltaTime_ = static_cast<float>(unscaled);
    Time::unscaledTime_ += unscaled;
    double scaled = unscaled * Time::timeScale_;
    Time::deltaTime_ = static_cast<float>(scaled);
    Time::time_ += scaled;

    mainThread_.Drain();
    for (EngineSystem* s : systems_) s->PollInput();
    scenes_.AdvanceBackgroundLoads();
    world_.RunStarts();

    // Fixed steps follow game time; at a time scale of 0 none run. The cap
    // keeps a tiny fixed step from freezing the frame.
    fixedAccumulator_ += scaled;
    const double step = Time::fixedDeltaTime_;
    int steps = 0;
    // With a maximum delta of 0.5 and a step of 0.125 this gives 5: the four steps of the longest
    // frame and one for the remainder carried in.
    const int maxSteps = std::max(1, static_cast<int>(Time::maximumDeltaTime_ / step) + 1);
    // The small tolerance keeps rounding error from putting off a step that is due.
    while (fixedAccumulator_ + 1e-9 >= step && steps < maxSteps) {
        fixedAccumulator_ -= step;
        ++steps;
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        world_.RunFixedUpdate();
        for (EngineSystem* s : systems_) s->FixedStep(static_cast<float>(step));
        Time::inFixedStep_ = false;
    }
    // At the cap, any backlog beyond one step is dropped, so slow frames cannot pile up ever more
    // steps.
    if (steps == maxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, step);
    // Keep fixed time from drifting ahead of frame time.
    Time::fixedTime_ = std::min(Time::fixedTime_, Time::time_);

    world_.ProcessDelayedDestroys();
    world_.RunUpdate();
    for (EngineSystem* s : systems_) s->Update(Time::deltaTime_);
    routines_.ResumeFramePhase();
    world_.RunLateUpdate();
    for (EngineSystem* s : systems_) s->LateUpdate(Time::deltaTime_);
    for (EngineSystem* s : systems_) s->Draw();

    routines_.ResumeEndOfFramePhase();
    for (EngineSystem* s : systems_) s->EndOfFrame();
    world_.ProcessDestroys();
    // Comes last, when this frame's walks over components and systems are finished.
    scenes_.SwitchIfDue();
}

void Engine::OnSceneSwitched() {
    Time::levelLoadTime_ = Time::time_;
}

void Engine::Run(int64_t maxFrames) {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    for (int64_t frame = 0; !quitRequested_ && (maxFrames < 0 || frame < maxFrames); ++frame) {
        RunFrame();
        if (!virtualClock_) {
            // Deadlines advance by a fixed period, 16,666,666 ns at 60 frames per second, so a
            // slightly late frame is made up by shorter sleeps. The rate is never 0, as the
            // constructor and SetTargetFrameRate replace such values with 60.
            next += std::chrono::nanoseconds(1'000'000'000LL / targetFrameRate_);
            auto now = clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else if (now - next > std::chrono::milliseconds(250))
                next = now;  // fell far behind: do not try to catch up
        }
    }
}

}  // namespace zivad
