#pragma once
// The shotgun: one pellet that tears through everything in its short range,
// and a kick of the camera.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class Shotgun : public BaseGun {
public:
    static constexpr float SHAKE_AMOUNT = 0.15f;
    static constexpr float SHAKE_DURATION = 0.2f;

    Shotgun();

    void LoadScriptableObject() override;
    void ReleaseBullet(const AttackData& attackData) override;
};

}  // namespace zivad
