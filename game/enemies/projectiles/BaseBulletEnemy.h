#pragma once
// The common part of the enemies' shots: they fly through their own side
// (the shooter's own body included, which a shot starts inside), hurt the
// player by the base rule, and each shows its own impact: an effect, an
// optional camera shake and a sound.
#include <string>

#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BaseBulletEnemy : public BaseBullet {
public:
    EffectObjectName hitEffect = EffectObjectName::BulletImpactNormal;
    // A sound name of the sound service; empty for none.
    std::string soundHit;
    // No shake when either is 0.
    float shakeAmount = 0.f;
    float shakeDuration = 0.f;

    BaseBulletEnemy();

    void SpawnHitEffect() override;

    // What an enemy shot passes through: anything whose root is tagged "Enemy".
    static bool IsOwnSide(const Collider2D& other);

protected:
    void OnContact(Collider2D& other) override;
};

}  // namespace zivad
