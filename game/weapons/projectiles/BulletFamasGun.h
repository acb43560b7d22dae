#pragma once
// The famas's bullet: the plain flight and impact.
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletFamasGun : public BaseBullet {
protected:
    void ReturnToPool() override;
};

}  // namespace zivad
