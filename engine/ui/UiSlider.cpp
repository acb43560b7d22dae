/*
 * Keeps a value between two ends and draws it as a filled track with a handle. Presses, drags,
 * keys and the setters all go through Set, which constrains the value and signals only a real
 * change. Screen positions become a fraction, 0 at min and 1 at max, and painting turns the value
 * back into that fraction, so the direction matters only in mapping to and from the screen and in
 * the sign of key steps.
 */
#include "engine/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

namespace zivad {

float UiSlider::Constrain(float v) const {
    // std::clamp needs ordered ends, and min_ may be the larger one.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (wholeNumbers_) {
        v = std::round(v);
        // Ends that are not whole numbers: stay on the whole numbers inside.
        if (std::ceil(lo) <= std::floor(hi)) {
            // Ends of 0.5 and 3.2 become 1 and 3. Ends of 0.2 and 0.8 hold no whole number and
            // stay as they are, so the value may then be fractional.
            lo = std::ceil(lo);
            hi = std::floor(hi);
        }
    }
    return std::clamp(v, lo, hi);
}

void UiSlider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    v = Constrain(v);
    // Compared after constraining, so pushing further past an end signals nothing.
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Emit(value_);
}

void UiSlider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    min_ = min;
    max_ = max;
    // The old value may lie outside the new range; listeners hear if it had to move.
    Set(value_, true);
}

void UiSlider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

void UiSlider::SetValue(float value) {
    Set(value, true);
}
void UiSlider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float UiSlider::normalizedValue() const {
    // Equal ends would divide by zero.
    if (max_ == min_) return 0.f;
    // Reversed ends work too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void UiSlider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    Set(min_ + (max_ - min_) * Mathf::Clamp01(t), true);
}

void UiSlider::SetFromScreen(Vec2 p) {
    const Rect r = screenRect();
    // A position beyond the track gives t outside 0..1, which SetNormalizedValue clamps; a track
    // without size gives the min end.
    float t = 0.f;
    switch (direction) {
        case UiSliderDirection::LeftToRight:
            t = r.width > 0.f ? (p.x - r.x) / r.width : 0.f;
            break;
        case UiSliderDirection::RightToLeft:
            t = r.width > 0.f ? (r.x + r.width - p.x) / r.width : 0.f;
            break;
        case UiSliderDirection::BottomToTop:
            t = r.height > 0.f ? (r.y + r.height - p.y) / r.height : 0.f;
            break;
        case UiSliderDirection::TopToBottom:
            t = r.height > 0.f ? (p.y - r.y) / r.height : 0.f;
            break;
    }
    SetNormalizedValue(t);
}

void UiSlider::OnPointerDown(const UiPointerEvent& e) {
    SetFromScreen(e.position);
}

void UiSlider::OnDrag(const UiPointerEvent& e) {
    // UiSystem lets a drag run on when its widget can no longer be pressed, so the lock is checked
    // on each move.
    if (IsInteractable()) SetFromScreen(e.position);
}

bool UiSlider::OnNavigate(UiDirection d) {
    float sign = 0.f;
    if (horizontal()) {
        if (d == UiDirection::Right) sign = 1.f;
        if (d == UiDirection::Left) sign = -1.f;
        if (direction == UiSliderDirection::RightToLeft) sign = -sign;
    } else {
        if (d == UiDirection::Up) sign = 1.f;
        if (d == UiDirection::Down) sign = -1.f;
        if (direction == UiSliderDirection::TopToBottom) sign = -sign;
    }
    if (sign == 0.f) return false;  // across the slider: focus moves on
    // A locked slider still takes the key, so focus stays on it.
    if (!IsInteractable()) return true;
    float step = keyStep > 0.f ? keyStep : (wholeNumbers_ ? 1.f : std::fabs(max_ - min_) / 10.f);
    // Steps go towards max whichever way the ends lie.
    if (max_ < min_) step = -step;
    SetValue(value_ + sign * step);
    return true;
}

void UiSlider::Paint(const UiPaintContext& ctx) {
    UiSelectable::Paint(ctx);
    const Rect r = ctx.rect;
    const float t = normalizedValue();
    // The fill grows from the min end, and the handle is centred on its moving edge, so at either
    // end half the handle lies outside the track.
    Rect fillRect = r;
    Vec2 handleCentre;
    switch (direction) {
        case UiSliderDirection::LeftToRight:
            fillRect.width = r.width * t;
            handleCentre = {r.x + fillRect.width, r.y + r.height * 0.5f};
            break;
        case UiSliderDirection::RightToLeft:
            fillRect.width = r.width * t;
            fillRect.x = r.x + r.width - fillRect.width;
            handleCentre = {fillRect.x, r.y + r.height * 0.5f};
            break;
        case UiSliderDirection::BottomToTop:
            fillRect.height = r.height * t;
            fillRect.y = r.y + r.height - fillRect.height;
            handleCentre = {r.x + r.width * 0.5f, fillRect.y};
            break;
        case UiSliderDirection::TopToBottom:
            fillRect.height = r.height * t;
            handleCentre = {r.x + r.width * 0.5f, r.y + fillRect.height};
            break;
    }
    Color fc = fillColor;
    fc.a *= ctx.alpha;
    if (fc.a > 0.f && !UiRectEmpty(fillRect)) ctx.painter.FillRect(fillRect, fc);
    if (handleSize.x > 0.f || handleSize.y > 0.f) {
        // Along the track the handle has handleSize.x; across it handleSize.y
        // or the track's own thickness.
        const float along = handleSize.x * (horizontal() ? ctx.scale.x : ctx.scale.y);
        const float across = handleSize.y > 0.f ? handleSize.y * (horizontal() ? ctx.scale.y : ctx.scale.x)
                                                : (horizontal() ? r.height : r.width);
        // Turns along and across into x and y: a vertical slider swaps them.
        const Vec2 size = horizontal() ? Vec2{along, across} : Vec2{across, along};
        const Rect h{handleCentre.x - size.x * 0.5f, handleCentre.y - size.y * 0.5f, size.x, size.y};
        PaintUiLook(ctx, IsInteractable() ? handleLook : disabledLook, h, 0.f);
    }
}

}  // namespace zivad
