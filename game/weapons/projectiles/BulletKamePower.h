#pragma once
// The charged shot: sized by its charge, it flies through everything but an
// enemy, hurts the first one it meets and bursts with a blast that grows
// with the charge.
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletKamePower : public BaseBullet {
public:
    static constexpr float CHARGE_LARGE = 0.95f;
    static constexpr float CHARGE_MEDIUM = 0.7f;
    static constexpr float SHAKE_AMOUNT = 0.2f;
    static constexpr float SHAKE_DURATION = 0.2f;

    float percentCharge = 1.f;

    // Scaled to the charge in both axes.
    void Active(const AttackData& data, const Transform& releasePoint, float speed, float charge,
                Transform* parent = nullptr);
    void SpawnHitEffect() override;
    // The burst a charge gives.
    static EffectObjectName HitEffectFor(float charge);

protected:
    void OnContact(Collider2D& other) override;
    void ReturnToPool() override;
};

}  // namespace zivad
