#pragma once
// Reusable objects instead of ones made and destroyed during play
// (projectiles, enemies, damage numbers, pick-ups). The pattern every pooled
// kind follows:
//
//   1. take:     Bullet* b = pool.Get();   // a stored one, or a new one from the factory
//   2. Active:   b->Active(...);           // the object sets itself up and shows itself (SetActive(true))
//   3. Deactive: when its life ends it hides itself and hands itself back:
//                    gameObject()->SetActive(false); pool.Return(this);
//
// The pool is a last-in, first-out stack. It keeps weak handles only, so an
// object destroyed while stored (a scene unload) is skipped, never handed
// out. An object returned twice is stored once, so two users can never be
// handed the same object; one that was switched back on while stored is in
// someone's use and is dropped from the store, not handed out again.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace zivad {

// T is GameObject or a component type.
template <typename T>
class ObjectPool {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "a pool holds game objects or components");

public:
    using Factory = std::function<T*()>;

    explicit ObjectPool(Factory factory, size_t initialCapacity = 8) : factory_(std::move(factory)) {
        stored_.reserve(initialCapacity);
    }

    // The most recently returned object still fit for use, else a new one
    // from the factory (nullptr only if the factory gives none). A stored
    // object comes back inactive: activating it is the caller's Active.
    T* Get() {
        if (T* t = Take()) return t;
        return factory_ ? factory_() : nullptr;
    }

    // A stored object, or nullptr; never makes one.
    T* Take() {
        while (!stored_.empty()) {
            T* t = stored_.back().Get();
            stored_.pop_back();
            if (Usable(t)) return t;
        }
        return nullptr;
    }

    // Stores the object, switching it off if the caller has not. False when
    // it is already stored, destroyed or being destroyed, or null.
    bool Return(T* t) {
        if (!t || !t->IsAlive()) return false;
        if constexpr (!std::is_same_v<T, GameObject>)
            if (t->isPendingDestroy()) return false;
        GameObject* o = ObjectOf(t);
        if (!o || o->isPendingDestroy()) return false;
        if (Contains(t)) return false;
        // Stored before switching off: a Deactive reached again from
        // OnDisable then finds it stored and does nothing.
        stored_.push_back(Ref<T>(t));
        if (o->activeSelf()) o->SetActive(false);
        return true;
    }

    // Makes objects ahead of need and stores them.
    void Prewarm(size_t count) {
        for (size_t i = 0; i < count && factory_; ++i)
            if (T* t = factory_()) Return(t);
    }

    bool Contains(const T* t) const {
        return std::any_of(stored_.begin(), stored_.end(), [t](const Ref<T>& r) { return r.Get() == t; });
    }
    // Stored objects still fit for use.
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(stored_.begin(), stored_.end(), [](const Ref<T>& r) { return Usable(r.Get()); }));
    }
    // Forgets every stored object (they are not destroyed).
    void Clear() { stored_.clear(); }

private:
    static GameObject* ObjectOf(T* t) {
        if constexpr (std::is_same_v<T, GameObject>)
            return t;
        else
            return t->gameObject();
    }
    static bool Usable(T* t) {
        if (!t) return false;  // destroyed while stored
        if constexpr (!std::is_same_v<T, GameObject>)
            if (t->isPendingDestroy()) return false;
        GameObject* o = ObjectOf(const_cast<T*>(t));
        return o && !o->isPendingDestroy() && !o->activeSelf();
    }

    Factory factory_;
    std::vector<Ref<T>> stored_;
};

using GameObjectPool = ObjectPool<GameObject>;

}  // namespace zivad
