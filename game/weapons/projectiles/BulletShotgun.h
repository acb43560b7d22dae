#pragma once
// The shotgun's pellet: it passes through everything, hurting every enemy
// it touches, and ends at its range instead of at the screen's edge.
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletShotgun : public BaseBullet {
public:
    // Range from where it was fired (set on the template).
    float distance = 4.f;
    Vec2 startPoint;

    void Active(const AttackData& data, const Transform& releasePoint, float speed,
                Transform* parent = nullptr) override;
    void TrackingDeactive() override;
    void SpawnHitEffect() override {}

protected:
    void OnContact(Collider2D& other) override;
    void ReturnToPool() override;
};

}  // namespace zivad
