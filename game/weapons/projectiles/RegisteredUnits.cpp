/*
 * Finds the closest living enemy in one pass that keeps a running best distance.
 */
#include "game/weapons/projectiles/RegisteredUnits.h"

#include "game/core/StaticValue.h"

namespace zivad {

BaseUnit* RegisteredUnits::NearestEnemy(Vec2 from, float maxDistance) {
    BaseUnit* nearest = nullptr;
    float best = maxDistance;
    ForEach([&](BaseUnit& unit) {
        if (unit.isDead || !unit.gameObject()->CompareTag(StaticValue::TAG_ENEMY)) return;
        const float d = Vec2::Distance(unit.BodyCenterPoint(), from);
        // A unit at exactly maxDistance still counts; null means none was in range.
        if (d <= best) {
            best = d;
            nearest = &unit;
        }
    });
    return nearest;
}

}  // namespace zivad
