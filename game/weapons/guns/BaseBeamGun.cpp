#include "game/weapons/guns/BaseBeamGun.h"

namespace zivad {

void BaseBeamGun::Awake() {
    BaseGun::Awake();
    CreateBeam();
}

void BaseBeamGun::OnClickButtonShoot(bool isPressed) {
    BaseGun::OnClickButtonShoot(isPressed);
    ActiveBeam(isPressed);
}

void BaseBeamGun::ActiveBeam(bool isActive) {
    if (!isActive) {
        isBeamOn_ = false;
        SwitchBeam(false);
        return;
    }
    if (!gameObject()->activeInHierarchy() || isPendingDestroy()) return;
    if (!HasAmmo()) {
        ammo = 0;
        PostOutOfAmmo();
        return;
    }
    isBeamOn_ = true;
    SwitchBeam(true);
}

void BaseBeamGun::OnEnable() {
    // Brought to hand while the soldier is firing: the beam comes on at once.
    WeaponHolder* holder = Holder();
    if (awoken() && holder && holder->IsFireHeld()) ActiveBeam(true);
}

void BaseBeamGun::OnDisable() {
    ActiveBeam(false);
}

void BaseBeamGun::ConsumeCartridge() {
    ConsumeAmmo(1);
    // The last cartridge is burnt: the beam goes out rather than burn for free.
    if (!HasAmmo() && isBeamOn_) {
        ActiveBeam(false);
        PostOutOfAmmo();
    }
}

bool BaseBeamGun::IsAimingUp() const {
    WeaponHolder* holder = Holder();
    return holder && holder->IsAimingUp();
}

bool BaseBeamGun::IsAimingDownInAir() const {
    WeaponHolder* holder = Holder();
    return holder && holder->IsAimingDownAirborne();
}

bool BaseBeamGun::IsFacingRight() const {
    if (WeaponHolder* holder = Holder()) return holder->IsHolderFacingRight();
    return transform().right().x >= 0.f;
}

}  // namespace zivad
