#pragma once
// The mini tesla: sparks that may stun what they hit, by the chance its
// stat asset gives.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunTeslaMini : public BaseGun {
public:
    GunTeslaMini();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;

    // One draw: the stun the shot carries, when it gets one.
    static bool RollStun(float stunChancePercent);
};

}  // namespace zivad
