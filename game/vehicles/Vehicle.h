#pragma once
// Something the soldier rides: a unit of its own (so enemy fire aimed at the
// player can land on it) that carries a rider and lets it out again.
#include "engine/core/Ref.h"
#include "game/units/BaseUnit.h"

namespace zivad {

class Zivad;

class Vehicle : public BaseUnit {
public:
    Vehicle() = default;
    ~Vehicle() override = default;

    bool IsVehicle() const override { return true; }

    // The rider; empty while nobody sits on it.
    virtual BaseUnit* Player() const { return player_.Get(); }
    virtual void SetPlayer(BaseUnit* rider) { player_ = rider; }

    virtual void IdleVehicle() = 0;
    virtual void GetIn(Zivad* zivad) = 0;
    virtual void GetOut() = 0;

protected:
    Ref<BaseUnit> player_;
};

}  // namespace zivad
