#pragma once
// The bullpup's bullet: the plain flight and impact.
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletBullpup : public BaseBullet {
protected:
    void ReturnToPool() override;
};

}  // namespace zivad
