#pragma once
// The pistol's bullet: the plain flight and impact.
#include "game/enemies/projectiles/BaseBulletEnemy.h"

namespace zivad {

class BulletPistol : public BaseBulletEnemy {
public:
    BulletPistol();

protected:
    void ReturnToPool() override;
};

}  // namespace zivad
