#pragma once
// What the soldier's sensors share: the listener on the sensor's root, and
// the registered enemy a contact belongs to.
#include "engine/physics/Collider2D.h"
#include "game/core/StaticValue.h"
#include "game/units/BaseUnit.h"
#include "game/units/SensorListener.h"
#include "game/units/UnitRegistry.h"

namespace zivad {


inline SensorListener* ListenerOnRoot(Component& sensor) {
    BaseUnit* owner = sensor.transform().root()->gameObject()->GetComponent<BaseUnit>();
    return dynamic_cast<SensorListener*>(owner);
}

inline BaseUnit* RegisteredEnemy(Collider2D& other) {
    GameObject* root = other.rootObject();
    if (root->tag() != StaticValue::TAG_ENEMY) return nullptr;
    UnitRegistry* registry = UnitRegistry::Current();
    return registry ? registry->GetUnit(root) : nullptr;
}


}  // namespace zivad
