#pragma once
// The split gun: a shot that bursts into fragments on the first enemy it hits.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunSplit : public BaseGun {
public:
    GunSplit();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
};

}  // namespace zivad
