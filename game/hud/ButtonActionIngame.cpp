/*
 * Switches a button between normal, pressed and disabled by changing its size, its looks and its
 * group's alpha. Setup comes first: it saves the button's current look in sprNormal, which the
 * later states restore from, since ShowLook overwrites the button's own copy. The isDisabled flag
 * keeps Normal from bringing back the normal look until Enable clears it.
 */
#include "game/hud/ButtonActionIngame.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace zivad {

namespace {

// The press look is the normal one darkened, so a picture button still shows it is held.
Color Darker(Color c) {
    return {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
}
Color Lighter(Color c) {
    // Capped at 1: a channel of 0.9 would otherwise reach 1.035.
    return {std::min(1.f, c.r * 1.15f), std::min(1.f, c.g * 1.15f), std::min(1.f, c.b * 1.15f), c.a};
}

}  // namespace

void ButtonActionIngame::Setup(float normalSize, float pressSize) {
    if (!button) button = GetComponent<UiButton>();
    if (UiButton* b = button.Get()) sprNormal = b->normalLook;
    sizeNormal = normalSize;
    sizePress = pressSize;
    Normal();
}

// Adds the group on first use, so the object needs none beforehand; the alpha getter adds nothing
// and reports 1 without one.
CanvasGroup& ButtonActionIngame::Group() {
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) return *group;
    return *gameObject()->AddComponent<CanvasGroup>();
}

void ButtonActionIngame::SetSize(float side) {
    GetRectTransform(*gameObject()).sizeDelta = {side, side};
    // Rounded so the corners keep their share of the side at any size.
    if (UiButton* b = button.Get()) b->cornerRadius = side * 0.3f;
}

// Derives the highlighted and pressed looks by tinting the colour and keeping the picture.
void ButtonActionIngame::ShowLook(const UiLook& look) {
    UiButton* b = button.Get();
    if (!b) return;
    b->normalLook = look;
    b->highlightedLook = {Lighter(look.color), look.picture};
    b->pressedLook = {Darker(look.color), look.picture};
    b->disabledLook = look;
}

void ButtonActionIngame::Press() {
    SetSize(sizePress);
    SetAlpha(1.f);
}

void ButtonActionIngame::Normal() {
    SetSize(sizeNormal);
    if (!isDisabled) ShowLook(sprNormal);
    SetAlpha(1.f);
}

void ButtonActionIngame::Disable() {
    isDisabled = true;
    if (UiButton* b = button.Get()) {
        b->SetInteractable(false);
        b->raycastTarget = false;
        if (sprDisable) {
            ShowLook(*sprDisable);
        } else {
            // No disabled look of its own: the normal one, greyed by the button.
            ShowLook(sprNormal);
            // Must follow ShowLook, which has just set disabledLook to the plain look.
            b->disabledLook = {Color(0.42f, 0.43f, 0.46f, 0.85f), sprNormal.picture};
        }
    }
    SetAlpha(1.f);
}

void ButtonActionIngame::Enable() {
    isDisabled = false;
    if (UiButton* b = button.Get()) {
        b->SetInteractable(true);
        b->raycastTarget = true;
    }
    ShowLook(sprNormal);
    SetAlpha(1.f);
}

void ButtonActionIngame::SetAlpha(float a) {
    Group().alpha = std::clamp(a, 0.f, 1.f);
}

float ButtonActionIngame::alpha() const {
    const CanvasGroup* group = GetComponent<CanvasGroup>();
    return group ? group->alpha : 1.f;
}

float ButtonActionIngame::size() const {
    return GetRectTransform(*gameObject()).sizeDelta.x;
}

}  // namespace zivad
