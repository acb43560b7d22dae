#pragma once
// The tesla gun: chain lightning held on with the shoot button.
#include <string>

#include "game/weapons/guns/BaseBeamGun.h"
#include "game/weapons/projectiles/Tesla.h"

namespace zivad {

class GunTesla : public BaseBeamGun {
public:
    std::string teslaPrefab = "Tesla";
    // Where the bolt starts; the fire point without one.
    Ref<GameObject> teslaPoint;
    Ref<Tesla> tesla;

    GunTesla();

    void LoadScriptableObject() override;
    float TimeApplyDamage() const override;
    int NumberEnemyChain() const override;
    void ActiveTesla(bool isActive) { ActiveBeam(isActive); }

protected:
    void CreateBeam() override;
    void SwitchBeam(bool isOn) override;
};

}  // namespace zivad
