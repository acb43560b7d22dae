// The life cycle rules of objects and components, one test per rule.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/resources/Resources.h"

namespace zivad::test {
namespace {

class Lifecycle : public ::testing::Test {
protected:
    Log log;  // outlives the engine, whose teardown still calls hooks
    Engine engine{EngineConfig{}};
};

TEST_F(Lifecycle, AwakeAndOnEnableRunAtOnceStartWaitsForNextFrame) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    EXPECT_FALSE(r->started());
    engine.Step(0.025);  // long enough for one fixed step
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringAFrameIsAwakeAtOnceAndStartsNextFrame) {
    // The done flag limits it to one spawn, so the second frame shows only how the first child
    // starts.
    struct Spawner : Component {
        Log* log;
        bool done = false;
        explicit Spawner(Log* l) : log(l) {}
        void Update() override {
            if (done) return;
            done = true;
            GameObject::Create("child")->AddComponent<Recorder>(log, "b");
            log->push_back("spawned");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>(&log);
    engine.RunFrame();  // Spawner starts, updates, spawns
    // b is awake in the frame it was made but gets neither Start nor Update then.
    EXPECT_EQ(log, (Log{"b.Awake", "b.OnEnable", "spawned"}));
    log.clear();
    engine.RunFrame();
    EXPECT_EQ(log.front(), "b.Start");
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    GameObject* go = GameObject::Create("a", nullptr, /*active=*/false);
    // Adding a component to an inactive object runs no hook; Awake is held back until the object
    // is first activated.
    auto* r = go->AddComponent<Recorder>(&log, "a");
    engine.RunFrame();
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    engine.RunFrame();
    EXPECT_TRUE(r->started());
    // Awake runs once, whatever happens next.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(r->Count("Awake"), 1);
    // One call comes from the first activation and one from switching the object off and on again.
    EXPECT_EQ(r->Count("OnEnable"), 2);
}

TEST_F(Lifecycle, StartWaitsUntilTheComponentIsEnabled) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&log, "a");
    // Awake and OnEnable have already run by now, but Start is still pending, and disabling holds
    // it back for as long as it lasts.
    r->SetEnabled(false);
    Frames(engine, 3);
    EXPECT_EQ(r->Count("Start"), 0);
    r->SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(r->Count("Start"), 1);
    Frames(engine, 2);
    // Start is still at one after more frames: it runs once in a component's life, not once per
    // enable.
    EXPECT_EQ(r->Count("Start"), 1);
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameHooks) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&log, "a");
    engine.RunFrame();
    log.clear();
    r->SetEnabled(false);
    EXPECT_EQ(log, (Log{"a.OnDisable"}));
    Frames(engine, 3);
    EXPECT_EQ(log, (Log{"a.OnDisable"}));
    r->SetEnabled(true);
    // Enabling calls OnEnable at once, without waiting for a frame.
    EXPECT_EQ(log.back(), "a.OnEnable");
}

TEST_F(Lifecycle, DisabledComponentKeepsItsRoutinesAndDelayedCalls) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&log, "a");
    int ticks = 0;
    bool delayed = false;
    // The counter goes in as a parameter because a coroutine copies its parameters into its own
    // frame. A capture would live in the temporary lambda, which is gone before the routine first
    // resumes.
    r->StartRoutine([](int* t) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*t;
        }
    }(&ticks));
    StartDelayAction(r, [&] { delayed = true; }, 0.1f);
    r->SetEnabled(false);
    // Ten frames of 1/60 s make about 0.167 s, past the 0.1 s delay, and give the routine one tick
    // per frame.
    Frames(engine, 10);
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(delayed);
}

TEST_F(Lifecycle, DeactivatingStopsRoutinesAndDelayedCallsAndCallsOnDisable) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    auto* rp = parent->AddComponent<Recorder>(&log, "p");
    auto* rc = child->AddComponent<Recorder>(&log, "c");
    int ticks = 0;
    bool delayed = false;
    rc->StartRoutine([](int* t) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*t;
        }
    }(&ticks));
    StartDelayAction(rc, [&] { delayed = true; }, 0.1f);
    // One frame lets the routine tick once but covers only about 0.017 s, so the 0.1 s call is
    // still pending when the parent is switched off.
    engine.RunFrame();
    ASSERT_EQ(ticks, 1);
    log.clear();
    parent->SetActive(false);
    // OnDisable reaches the child through its parent, parent first, and has run by the time
    // SetActive returns.
    EXPECT_EQ(log, (Log{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched; only its state in the hierarchy follows the parent. That
    // is why it comes back when the parent does.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    // The log was cleared after the first activation, so this counts only the OnEnable from
    // switching back on.
    EXPECT_EQ(rp->Count("OnEnable"), 1);
    // Twenty frames are about 0.33 s, well past the 0.1 s at which the delayed call would have
    // come.
    Frames(engine, 20);
    EXPECT_EQ(ticks, 1) << "a stopped routine stays stopped after reactivation";
    EXPECT_FALSE(delayed);
    EXPECT_EQ(rc->Count("OnEnable"), 1);
    // A switched-off object refuses new routines.
    child->SetActive(false);
    // Refusal shows as an invalid handle, so a caller can tell that nothing was started.
    EXPECT_FALSE(rc->StartRoutine([]() -> Routine { co_return; }()).Valid());
}

TEST_F(Lifecycle, DestroyIsDeferredCallsOnDisableOnDestroyAndEmptiesRefs) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    auto* rp = parent->AddComponent<Recorder>(&log, "p");
    child->AddComponent<Recorder>(&log, "c");
    Ref<GameObject> refParent(parent), refChild(child);
    Ref<Recorder> refComp(rp);
    engine.RunFrame();
    log.clear();
    GameObject::Destroy(parent);
    // The objects are only marked so far: references still hold and no hook has run until the end
    // of the next frame.
    EXPECT_TRUE(refParent);
    EXPECT_TRUE(parent->isPendingDestroy());
    EXPECT_TRUE(child->isPendingDestroy());
    EXPECT_TRUE(log.empty());
    engine.RunFrame();
    // No more frame hooks once destroy was asked for; then the end of frame.
    EXPECT_EQ(log, (Log{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refComp);
    EXPECT_EQ(GameObject::Find("p"), nullptr);
    // Destroying the parent takes the child along, so no object is left in the world.
    EXPECT_EQ(engine.world().LiveObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAnInactiveObjectSkipsOnDisableButStillCallsOnDestroyOfAwakeComponents) {
    GameObject* woke = GameObject::Create("w");
    woke->AddComponent<Recorder>(&log, "w");
    woke->SetActive(false);
    // This one is created inactive and never switched on, so its component never wakes.
    GameObject* never = GameObject::Create("n", nullptr, false);
    never->AddComponent<Recorder>(&log, "n");
    log.clear();
    GameObject::Destroy(woke);
    GameObject::Destroy(never);
    engine.RunFrame();
    // The first object had its OnDisable when it was switched off, before the log was cleared, so
    // only OnDestroy is left. The second gets no hook, since OnDestroy is paired with Awake.
    EXPECT_EQ(log, (Log{"w.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&log, "a");
    Ref<Recorder> ref(r);
    engine.RunFrame();
    log.clear();
    GameObject::Destroy(r);
    // The component can no longer be looked up as soon as destroy is asked for, although its hooks
    // run only at the end of the frame.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    engine.RunFrame();
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_NE(GameObject::Find("a"), nullptr);
}

TEST_F(Lifecycle, DestroyFromOnDestroyIsHandledInTheSameFrame) {
    // Asks for another destroy while the engine is already carrying one out, so the pending work
    // grows as it is handled.
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override { GameObject::Destroy(next); }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> rb(b);
    GameObject::Destroy(a);
    engine.RunFrame();
    EXPECT_FALSE(rb);
}

TEST_F(Lifecycle, DelayedDestroyUsesGameTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    // The 25 frames below reach about 0.417 s, short of 0.5 s; ten more reach about 0.583 s and
    // pass it.
    GameObject::Destroy(go, 0.5f);
    Frames(engine, 25);  // 0.4166 s
    EXPECT_TRUE(ref);
    Frames(engine, 10);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ApplicationPauseReachesActiveEnabledComponents) {
    GameObject::Create("a")->AddComponent<Recorder>(&log, "a");
    auto* off = GameObject::Create("b")->AddComponent<Recorder>(&log, "b");
    off->SetEnabled(false);
    // Drops the Awake, OnEnable and OnDisable entries from the setup, leaving only the pause calls
    // to compare.
    log.clear();
    engine.NotifyApplicationPause(true);
    engine.NotifyApplicationPause(false);
    EXPECT_EQ(log, (Log{"a.Pause", "a.Resume"}));
}

TEST_F(Lifecycle, TemplatesWakeWithTheirSettingsInPlace) {
    // Awake copies the speed it finds. The starting value of -1 tells a component that never woke
    // from one that woke with speed 0.
    struct Tuned : Component {
        int speed = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = speed; }
    };
    // The speeds are set after AddComponent has returned, so Awake must wait until the whole
    // builder is done. If it ran at once, both components would see 0 instead of 7 and 3.
    Prefabs::Register("tuned", [](GameObject& root) {
        root.AddComponent<Tuned>()->speed = 7;
        GameObject::Create("gun", &root.transform())->AddComponent<Tuned>()->speed = 3;
    });
    // The root is switched off inside its own builder, so Awake does not run at all.
    Prefabs::Register("parked", [](GameObject& root) {
        root.AddComponent<Tuned>();
        root.SetActive(false);
    });
    GameObject* a = Prefabs::Instantiate("tuned");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Tuned>()->seenInAwake, 7);
    EXPECT_EQ(a->transform().Find("gun")->gameObject()->GetComponent<Tuned>()->seenInAwake, 3);
    GameObject* b = Prefabs::Instantiate("parked");
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(b->GetComponent<Tuned>()->awoken());
    // An unknown name gives null.
    EXPECT_EQ(Prefabs::Instantiate("nothing"), nullptr);
    // The builders were registered through static calls, so they are dropped here to leave nothing
    // behind for other tests.
    Prefabs::Clear();
}

TEST_F(Lifecycle, FindByNameAndTypeSeeOnlyActiveObjects) {
    GameObject* a = GameObject::Create("a");
    GameObject* hidden = GameObject::Create("hidden", nullptr, false);
    GameObject::Create("leaf", &a->transform());
    hidden->AddComponent<Recorder>(&log, "h");
    EXPECT_EQ(GameObject::Find("a"), a);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    // A slash makes the name a path, here from a to its child leaf.
    EXPECT_NE(GameObject::Find("a/leaf"), nullptr);
    EXPECT_EQ(engine.world().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(engine.world().FindObjectOfType<Recorder>(/*includeInactive=*/true), nullptr);
}

}  // namespace
}  // namespace zivad::test
