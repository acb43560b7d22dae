/*
 * Fills the panel's rect with its colour faded by the inherited alpha, and draws nothing when that
 * would be invisible.
 */
#include "engine/ui/UiPanel.h"

#include <algorithm>

namespace zivad {

void UiPanel::Paint(const UiPaintContext& ctx) {
    Color c = color;
    c.a *= ctx.alpha;
    if (!(c.a > 0.f) || UiRectEmpty(ctx.rect)) return;
    // Half the shorter side is the roundest the corners can get.
    const float radius = std::min(cornerRadius * std::min(ctx.scale.x, ctx.scale.y),
                                  std::min(ctx.rect.width, ctx.rect.height) * 0.5f);
    if (radius > 0.f)
        ctx.painter.FillRoundedRect(ctx.rect, radius, c);
    else
        ctx.painter.FillRect(ctx.rect, c);
}

}  // namespace zivad
