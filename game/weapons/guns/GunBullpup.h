#pragma once
// The bullpup rifle: scattering bullets and an upward burst.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunBullpup : public BaseGun {
public:
    GunBullpup();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
    void ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint,
                             bool isFacingRight) override;
};

}  // namespace zivad
