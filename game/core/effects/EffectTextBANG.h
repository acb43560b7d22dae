#pragma once
// The "BANG!" burst over a grenade going off.
#include "game/core/effects/BaseEffect.h"

namespace zivad {

class EffectTextBANG : public BaseEffect {
public:
    static constexpr const char* TEXT = "BANG!";
    void Awake() override;

protected:
    bool StoreSelf() override;
};

}  // namespace zivad
