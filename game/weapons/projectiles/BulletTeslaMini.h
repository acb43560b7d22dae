#pragma once
// The mini tesla's spark; its gun may add a stun to the hit.
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletTeslaMini : public BaseBullet {
public:
    void SpawnHitEffect() override;

protected:
    void ReturnToPool() override;
};

}  // namespace zivad
