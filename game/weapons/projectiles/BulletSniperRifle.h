#pragma once
// The sniper rifle's bullet: it pierces. Each enemy it passes takes the hit,
// 15 % weaker per enemy already passed (the reductions compound: 1, 0.85,
// 0.595); it stops in the third. Ground and walls neither stop nor slow it.
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletSniperRifle : public BaseBullet {
public:
    static constexpr int MAX_ENEMIES = 3;
    static constexpr float DAMAGE_LOSS_PER_ENEMY = 0.15f;

    int hitEnemies = 0;

    void Active(const AttackData& data, const Transform& releasePoint, float speed,
                Transform* parent = nullptr) override;
    void SpawnHitEffect() override;

protected:
    void OnContact(Collider2D& other) override;
    void ReturnToPool() override;
};

}  // namespace zivad
