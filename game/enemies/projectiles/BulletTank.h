#pragma once
// The tank's shell: a plain flight that blows up with a shake.
#include "game/enemies/projectiles/BaseBulletEnemy.h"

namespace zivad {

class BulletTank : public BaseBulletEnemy {
public:
    BulletTank();

protected:
    void ReturnToPool() override;
};

}  // namespace zivad
