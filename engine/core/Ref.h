#pragma once
// Ref<T>: a weak handle to a game object or component. It reads as empty once
// the object is destroyed, so keeping one across frames is always safe; keep
// raw pointers only within a call.
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace zivad {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), token_(object ? object->Token() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Get()), token_(other.Get() ? other.Get()->Token() : nullptr) {}

    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

// A guard for callbacks: holds the owner's life token only.
class LifeGuard {
public:
    LifeGuard() = default;
    explicit LifeGuard(const Object* owner) : token_(owner ? owner->Token() : nullptr), owned_(owner != nullptr) {}
    // A guard without an owner is always alive.
    bool Alive() const { return !owned_ || (token_ && token_->alive); }

private:
    std::shared_ptr<LifeToken> token_;
    bool owned_ = false;
};

}  // namespace zivad
