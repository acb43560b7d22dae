#pragma once
// Scenes are registered by name with a builder that creates their objects.
// Loading one destroys the objects of the scene before it (all but those kept
// with DontDestroyOnLoad), builds the new one, tells the sceneLoaded
// listeners, and the new objects start in the next frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace zivad {

class Engine;

class Scene {
public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }

private:
    friend class SceneManager;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
};

// A scene being loaded in the background: progress runs from 0 to 0.9 while
// the scene's resources are read, then stops until allowSceneActivation is
// set; the switch happens at the end of that frame and progress becomes 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // Runs once the new scene is active.
    std::function<void()> completed;

private:
    friend class SceneManager;
    std::string sceneName;
    size_t preloaded = 0;
    float progress_ = 0.f;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // preload: resource paths (JSON or text) read in the background load
    // before the scene switches.
    void Register(const std::string& name, Builder builder, std::vector<std::string> preload = {});
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }
    std::vector<std::string> Names() const;

    // Switches at the end of this frame. Returns false for an unknown name.
    bool LoadScene(const std::string& name);
    // Returns nullptr for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const Scene& GetActiveScene() const { return active_; }

    // Runs after a new scene is built, before any of its objects start.
    Signal<const Scene&> sceneLoaded;
    // Runs before the old scene's objects are destroyed.
    Signal<const Scene&> sceneUnloading;

    // Frame hooks, called by Engine.
    void AdvanceBackgroundLoads();
    void SwitchIfDue();

private:
    struct Entry {
        Builder builder;
        std::vector<std::string> preload;
    };
    void Switch(const std::string& name);

    Engine& engine_;
    std::map<std::string, Entry> entries_;
    Scene active_;
    std::string pending_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
    int nextHandle_ = 1;
};

}  // namespace zivad
