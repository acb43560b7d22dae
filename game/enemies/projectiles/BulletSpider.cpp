/*
 * Flies a sine wave by keeping two positions: a point that advances along the straight line, and
 * the shown one, offset sideways from it. Contacts are filtered by tag, so anything but the player
 * is passed through.
 */
#include "game/enemies/projectiles/BulletSpider.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/core/StaticValue.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"

namespace zivad {

BulletSpider::BulletSpider() {
    soundHit = "sfx_impact_flesh";
}

void BulletSpider::Active(const AttackData& data, const Transform& releasePoint, float speed,
                          Transform* parent) {
    BaseBulletEnemy::Active(data, releasePoint, speed, parent);
    startPos = releasePoint.position();
}

void BulletSpider::Move() {
    startPos += transform().right() * (moveSpeed * Time::deltaTime());
    // A zero rate would divide the phase into infinity and the position into NaN.
    const float wave =
        rate > 0.f ? std::sin(static_cast<float>(Time::timeSinceLevelLoad()) / rate) * amplitude : 0.f;
    // At rate 0.5 and amplitude 0.5 a full swing takes 2 pi x 0.5, about 3.14 seconds, and strays
    // 0.5 to each side.
    transform().SetPosition(startPos + transform().up() * wave);
}

void BulletSpider::OnContact(Collider2D& other) {
    GameObject* root = other.rootObject();
    if (!root->CompareTag(StaticValue::TAG_PLAYER)) return;
    if (UnitRegistry* registry = UnitRegistry::Current())
        if (BaseUnit* player = registry->GetUnit(root)) Strike(*player, attackData);
    // Reached even when no unit is registered for the player: the spit still bursts and is spent.
    SpawnHitEffect();
    Deactive();
}

void BulletSpider::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
