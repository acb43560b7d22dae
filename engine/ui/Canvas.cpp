/*
 * Computes the canvas scale, keeps the default focus widget and registers the canvas when enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"

namespace zivad {

float Canvas::ComputeScale(Vec2 screen, Vec2 reference, float match) {
    // Written as negated comparisons so that NaN sizes also give 1.
    if (!(screen.x > 0.f) || !(screen.y > 0.f) || !(reference.x > 0.f) || !(reference.y > 0.f)) return 1.f;
    const float m = std::isnan(match) ? 0.5f : Mathf::Clamp01(match);
    // Example: ratios 4 and 1 with match 0.5 give logs 2 and 0, blended to 1, so the scale is 2.
    const float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * m);
}

void Canvas::SetDefaultFocus(UiWidget* widget) {
    defaultFocus_ = widget;
}
UiWidget* Canvas::defaultFocus() const {
    return defaultFocus_.Get();
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RegisterCanvas(this);
}

}  // namespace zivad
