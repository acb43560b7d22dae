#pragma once
// The laser gun: a beam held on with the shoot button, with a glow at the
// muzzle while it burns.
#include <string>

#include "game/weapons/guns/BaseBeamGun.h"
#include "game/weapons/projectiles/LaserByGun.h"

namespace zivad {

class GunLaser : public BaseBeamGun {
public:
    std::string laserPrefab = "LaserByGun";
    // Where the beam starts; the fire point without one.
    Ref<GameObject> laserPoint;
    Ref<LaserByGun> laser;

    GunLaser();

    void LoadScriptableObject() override;
    float TimeApplyDamage() const override;
    void ActiveLaser(bool isActive) { ActiveBeam(isActive); }

protected:
    void CreateBeam() override;
    void SwitchBeam(bool isOn) override;
};

}  // namespace zivad
