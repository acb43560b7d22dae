#pragma once
// The enemy sniper's rifle, with a laser sight the sniper shows while it
// holds a target.
#include "game/core/AttackData.h"
#include "game/enemies/weapons/BaseGunEnemy.h"
#include "game/enemies/weapons/SniperLaser.h"

namespace zivad {

class GunEnemyAWP : public BaseGunEnemy {
public:
    Ref<SniperLaser> laserAim;

    void ActiveLaserAim(bool isActive);

    // The hit came from the player's AWP: a gun id the gun table knows as
    // that gun. An id the table lacks (or no table) is not the AWP.
    static bool IsFromGunAWP(const AttackData& attackData);

protected:
    Component* ReleaseBullet(BaseUnit* attacker, BaseUnit* target) override;
};

}  // namespace zivad
