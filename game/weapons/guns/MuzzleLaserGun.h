#pragma once
// The laser's glow at the muzzle: it stays while the beam is on; the gun
// switches it off with the beam.
#include "game/weapons/guns/BaseMuzzle.h"

namespace zivad {

class MuzzleLaserGun : public BaseMuzzle {
public:
    MuzzleLaserGun();
};

}  // namespace zivad
