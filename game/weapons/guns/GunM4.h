#pragma once
// The M4: the soldier's first rifle; bullets scatter, and it fans a burst upward.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunM4 : public BaseGun {
public:
    GunM4();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
    void ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint,
                             bool isFacingRight) override;
};

}  // namespace zivad
