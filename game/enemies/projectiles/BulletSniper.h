#pragma once
// The enemy sniper's bullet: a plain flight with a small blast.
#include "game/enemies/projectiles/BaseBulletEnemy.h"

namespace zivad {

class BulletSniper : public BaseBulletEnemy {
public:
    BulletSniper();

protected:
    void ReturnToPool() override;
};

}  // namespace zivad
