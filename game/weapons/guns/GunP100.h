#pragma once
// The P100: spinning rounds that scatter, and an upward burst.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunP100 : public BaseGun {
public:
    GunP100();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
    void ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint,
                             bool isFacingRight) override;
};

}  // namespace zivad
