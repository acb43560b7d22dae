/*
 * Ends a pellet by lifetime or by its distance from the firing point, while contacts deal damage
 * without ending the flight.
 */
#include "game/weapons/projectiles/BulletShotgun.h"

#include "game/units/BaseUnit.h"

namespace zivad {

void BulletShotgun::Active(const AttackData& data, const Transform& releasePoint, float speed,
                           Transform* parent) {
    BaseBullet::Active(data, releasePoint, speed, parent);
    startPoint = transform().position();
}

void BulletShotgun::TrackingDeactive() {
    if (TrackLifeTime()) return;
    if (Vec2::Distance(transform().position(), startPoint) >= distance) Deactive();
}

void BulletShotgun::OnContact(Collider2D& other) {
    // attackData stays unchanged and nothing deactivates the pellet here, so later victims take
    // the same damage as the first.
    if (BaseUnit* victim = FindVictim(other)) Strike(*victim, attackData);
}

void BulletShotgun::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
