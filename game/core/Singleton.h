#pragma once
// Find-or-create access to a single-instance component: the one held if it is
// still alive, else an active one found in the loaded scenes, else a new object
// named after the type with a fresh T on it. It does not keep the object
// through scene loads; types that must last do that themselves.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"

namespace zivad {

template <typename T>
class Singleton {
public:
    static T& Instance() {
        if (T* held = instance_.Get(); held && !held->isPendingDestroy()) return *held;
        if (T* found = Engine::Current().world().template FindObjectOfType<T>()) {
            instance_ = found;
            return *found;
        }
        T* made = GameObject::Create(TypeName())->template AddComponent<T>();
        instance_ = made;
        return *made;
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }
    // For a component that claims the slot itself (in its Awake).
    static void Hold(T* instance) { instance_ = instance; }

private:
    static std::string TypeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
        return name;
    }
    static inline Ref<T> instance_;
};

}  // namespace zivad
