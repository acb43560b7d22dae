#pragma once
// The bazooka: its rocket homes on the body centre of the shooter's target.
#include "game/enemies/weapons/BaseGunEnemy.h"

namespace zivad {

class GunEnemyBazooka : public BaseGunEnemy {
protected:
    Component* ReleaseBullet(BaseUnit* attacker, BaseUnit* target) override;
};

}  // namespace zivad
