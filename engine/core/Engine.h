#pragma once
// The engine instance: owns the objects of every loaded scene, the routines,
// the scenes, the clock and the systems (physics, animation, drawing, audio,
// input) and runs the frame. There is one at a time; Engine::Current() finds it.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"

namespace zivad {

struct EngineConfig {
    bool headless = true;      // null renderer, silent audio, virtual clock
    int targetFrameRate = 60;  // frames per second the loop aims at
    uint64_t seed = 0;         // 0: from ZIVAD_SEED, else the fallback seed, else the clock
    std::string assetsDir;     // content root; empty: the built-in path
    std::string dataDir;       // where the stored settings live; empty: the default
};

// A part of the engine that takes a turn in the frame. Systems run in the
// order of their `order` value within each phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}
    // After every FixedUpdate: the physics step and its contacts.
    virtual void FixedStep(float /*dt*/) {}
    // After every component's Update, before routines resume.
    virtual void Update(float /*dt*/) {}
    // After every LateUpdate.
    virtual void LateUpdate(float /*dt*/) {}
    virtual void Draw() {}
    // After end-of-frame routines, before destroys.
    virtual void EndOfFrame() {}
    // An object stopped being active in the hierarchy (deactivated or about
    // to be destroyed). Called for each object of the subtree.
    virtual void OnObjectDeactivated(GameObject& /*object*/) {}
    virtual void OnLayerChanged(GameObject& /*object*/) {}
};

class World {
public:
    World();
    ~World();

    GameObject* CreateObject(const std::string& name, Transform* parent, bool active);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyAfter(GameObject* object, double seconds);
    GameObject* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t LiveObjectCount() const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->isPendingDestroy() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->isPendingDestroy() || (!includeInactive && !o->activeInHierarchy())) continue;
            o->GetComponents<T>(out);
        }
    }

    // Frame phases, called by Engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDelayedDestroys();
    void ProcessDestroys();
    void BroadcastApplicationPause(bool paused);
    // Destroys every object of a scene handle (scene switch), or all of them.
    void DestroyScene(int sceneHandle);
    void DestroyAll();

    // Called by GameObject and Component.
    void OnAttached(Component* component);
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    void NotifyLayerChanged(GameObject& object);

    int activeSceneHandle = 1;
    std::vector<EngineSystem*>* systems = nullptr;

private:
    void CollectSubtree(GameObject* root, std::vector<GameObject*>& out, bool onlyActiveSelf);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void FreeDead();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order: the order of Update calls
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<GameObject*> scratch_;
    // Subtree lists for Activate/Deactivate, one per nesting level (hooks may
    // switch other objects on or off), so a warm frame allocates nothing.
    std::vector<std::vector<GameObject*>> subtreeBuffers_;
    size_t subtreeDepth_ = 0;
    std::vector<GameObject*>& TakeSubtreeBuffer();
    bool anyDead_ = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return current_ != nullptr; }
    // The seed of engines made later whose config and environment give none
    // (0: the clock). The test programs set 1.
    static void SetFallbackSeed(uint64_t seed) { fallbackSeed_ = seed; }

    // One frame, timed by the clock (virtual clock: one target frame).
    void RunFrame();
    // One frame that lasts exactly this many seconds of real time (virtual
    // clock only; tests and headless runs).
    void Step(double seconds);
    // Runs frames until Quit() or until maxFrames frames ran (negative: no
    // limit). Paces to the target frame rate on the steady clock.
    void Run(int64_t maxFrames = -1);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    bool headless() const { return config_.headless; }
    const EngineConfig& config() const { return config_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Clock& clock() { return *clock_; }

    // The stored settings (the profile lives there). An in-memory store until
    // the app hands over the one on disk.
    KeyValueStore& settings() { return *settings_; }
    void SetSettings(std::unique_ptr<KeyValueStore> store);

    // Systems are owned by the engine and live until it goes.
    template <typename T>
    T* AddSystem(std::unique_ptr<T> system, int order = 0) {
        T* raw = system.get();
        AddSystemImpl(std::move(system), order, typeid(T));
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        for (auto& e : systemEntries_)
            if (e.type == typeid(T)) return static_cast<T*>(e.system.get());
        return nullptr;
    }

    // The window's focus went (true) or came back (false).
    void NotifyApplicationPause(bool paused);

    // Called by a frame's end when a scene switch is due.
    void OnSceneSwitched();

private:
    void AddSystemImpl(std::unique_ptr<EngineSystem> system, int order, std::type_index type);
    void Frame(double realDelta);

    struct SystemEntry {
        std::unique_ptr<EngineSystem> system;
        int order;
        std::type_index type;
    };

    EngineConfig config_;
    int targetFrameRate_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<KeyValueStore> settings_;
    VirtualClock* virtualClock_ = nullptr;
    double lastClock_ = 0.0;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    std::vector<SystemEntry> systemEntries_;
    std::vector<EngineSystem*> systems_;
    MainThreadQueue mainThread_;
    RoutineScheduler routines_;
    World world_;
    SceneManager scenes_;
    static inline Engine* current_ = nullptr;
    static inline uint64_t fallbackSeed_ = 0;
};

}  // namespace zivad
