#pragma once
// An in-stage action button (jump, fire, grenade, switch gun, HP booster):
// a square that grows or shrinks while pressed, and a disabled look that
// also stops it taking touches. The button is its own image: its normal
// look is what the sprites below replace.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"

namespace zivad {

class ButtonActionIngame : public Component {
public:
    Ref<UiButton> button;
    // Looks for the normal and disabled states (a picture, or a colour).
    UiLook sprNormal;
    std::optional<UiLook> sprDisable;
    float sizeNormal = 100.f;
    float sizePress = 90.f;
    bool isDisabled = false;

    // The button on this object, its current look as the normal one, these
    // sizes, and the normal state.
    void Setup(float normalSize, float pressSize);

    void Press();
    // Normal size; the normal look unless disabled.
    void Normal();
    void Disable();
    void Enable();
    // The alpha of the button and everything on it.
    void SetAlpha(float alpha);

    float alpha() const;
    float size() const;

private:
    void SetSize(float side);
    void ShowLook(const UiLook& look);
    CanvasGroup& Group();
};

}  // namespace zivad
