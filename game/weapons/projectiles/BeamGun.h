#pragma once
// What a beam (laser, flame, chain lightning) asks of the gun that carries
// it. The continuous guns implement it; beams hold it through BeamGunRef,
// which reads empty once the gun is gone.
#include "engine/core/GameObject.h"
#include "game/core/AttackData.h"

namespace zivad {

class BaseUnit;

class BeamGun {
public:
    virtual ~BeamGun() = default;

    // The gun itself, whose life the beam's handle follows.
    virtual Component* GunComponent() = 0;
    // Who fires: the soldier (the rider, on a vehicle).
    virtual BaseUnit* Shooter() const = 0;
    // A fresh gun hit of the shooter, with its own critical roll.
    virtual AttackData GetGunAttackData() = 0;
    // The shooter's plain hit: no critical roll, no skill bonus.
    virtual AttackData GetPlainAttackData() = 0;
    // Seconds between two damage ticks (the gun's stat asset).
    virtual float TimeApplyDamage() const = 0;
    // Enemies the chain lightning may jump to (the gun's stat asset).
    virtual int NumberEnemyChain() const { return 0; }
    virtual void ConsumeCartridge() = 0;

    // The aim that decides how far the chain lightning reaches.
    virtual bool IsAimingUp() const = 0;
    virtual bool IsAimingDownInAir() const = 0;
    virtual bool IsFacingRight() const = 0;
};

// A weak handle on a beam's gun.
class BeamGunRef {
public:
    BeamGunRef() = default;
    explicit BeamGunRef(BeamGun* gun) : gun_(gun), guard_(gun ? gun->GunComponent() : nullptr) {}
    BeamGun* Get() const { return gun_ && guard_.Alive() ? gun_ : nullptr; }
    BeamGun* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    BeamGun* gun_ = nullptr;
    LifeGuard guard_;
};

}  // namespace zivad
