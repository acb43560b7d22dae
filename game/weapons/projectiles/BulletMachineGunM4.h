#pragma once
// The M4's bullet: the plain flight and impact.
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletMachineGunM4 : public BaseBullet {
protected:
    void ReturnToPool() override;
};

}  // namespace zivad
