#pragma once
// An on-screen stick held by one finger. Its value is -1..1 on each axis,
// x to the right and y up (the way the game's axes read), zero inside the
// dead zone and whenever it is not held.
#include "engine/core/Signal.h"
#include "engine/ui/UiWidget.h"

namespace zivad {

class UiJoystick : public UiWidget {
public:
    Signal<Vec2> onValueChanged;

    // How far the knob travels, canvas units; 0: half the shorter side.
    float radius = 0.f;
    // Fraction of the radius that reads as zero.
    float deadZone = 0.1f;
    // The stick centres where the finger lands instead of at the rect's centre.
    bool floating = false;
    UiLook baseLook{Color(1.f, 1.f, 1.f, 0.35f), {}};
    UiLook knobLook{Color(1.f, 1.f, 1.f, 0.8f), {}};
    float knobRadius = 30.f;  // canvas units

    Vec2 value() const { return value_; }

    bool HandlesPointer() const override { return true; }
    bool CanPress() const override { return isActiveAndEnabled() && groupsInteractable(); }
    bool WantsDrag() const override { return true; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    void Paint(const UiPaintContext& ctx) override;

private:
    float RadiusPixels() const;
    void Follow(Vec2 position);
    void SetValue(Vec2 v);

    Vec2 centre_;
    Vec2 value_;
    Vec2 knobOffset_;  // screen pixels from the centre
};

}  // namespace zivad
