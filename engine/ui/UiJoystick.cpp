/*
 * Converts a held pointer's position into a knob offset in pixels and a normalized value. Press
 * picks the centre, then press and drag both go through Follow, which updates the two together;
 * release zeroes them. Paint draws from the same centre and offset.
 */
#include "engine/ui/UiJoystick.h"

#include <algorithm>

namespace zivad {

float UiJoystick::RadiusPixels() const {
    const Rect r = screenRect();
    if (radius > 0.f) return radius * std::min(screenScale().x, screenScale().y);
    return std::min(r.width, r.height) * 0.5f;
}

void UiJoystick::SetValue(Vec2 v) {
    if (v == value_) return;
    // Stored before emitting, so a listener that calls value() reads the new one.
    value_ = v;
    onValueChanged.Emit(v);
}

void UiJoystick::Follow(Vec2 position) {
    const float r = RadiusPixels();
    Vec2 d = position - centre_;
    if (r <= 0.f) {
        knobOffset_ = {};
        SetValue({});
        return;
    }
    if (d.Length() > r) d = d.Normalized() * r;
    knobOffset_ = d;
    Vec2 v{d.x / r, -d.y / r};  // screen y runs down, the stick's up
    const float len = v.Length();
    const float dz = Mathf::Clamp01(deadZone);
    if (len <= dz) {
        v = {};
    } else if (dz > 0.f) {
        // Rescale past the dead zone so the value still reaches 1 at the rim.
        v = v.Normalized() * ((len - dz) / (1.f - dz));
    }
    SetValue(v);
}

void UiJoystick::OnPointerDown(const UiPointerEvent& e) {
    centre_ = floating ? e.position : screenRect().Center();
    Follow(e.position);
}

void UiJoystick::OnDrag(const UiPointerEvent& e) {
    Follow(e.position);
}

void UiJoystick::OnPointerUp(const UiPointerEvent& /*e*/) {
    knobOffset_ = {};
    SetValue({});
}

void UiJoystick::Paint(const UiPaintContext& ctx) {
    const float r = RadiusPixels();
    // centre_ still holds the last press after release, so an idle stick uses the rect's centre.
    const Vec2 c = isHeld() ? centre_ : ctx.rect.Center();
    const float k = std::min(ctx.scale.x, ctx.scale.y);
    const float kr = knobRadius * k;
    // Looks are rounded to circles: radius half the side.
    PaintUiLook(ctx, baseLook, {c.x - r, c.y - r, 2.f * r, 2.f * r}, k > 0.f ? r / k : 0.f);
    const Vec2 kc = c + knobOffset_;
    PaintUiLook(ctx, knobLook, {kc.x - kr, kc.y - kr, 2.f * kr, 2.f * kr}, knobRadius);
}

}  // namespace zivad
