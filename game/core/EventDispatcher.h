#pragma once
// The game-wide event bus. It belongs to the scene that first used it and dies
// with that scene, taking every listener with it; the next scene gets a fresh,
// empty one. Listeners run at once, in registration order; registering the
// same callback twice makes it run twice.
//
// Payloads are typed: a poster passes any value, a listener names the type it
// expects and is skipped when the posted value is of another type (or absent).
// A listener is tied to the component that registered it and is never called
// once that component is destroyed.
#include <deque>
#include <functional>
#include <map>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "game/core/EventID.h"

namespace zivad {

// A posted payload: a pointer to the poster's value and its type. Valid only
// during the dispatch.
class EventParam {
public:
    EventParam() = default;
    template <typename T>
    static EventParam Of(const T& value) {
        EventParam p;
        p.ptr_ = &value;
        p.type_ = &typeid(T);
        return p;
    }
    bool Empty() const { return ptr_ == nullptr; }
    template <typename T>
    const T* As() const {
        return (type_ && *type_ == typeid(T)) ? static_cast<const T*>(ptr_) : nullptr;
    }

private:
    const void* ptr_ = nullptr;
    const std::type_info* type_ = nullptr;
};

class EventDispatcher : public Component {
public:
    using Callback = std::function<void(Component* sender, const EventParam& param)>;

    // The live dispatcher of the current scene, made on first use.
    static EventDispatcher& Instance();
    static bool HasInstance() { return instance_ != nullptr; }

    // A callback that takes no payload (or ignores it).
    void RegisterListener(EventID id, const Object* owner, Callback callback);
    // A callback that wants a payload of type T; posts of other types skip it.
    template <typename T>
    void RegisterListener(EventID id, const Object* owner, std::function<void(Component*, const T&)> callback) {
        RegisterListener(id, owner, [cb = std::move(callback)](Component* sender, const EventParam& p) {
            if (const T* value = p.As<T>()) cb(sender, *value);
        });
    }

    void PostEvent(EventID id, Component* sender, const EventParam& param = {});
    template <typename T>
    void PostEvent(EventID id, Component* sender, const T& payload) {
        PostEvent(id, sender, EventParam::Of(payload));
    }

    // Listeners still held for an event (dead owners not counted).
    size_t ListenerCount(EventID id) const;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Listener {
        LifeGuard guard;
        Callback callback;
    };
    // A deque keeps a running callback in place when another registers.
    std::map<EventID, std::deque<Listener>> listeners_;
    int dispatchDepth_ = 0;
    static inline EventDispatcher* instance_ = nullptr;
};

// Shorthands with the calling component as the first argument.
inline void RegisterListener(Component* self, EventID id, EventDispatcher::Callback callback) {
    EventDispatcher::Instance().RegisterListener(id, self, std::move(callback));
}
template <typename T>
void RegisterListener(Component* self, EventID id, std::function<void(Component*, const T&)> callback) {
    EventDispatcher::Instance().RegisterListener<T>(id, self, std::move(callback));
}
inline void PostEvent(Component* self, EventID id) { EventDispatcher::Instance().PostEvent(id, self); }
template <typename T>
void PostEvent(Component* self, EventID id, const T& payload) {
    EventDispatcher::Instance().PostEvent(id, self, payload);
}

}  // namespace zivad
