/*
 * Turns load requests into one scene switch at a fixed point of the frame. LoadScene and a
 * finished background load both just fill pending_, and SwitchIfDue later carries it out, so
 * objects are not destroyed in the middle of the call that asked.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace zivad {

void SceneManager::Register(const std::string& name, Builder builder, std::vector<std::string> preload) {
    entries_[name] = Entry{std::move(builder), std::move(preload)};
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> names;
    for (auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) return false;
    pending_ = name;
    // The latest request wins, and an operation tied to the replaced one is not marked done by
    // this switch.
    pendingAsync_.reset();
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    loads_.push_back(op);
    return op;
}

void SceneManager::AdvanceBackgroundLoads() {
    if (loads_.empty()) return;
    // One resource a frame keeps the frame short while a loading screen plays.
    auto& op = loads_.front();
    const auto& preload = entries_[op->sceneName].preload;
    if (op->preloaded < preload.size()) {
        const std::string& path = preload[op->preloaded++];
        // A missing resource is the scene's own business when it loads it; here
        // it only means there is nothing to warm.
        (void)Resources::LoadJsonCached(path);
    }
    const float total = static_cast<float>(std::max<size_t>(preload.size(), 1));
    const float done = preload.empty() ? 1.f : static_cast<float>(op->preloaded);
    // With 4 paths, progress is 0.225 after the first and 0.9 after the last; an empty list gives
    // 0.9 at once.
    op->progress_ = 0.9f * done / total;
    if (op->preloaded >= preload.size() && op->allowSceneActivation && pending_.empty()) {
        pending_ = op->sceneName;
        pendingAsync_ = op;
        // op refers into loads_, so this erase must come after its last use.
        loads_.erase(loads_.begin());
    }
}

void SceneManager::SwitchIfDue() {
    if (pending_.empty()) return;
    // The request is taken out before switching, so a load asked for by the builder or a listener
    // is kept for the next SwitchIfDue.
    std::string name = std::move(pending_);
    pending_.clear();
    auto op = std::move(pendingAsync_);
    pendingAsync_.reset();
    Switch(name);
    if (op) {
        op->progress_ = 1.f;
        op->done_ = true;
        if (op->completed) op->completed();
    }
}

// Listeners of sceneUnloading still see the old scene's name and handle; the world has the new
// handle before the builder runs.
void SceneManager::Switch(const std::string& name) {
    World& world = engine_.world();
    if (active_.loaded_) {
        sceneUnloading.Emit(active_);
        world.DestroyScene(active_.handle_);
        active_.loaded_ = false;
    }
    active_.name_ = name;
    active_.handle_ = ++nextHandle_;
    world.activeSceneHandle = active_.handle_;
    active_.loaded_ = true;
    engine_.OnSceneSwitched();
    // The entry exists: names are checked with Has when requested, and entries_ is never erased
    // from.
    entries_[name].builder(active_);
    // Listeners hear of it before any new object starts (next frame).
    sceneLoaded.Emit(active_);
}

}  // namespace zivad
