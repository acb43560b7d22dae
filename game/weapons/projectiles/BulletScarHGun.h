#pragma once
// The SCAR-H's heavy bullet: a small blast on impact.
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletScarHGun : public BaseBullet {
public:
    void SpawnHitEffect() override;

protected:
    void ReturnToPool() override;
};

}  // namespace zivad
