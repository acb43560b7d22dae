#pragma once
// What the UI draws through. The UI works in screen pixels (origin top-left,
// y down) and hands every primitive to a painter; the window build connects
// one to the SDL renderer, tests use RecordingPainter. The contract each call
// must keep is written down in engine/ui/README.md.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace zivad {

// Where a block of text sits in its rect: a horizontal and a vertical part.
// clang-format off
enum class UiAlign {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
};
// clang-format on

// 0 left, 1 centre, 2 right.
constexpr int UiAlignColumn(UiAlign a) {
    return static_cast<int>(a) % 3;
}
// 0 top, 1 middle, 2 bottom.
constexpr int UiAlignRow(UiAlign a) {
    return static_cast<int>(a) / 3;
}

// Part of the picture to show, in 0..1 picture coordinates (v down).
struct UiUv {
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    constexpr bool operator==(const UiUv&) const = default;
};

enum class UiFillMethod { None, Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left or Right. Vertical: Bottom or Top.
// Radial360: the edge the sweep starts from.
enum class UiFillOrigin { Left, Right, Bottom, Top };

// How much of an image shows: health bars (Horizontal), cooldown sweeps
// (Radial360). amount 1 (or UiFillMethod::None) shows the whole image.
struct UiFill {
    UiFillMethod method = UiFillMethod::None;
    float amount = 1.f;  // 0..1
    UiFillOrigin origin = UiFillOrigin::Left;
    bool clockwise = true;  // Radial360 only; as seen on screen
    constexpr bool operator==(const UiFill&) const = default;
};

class UiPainter {
public:
    virtual ~UiPainter() = default;

    // Around each UI frame; the screen size is in pixels.
    virtual void Begin(Vec2 /*screenSize*/) {}
    virtual void End() {}

    virtual void FillRect(const Rect& rect, Color color) = 0;
    // radius is in pixels and never more than half the shorter side.
    virtual void FillRoundedRect(const Rect& rect, float radius, Color color) = 0;
    // picture is a resource path; an empty one means a plain white quad, so
    // the tint alone colours it. uv picks the part of the picture spread over
    // rect; fill cuts it (see UiFillPolygon for the shape to draw).
    virtual void DrawImage(const std::string& picture, const Rect& rect, Color tint, const UiUv& uv,
                           const UiFill& fill) = 0;
    // The picture's size in pixels, {0, 0} when it cannot be loaded.
    virtual Vec2 ImageSize(const std::string& picture) = 0;
    // One line, no wrapping: the UI breaks lines itself. An empty font name is
    // the painter's default font. Text may run outside rect; clipping is the
    // caller's (PushClip).
    virtual void DrawText(const std::string& font, float pixelSize, std::string_view utf8, const Rect& rect,
                          Color color, UiAlign align) = 0;
    // {advance width, line height} in pixels; the height is the font's line
    // height whatever the text, also for an empty string.
    virtual Vec2 MeasureText(const std::string& font, float pixelSize, std::string_view utf8) = 0;
    // Clip rects nest: each push intersects with the one in force.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;
};

// A vertex of a filled image: screen position and picture coordinate.
struct UiFillVertex {
    Vec2 position;
    Vec2 uv;
};

// The shape a fill leaves visible, as a convex polygon (a fan around its
// first vertex for Radial360). Empty when nothing shows. Painters that can
// draw triangles use this for every fill; the UI's own tests check it.
std::vector<UiFillVertex> UiFillPolygon(const Rect& rect, const UiUv& uv, const UiFill& fill);

// Linear fills stay rectangles: the visible part of rect and of uv.
void UiLinearFillRect(const Rect& rect, const UiUv& uv, const UiFill& fill, Rect& outRect, UiUv& outUv);

Rect UiIntersect(const Rect& a, const Rect& b);
inline bool UiRectEmpty(const Rect& r) {
    return !(r.width > 0.f) || !(r.height > 0.f);
}

}  // namespace zivad
