#pragma once
// One of the spread gun's five bullets: the plain flight and impact.
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletSpreadGun : public BaseBullet {
protected:
    void ReturnToPool() override;
};

}  // namespace zivad
