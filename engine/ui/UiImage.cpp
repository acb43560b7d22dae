/*
 * Draws a tinted picture through the painter, optionally fitted to its aspect ratio, and can size
 * its rect from the picture. Both sizing paths depend on the painter's ImageSize, but Paint uses
 * the painter in its context while NaturalSize looks one up through UiSystem. The fill is passed
 * on unchanged, so cutting the shape is left to the painter.
 */
#include "engine/ui/UiImage.h"

#include <cmath>

#include "engine/ui/UiSystem.h"

namespace zivad {

void UiImage::SetFillAmount(float amount) {
    if (std::isnan(amount)) return;
    fill.amount = Mathf::Clamp01(amount);
}

Vec2 UiImage::NaturalSize() const {
    UiSystem* ui = UiSystem::Find();
    if (picture.empty() || !ui || !ui->painter()) return {};
    Vec2 size = ui->painter()->ImageSize(picture);
    return size.x > 0.f && size.y > 0.f ? size : Vec2{};
}

bool UiImage::SetNativeSize() {
    Vec2 size = NaturalSize();
    // Checking x is enough: NaturalSize returns either two positive sides or {0, 0}.
    if (size.x <= 0.f) return false;
    RectTransform& rt = rectTransform();
    // Stretched anchors close to the point the pivot sits at, so the picture
    // keeps its place and takes its own size.
    const Vec2 point{rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x,
                     rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y};
    rt.anchorMin = rt.anchorMax = point;
    rt.sizeDelta = size;
    return true;
}

Rect UiImage::FitRect(const Rect& rect, Vec2 natural) const {
    if (!preserveAspect || !(natural.x > 0.f) || !(natural.y > 0.f) || UiRectEmpty(rect)) return rect;
    const float aspect = natural.x / natural.y;
    Rect r = rect;
    // A rect wider than the picture keeps its height: a 50x50 picture in a 200x100 rect becomes
    // 100x100, moved right by 50.
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
        r.x = rect.x + (rect.width - r.width) * 0.5f;
    } else {
        r.height = rect.width / aspect;
        r.y = rect.y + (rect.height - r.height) * 0.5f;
    }
    return r;
}

void UiImage::Paint(const UiPaintContext& ctx) {
    Color tint = color;
    tint.a *= ctx.alpha;
    // The negated comparison also rejects a NaN alpha.
    if (!(tint.a > 0.f) || UiRectEmpty(ctx.rect)) return;
    if (fill.method != UiFillMethod::None && !(fill.amount > 0.f)) return;
    Rect r = ctx.rect;
    if (preserveAspect && !picture.empty()) r = FitRect(r, ctx.painter.ImageSize(picture));
    ctx.painter.DrawImage(picture, r, tint, uv, fill);
}

}  // namespace zivad
