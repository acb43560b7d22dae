#pragma once
// The Famas: a special rifle that counts its rounds; straight shots and an upward burst.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunFamas : public BaseGun {
public:
    GunFamas();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
    void ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint,
                             bool isFacingRight) override;
};

}  // namespace zivad
