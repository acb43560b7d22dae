#pragma once
// The submarine boss's torpedo: a plain flight that blows up with a shake.
#include "game/enemies/projectiles/BaseBulletEnemy.h"

namespace zivad {

class Torpedo : public BaseBulletEnemy {
public:
    Torpedo();

protected:
    void ReturnToPool() override;
};

}  // namespace zivad
