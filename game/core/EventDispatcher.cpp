#include "game/core/EventDispatcher.h"

#include <cstdio>
#include <exception>

#include "engine/core/Engine.h"

namespace zivad {

EventDispatcher& EventDispatcher::Instance() {
    if (!instance_) {
        GameObject* holder = GameObject::Create("Singleton EventDispatcher");
        holder->AddComponent<EventDispatcher>();  // Awake makes it the instance
    }
    return *instance_;
}

void EventDispatcher::Awake() {
    if (instance_ && instance_ != this) {
        // A second dispatcher gives way to the one already serving.
        GameObject::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void EventDispatcher::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void EventDispatcher::RegisterListener(EventID id, const Object* owner, Callback callback) {
    auto& list = listeners_[id];
    // Listeners of destroyed components are dropped here, never mid-dispatch.
    if (dispatchDepth_ == 0) std::erase_if(list, [](const Listener& l) { return !l.guard.Alive(); });
    list.push_back(Listener{LifeGuard(owner), std::move(callback)});
}

void EventDispatcher::PostEvent(EventID id, Component* sender, const EventParam& param) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    // Read the length once: callbacks registered during this dispatch wait for
    // the next post. Index, because registering may grow the list.
    auto& list = it->second;  // map nodes and deque elements stay put
    const size_t count = list.size();
    ++dispatchDepth_;
    for (size_t i = 0; i < count; ++i) {
        if (!list[i].guard.Alive()) continue;
        try {
            list[i].callback(sender, param);
        } catch (const std::exception& e) {
            // A failing listener ends this dispatch; later listeners are not called.
            std::fprintf(stderr, "zivad: a listener of %s failed: %s\n", EventIDName(id), e.what());
            break;
        } catch (...) {
            std::fprintf(stderr, "zivad: a listener of %s failed\n", EventIDName(id));
            break;
        }
    }
    --dispatchDepth_;
}

size_t EventDispatcher::ListenerCount(EventID id) const {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return 0;
    size_t n = 0;
    for (auto& l : it->second) n += l.guard.Alive() ? 1 : 0;
    return n;
}

}  // namespace zivad
