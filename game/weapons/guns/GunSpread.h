#pragma once
// The spread gun: five bullets per shot, fanned 10 degrees apart.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunSpread : public BaseGun {
public:
    static constexpr int BULLETS_PER_SHOT = 5;
    static constexpr float STEP_DEGREES = 10.f;

    GunSpread();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
};

}  // namespace zivad
