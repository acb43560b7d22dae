#pragma once
// The "CRIT!" burst over a critical hit.
#include "game/core/effects/BaseEffect.h"

namespace zivad {

class EffectTextCRIT : public BaseEffect {
public:
    static constexpr const char* TEXT = "CRIT!";
    void Awake() override;

protected:
    bool StoreSelf() override;
};

}  // namespace zivad
