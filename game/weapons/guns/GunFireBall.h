#pragma once
// The fire ball gun: a growing ball that burns everything it passes over.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunFireBall : public BaseGun {
public:
    GunFireBall();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
};

}  // namespace zivad
