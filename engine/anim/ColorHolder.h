#pragma once
// Something with a colour that tweens may fade or tint: a clip player, a
// skeleton's tint, a sprite. Whoever draws reads the colour back.
#include "engine/core/Math.h"

namespace zivad {

class ColorHolder {
public:
    virtual ~ColorHolder() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace zivad
