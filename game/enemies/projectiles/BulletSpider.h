#pragma once
// The spider's spit: it flies on a wave about its line and only the player
// stops it; walls and ground do not, and it posts no hit event.
#include "game/enemies/projectiles/BaseBulletEnemy.h"

namespace zivad {

class BulletSpider : public BaseBulletEnemy {
public:
    float amplitude = 0.5f;
    // Seconds of the wave's phase per radian; 0 or less flies straight.
    float rate = 0.5f;
    // The point on the line the wave swings about.
    Vec2 startPos;

    BulletSpider();

    void Active(const AttackData& data, const Transform& releasePoint, float speed,
                Transform* parent = nullptr) override;
    void Move() override;

protected:
    void OnContact(Collider2D& other) override;
    void ReturnToPool() override;
};

}  // namespace zivad
