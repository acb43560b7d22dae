#pragma once
// The uzi: a fast pistol whose bullets scatter a little; it fans a burst upward.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunUzi : public BaseGun {
public:
    GunUzi();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
    void ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint,
                             bool isFacingRight) override;
};

}  // namespace zivad
