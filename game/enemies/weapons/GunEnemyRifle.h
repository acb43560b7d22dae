#pragma once
// The rifle of the rifle soldiers, grenadiers and parachutists.
#include "game/enemies/weapons/BaseGunEnemy.h"

namespace zivad {

class GunEnemyRifle : public BaseGunEnemy {
protected:
    Component* ReleaseBullet(BaseUnit* attacker, BaseUnit* target) override;
};

}  // namespace zivad
