#pragma once
// The guitar: the slowest and heaviest swing.
#include "game/weapons/melee/BaseMeleeWeapon.h"

namespace zivad {

class Guitar : public BaseMeleeWeapon {
public:
    Guitar();

    void LoadScriptableObject() override;
};

}  // namespace zivad
