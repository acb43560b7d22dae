#pragma once
// The guns that fire for as long as the shoot button is held: the laser, the
// chain lightning and the flame. Attack does nothing; the button switches
// the beam, which ticks damage and uses cartridges on its own. A beam
// refuses to start on an empty gun, and goes out when the gun runs dry.
#include "game/weapons/guns/BaseGun.h"
#include "game/weapons/projectiles/BeamGun.h"

namespace zivad {

class BaseBeamGun : public BaseGun, public BeamGun {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Attack(const AttackData&) override {}

    bool isBeamOn() const { return isBeamOn_; }

    // ---- what the beam asks ----
    Component* GunComponent() override { return this; }
    BaseUnit* Shooter() const override { return BaseGun::Shooter(); }
    AttackData GetGunAttackData() override { return GunAttackRecord(); }
    AttackData GetPlainAttackData() override { return PlainAttackRecord(); }
    void ConsumeCartridge() override;
    bool IsAimingUp() const override;
    bool IsAimingDownInAir() const override;
    bool IsFacingRight() const override;

protected:
    void OnClickButtonShoot(bool isPressed) override;
    // On: only while the gun is in hand, and only with cartridges (else 0
    // and OutOfAmmo). Off: always.
    void ActiveBeam(bool isActive);
    // Makes the beam object, kept off; called once at creation.
    virtual void CreateBeam() = 0;
    virtual void SwitchBeam(bool isOn) = 0;

private:
    bool isBeamOn_ = false;
};

}  // namespace zivad
