#pragma once
// A picture (or a plain colour when it has none), with horizontal, vertical
// and radial fills for bars and cooldown sweeps.
#include <string>

#include "engine/ui/UiWidget.h"

namespace zivad {

class UiImage : public UiWidget {
public:
    std::string picture;           // resource path; empty: a quad in `color`
    Color color = Color::White();  // tint
    UiUv uv;
    UiFill fill;
    // Letterboxes the picture inside the rect instead of stretching it.
    bool preserveAspect = false;

    // Clamped to 0..1; NaN is ignored.
    void SetFillAmount(float amount);
    float fillAmount() const { return fill.amount; }

    // The picture's size in pixels from the painter; {0, 0} when there is no
    // painter, no picture, or the painter cannot load it.
    Vec2 NaturalSize() const;
    // Sizes the rect to the picture (one canvas unit per picture pixel).
    // False, leaving the size alone, when the natural size is unknown.
    bool SetNativeSize();

    // Where the picture goes inside rect for this natural size.
    Rect FitRect(const Rect& rect, Vec2 naturalSize) const;

    void Paint(const UiPaintContext& ctx) override;
};

}  // namespace zivad
