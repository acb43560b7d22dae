#pragma once
// The general's pistol.
#include "game/enemies/weapons/BaseGunEnemy.h"

namespace zivad {

class GunEnemyPistol : public BaseGunEnemy {
protected:
    Component* ReleaseBullet(BaseUnit* attacker, BaseUnit* target) override;
};

}  // namespace zivad
