#pragma once
// The sniper rifle: slow, straight, piercing shots; no burst.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunSniperRifle : public BaseGun {
public:
    GunSniperRifle();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
};

}  // namespace zivad
