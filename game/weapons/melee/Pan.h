#pragma once
// The frying pan: slower, heavier blows.
#include "game/weapons/melee/BaseMeleeWeapon.h"

namespace zivad {

class Pan : public BaseMeleeWeapon {
public:
    Pan();

    void LoadScriptableObject() override;
};

}  // namespace zivad
