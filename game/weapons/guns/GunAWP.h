#pragma once
// The AWP: the heaviest straight, piercing shot; no burst.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunAWP : public BaseGun {
public:
    GunAWP();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
};

}  // namespace zivad
