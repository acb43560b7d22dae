/*
 * Finds a gun's holder by climbing to the topmost parent and casting each component there to
 * WeaponHolder, passing over those already marked for destruction.
 */
#include "game/weapons/WeaponHolder.h"

#include "engine/core/GameObject.h"

namespace zivad {

WeaponHolder* WeaponHolder::OnRootOf(const GameObject& object) {
    const Transform* top = &object.transform();
    while (top->parent()) top = top->parent();
    for (const auto& component : top->gameObject()->components()) {
        if (component->isPendingDestroy()) continue;
        if (auto* holder = dynamic_cast<WeaponHolder*>(component.get())) return holder;
    }
    return nullptr;
}

}  // namespace zivad
