#pragma once
// The Scar-H: heavy rounds on a straight line, and an upward burst.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunScarH : public BaseGun {
public:
    GunScarH();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
    void ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint,
                             bool isFacingRight) override;
};

}  // namespace zivad
