#pragma once
// The uzi's bullet: the plain flight and impact.
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletUzi : public BaseBullet {
protected:
    void ReturnToPool() override;
};

}  // namespace zivad
