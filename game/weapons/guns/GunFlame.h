#pragma once
// The flame gun: fire held on with the shoot button. The flame object may be
// set on the gun; without one it is made from its template at the flame point.
#include <string>

#include "game/weapons/guns/BaseBeamGun.h"
#include "game/weapons/projectiles/Flame.h"

namespace zivad {

class GunFlame : public BaseBeamGun {
public:
    std::string flamePrefab = "Flame";
    Ref<GameObject> flamePoint;
    Ref<Flame> flame;

    GunFlame();

    // As any gun's; the flame then takes the tick time of the level's asset.
    void Init(int weaponLevel) override;
    void LoadScriptableObject() override;
    float TimeApplyDamage() const override;
    void ActiveFlame(bool isActive) { ActiveBeam(isActive); }

protected:
    void CreateBeam() override;
    void SwitchBeam(bool isOn) override;
};

}  // namespace zivad
