#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace zivad {

Rect UiIntersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void UiLinearFillRect(const Rect& rect, const UiUv& uv, const UiFill& fill, Rect& outRect, UiUv& outUv) {
    outRect = rect;
    outUv = uv;
    const float a = std::isnan(fill.amount) ? 0.f : Mathf::Clamp01(fill.amount);
    if (fill.method == UiFillMethod::Horizontal) {
        outRect.width = rect.width * a;
        if (fill.origin == UiFillOrigin::Right) {
            outRect.x = rect.x + rect.width - outRect.width;
            outUv.u0 = uv.u1 - (uv.u1 - uv.u0) * a;
        } else {
            outUv.u1 = uv.u0 + (uv.u1 - uv.u0) * a;
        }
    } else if (fill.method == UiFillMethod::Vertical) {
        outRect.height = rect.height * a;
        if (fill.origin == UiFillOrigin::Top) {
            outUv.v1 = uv.v0 + (uv.v1 - uv.v0) * a;
        } else {
            // Screen y grows downwards: a bar filling from the bottom keeps its lower edge.
            outRect.y = rect.y + rect.height - outRect.height;
            outUv.v0 = uv.v1 - (uv.v1 - uv.v0) * a;
        }
    }
}

namespace {

UiFillVertex Corner(const Rect& r, const UiUv& uv, float nx, float ny) {
    // nx, ny in -1..1 across the rect.
    return {{r.x + (nx + 1.f) * 0.5f * r.width, r.y + (ny + 1.f) * 0.5f * r.height},
            {uv.u0 + (nx + 1.f) * 0.5f * (uv.u1 - uv.u0), uv.v0 + (ny + 1.f) * 0.5f * (uv.v1 - uv.v0)}};
}

// The point where a ray from the centre at `degrees` past the start direction
// leaves the rect. Angles are taken on the rect squashed to a square, so a
// quarter of the fill always reaches the next corner of a long bar as well.
UiFillVertex RadialPoint(const Rect& r, const UiUv& uv, Vec2 start, float degrees) {
    Vec2 d = start.Rotated(degrees);
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return Corner(r, uv, d.x / m, d.y / m);
}

}  // namespace

std::vector<UiFillVertex> UiFillPolygon(const Rect& rect, const UiUv& uv, const UiFill& fill) {
    std::vector<UiFillVertex> out;
    if (UiRectEmpty(rect)) return out;
    const float a = std::isnan(fill.amount) ? 0.f : Mathf::Clamp01(fill.amount);
    if (fill.method == UiFillMethod::None || a >= 1.f) {
        out = {Corner(rect, uv, -1, -1), Corner(rect, uv, 1, -1), Corner(rect, uv, 1, 1),
               Corner(rect, uv, -1, 1)};
        return out;
    }
    if (a <= 0.f) return out;
    if (fill.method != UiFillMethod::Radial360) {
        Rect r;
        UiUv u;
        UiLinearFillRect(rect, uv, fill, r, u);
        if (UiRectEmpty(r)) return out;
        out = {{{r.x, r.y}, {u.u0, u.v0}},
               {{r.x + r.width, r.y}, {u.u1, u.v0}},
               {{r.x + r.width, r.y + r.height}, {u.u1, u.v1}},
               {{r.x, r.y + r.height}, {u.u0, u.v1}}};
        return out;
    }
    Vec2 start;
    switch (fill.origin) {
        case UiFillOrigin::Bottom:
            start = {0, 1};
            break;
        case UiFillOrigin::Right:
            start = {1, 0};
            break;
        case UiFillOrigin::Top:
            start = {0, -1};
            break;
        case UiFillOrigin::Left:
            start = {-1, 0};
            break;
    }
    // With y pointing down, a positive turn is clockwise on screen.
    const float sign = fill.clockwise ? 1.f : -1.f;
    const float sweep = a * 360.f;
    out.push_back({rect.Center(), {(uv.u0 + uv.u1) * 0.5f, (uv.v0 + uv.v1) * 0.5f}});
    out.push_back(RadialPoint(rect, uv, start, 0.f));
    for (float corner = 45.f; corner < sweep; corner += 90.f)
        out.push_back(RadialPoint(rect, uv, start, sign * corner));
    out.push_back(RadialPoint(rect, uv, start, sign * sweep));
    return out;
}

}  // namespace zivad
