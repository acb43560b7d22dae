#pragma once
// The spider: walks up to the player and spits wavy projectiles at it.
#include <string>

#include "game/enemies/EnemyPool.h"

namespace zivad {

class EnemySpider : public PooledEnemy<EnemySpider> {
public:
    // The spit's template ("BulletSpider").
    std::string bulletPrefab;
    bool flagShoot = false;

    void LoadScriptableObject() override;
    void Attack() override;
    void ReleaseAttack() override;
    // Its reach is its near sensor's, never rolled.
    void SetCloseRange() override;
};

}  // namespace zivad
