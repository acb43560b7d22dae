#pragma once
// The knife: quick, light cuts.
#include "game/weapons/melee/BaseMeleeWeapon.h"

namespace zivad {

class Knife : public BaseMeleeWeapon {
public:
    Knife();

    void LoadScriptableObject() override;
};

}  // namespace zivad
