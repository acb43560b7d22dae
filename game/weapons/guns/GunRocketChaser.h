#pragma once
// The rocket chaser: a homing rocket that pops out to its ready position,
// locks on the nearest enemy and bursts over an area.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunRocketChaser : public BaseGun {
public:
    // Where the rocket pops out to before it chases; the fire point without one.
    Ref<GameObject> rocketReadyPosition;

    GunRocketChaser();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
};

}  // namespace zivad
