#pragma once
// A canvas is the root of one screen-space UI tree: it covers the whole
// screen, scales its reference resolution to the screen, and sits in a layer.
// Canvas groups fade and lock whole sub-trees.
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"

namespace zivad {

class UiWidget;

// Draw and input order of canvases, bottom to top.
enum class UiLayer { Hud = 0, Menus = 1, Popups = 2, Toast = 3, Loading = 4 };

class Canvas final : public Component {
public:
    // The size the layout is authored for, in canvas units.
    Vec2 referenceResolution{1280.f, 720.f};
    // 0 scales by the width ratio, 1 by the height ratio, between them a
    // blend of the two (taken on a log scale, so 0.5 is fair to both).
    float matchWidthOrHeight = 0.5f;
    UiLayer layer = UiLayer::Hud;
    // Order among canvases of the same layer; equal ones keep creation order.
    int sortOrder = 0;
    // While shown, everything under it (lower layers and orders) gets no
    // pointer, wheel, focus or submit input, and Cancel goes to its onCancel.
    bool modal = false;
    // False: its widgets take pointers and touch but never keyboard or gamepad
    // focus, so Navigate passes them over and Submit never clicks them (an
    // in-play HUD whose controls have keys of their own: the arrows that
    // move the soldier must not walk the focus round his buttons).
    bool navigable = true;
    Signal<> onCancel;

    // The widget Navigate focuses first on this canvas, when it can take focus.
    void SetDefaultFocus(UiWidget* widget);
    UiWidget* defaultFocus() const;

    // Screen pixels per canvas unit for this screen size.
    static float ComputeScale(Vec2 screen, Vec2 reference, float match);
    // The value of the latest layout pass.
    float scaleFactor() const { return scaleFactor_; }

    void OnEnable() override;

private:
    friend class UiSystem;
    float scaleFactor_ = 1.f;
    Ref<UiWidget> defaultFocus_;
};

// Multiplies the alpha of everything below it, and can switch off its
// interaction (widgets look disabled and take no input) or its hit-testing
// (pointers pass through to what lies under it). Groups nest.
class CanvasGroup final : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace zivad
