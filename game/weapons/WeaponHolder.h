#pragma once
// What a gun needs of whoever holds it: the soldier, or a vehicle that hands
// everything on to its rider. A gun finds its holder on the root of its own
// object unless one is given with SetHolder.
#include "game/core/AttackData.h"

namespace zivad {

class BaseUnit;
class GameObject;

class WeaponHolder {
public:
    virtual ~WeaponHolder() = default;

    // The unit that fires: the soldier (a vehicle's rider).
    virtual BaseUnit* ShootingUnit() = 0;
    // The fire button is held (or automatic fire forces it).
    virtual bool IsFireHeld() const = 0;
    // A fresh gun hit for the gun in hand, with its own critical roll.
    virtual AttackData MakeGunAttackRecord() = 0;
    // The shooter's plain hit: no critical roll, no skill bonus.
    virtual AttackData MakePlainAttackRecord() = 0;
    // The aim the chain lightning measures its reach by.
    virtual bool IsAimingUp() const = 0;
    virtual bool IsAimingDownAirborne() const = 0;
    virtual bool IsHolderFacingRight() const = 0;

    // The first component on the object's root that is a holder; nullptr
    // for none.
    static WeaponHolder* OnRootOf(const GameObject& object);
};

}  // namespace zivad
