#pragma once
// The rifle soldier's bullet: the plain flight and impact.
#include "game/enemies/projectiles/BaseBulletEnemy.h"

namespace zivad {

class BulletRifle : public BaseBulletEnemy {
public:
    BulletRifle();

protected:
    void ReturnToPool() override;
};

}  // namespace zivad
