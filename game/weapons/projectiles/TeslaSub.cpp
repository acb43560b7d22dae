/*
 * Draws one bolt to a target and passes hits on to it. Aim and Hide change the target and the
 * object's active state together, and Tesla reads that state to decide which branches strike.
 */
#include "game/weapons/projectiles/TeslaSub.h"

#include "game/units/BaseUnit.h"
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

void TeslaSub::Awake() {
    if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
}

void TeslaSub::Aim(Vec2 from, BaseUnit& unit) {
    target = &unit;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (LineRenderer* line = lineRenderer.Get()) {
        const auto& points = bolt_.Generate(from, unit.BodyCenterPoint(), generations, chaosFactor, random_);
        line->SetPositions(points.data(), static_cast<int>(points.size()));
    }
}

void TeslaSub::Hide() {
    target = nullptr;
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void TeslaSub::Strike(const AttackData& record) {
    BaseUnit* unit = target.Get();
    // The target may have died since Aim, which checks neither flag itself.
    if (!unit || unit->isDead || unit->isImmortal) return;
    BaseBullet::Strike(*unit, record);
}

}  // namespace zivad
