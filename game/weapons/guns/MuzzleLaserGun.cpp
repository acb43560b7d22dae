/*
 * Clears the base muzzle's timer flag so the glow is not timed out.
 */
#include "game/weapons/guns/MuzzleLaserGun.h"

namespace zivad {

MuzzleLaserGun::MuzzleLaserGun() {
    isDeactiveByTime = false;
}

}  // namespace zivad
