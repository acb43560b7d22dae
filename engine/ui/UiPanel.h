#pragma once
// A plain coloured rectangle, square or rounded: backgrounds, dimmers behind
// popups, clipping frames.
#include "engine/ui/UiWidget.h"

namespace zivad {

class UiPanel : public UiWidget {
public:
    Color color = Color::White();
    float cornerRadius = 0.f;  // canvas units
    // Children are drawn and hit only inside the panel.
    bool clipChildren = false;

    void Paint(const UiPaintContext& ctx) override;
    bool ClipsChildren() const override { return clipChildren; }
};

}  // namespace zivad
