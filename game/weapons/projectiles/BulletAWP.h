#pragma once
// The AWP's bullet: it pierces exactly like the sniper rifle's.
#include "game/weapons/projectiles/BulletSniperRifle.h"

namespace zivad {

class BulletAWP : public BulletSniperRifle {
protected:
    void ReturnToPool() override;
};

}  // namespace zivad
