#pragma once
// The "WHAM!" burst over a melee kill.
#include "game/core/effects/BaseEffect.h"

namespace zivad {

class EffectTextWHAM : public BaseEffect {
public:
    static constexpr const char* TEXT = "WHAM!";
    void Awake() override;

protected:
    bool StoreSelf() override;
};

}  // namespace zivad
