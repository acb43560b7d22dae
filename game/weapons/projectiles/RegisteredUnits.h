#pragma once
// The stage's registered units, walked in a fixed order: the order their
// objects were made. Homing rockets and chain lightning choose among them,
// and their tie rules need an order that is the same on every run.
// Registered units sit on root objects, so only roots are looked up.
#include "engine/core/Engine.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"

namespace zivad {

class RegisteredUnits {
public:
    RegisteredUnits() = delete;

    static constexpr float NEAREST_ENEMY_RANGE = 15.f;

    template <typename F>
    static void ForEach(F&& visit) {
        UnitRegistry* registry = UnitRegistry::Current();
        if (!registry || !Engine::HasCurrent()) return;
        for (const auto& object : Engine::Current().world().objects()) {
            if (object->transform().parent() || object->isPendingDestroy()) continue;
            if (BaseUnit* unit = registry->GetUnit(object.get())) visit(*unit);
        }
    }

    // The live unit tagged "Enemy" whose body centre is nearest the point,
    // within maxDistance; of equally near ones the later wins.
    static BaseUnit* NearestEnemy(Vec2 from, float maxDistance = NEAREST_ENEMY_RANGE);
};

}  // namespace zivad
