#pragma once
// A value between two ends, set by pressing or dragging along the track, or
// by the direction keys while focused.
#include "engine/core/Signal.h"
#include "engine/ui/UiWidget.h"

namespace zivad {

enum class UiSliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UiSlider : public UiSelectable {
public:
    // Fires when the value changes, not when it is set to what it was.
    Signal<float> onValueChanged;

    UiSliderDirection direction = UiSliderDirection::LeftToRight;
    Color fillColor{0.3f, 0.7f, 1.f, 1.f};
    UiLook handleLook;
    Vec2 handleSize{20.f, 0.f};  // canvas units; 0 across: the track's thickness
    // What one key press moves; 0: 1 for whole numbers, a tenth of the range otherwise.
    float keyStep = 0.f;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }

    // min may exceed max (the slider then runs the other way). NaN or
    // infinite ends are refused and change nothing.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool value);
    // Clamped into the range and rounded for whole numbers; NaN is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 from min to max.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Paint(const UiPaintContext& ctx) override;
    bool WantsDrag() const override { return true; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    bool OnNavigate(UiDirection direction) override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void SetFromScreen(Vec2 position);
    bool horizontal() const {
        return direction == UiSliderDirection::LeftToRight || direction == UiSliderDirection::RightToLeft;
    }

    float min_ = 0.f, max_ = 1.f, value_ = 0.f;
    bool wholeNumbers_ = false;
};

}  // namespace zivad
