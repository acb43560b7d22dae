#pragma once
// The bomber's bomb: it falls under physics, tumbling from a random push,
// and hurts only what it hits directly (its record's radius is not used).
#include "game/enemies/projectiles/BaseBulletEnemy.h"

namespace zivad {

class Bomb : public BaseBulletEnemy {
public:
    static constexpr float PUSH_FORCE = 1000.f;
    static constexpr float SPIN_TORQUE = 250.f;

    Bomb();

    void Active(const AttackData& data, const Transform& releasePoint, float speed,
                Transform* parent = nullptr) override;
    // It falls; it does not fly.
    void Move() override {}

protected:
    void ReturnToPool() override;
};

}  // namespace zivad
