/*
 * Paints the world map's scenery and small symbols from filled rectangles, rounded rectangles and
 * polygons, without image files. Most shapes are given as fractions of the target rectangle, so
 * they stretch with it, and every colour is multiplied by the context's alpha so that a picture
 * fades as a whole. Later calls cover earlier ones, so the order inside each Paint is part of the
 * picture. The focus pointer and a ready chest also move with unscaled time; the other pictures
 * change only with their fields and the paint context.
 */
#include "game/menus/worldmap/WorldMapArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace zivad {

namespace {

constexpr float TAU = 6.2831853f;

// A point at fractions of the rect.
struct Frame {
    Rect r;
    // For a rectangle at (100, 50) sized 200 x 100, At(0.5, 0.5) is (200, 100). Y grows downward,
    // so a larger fy is lower on the screen.
    Vec2 At(float fx, float fy) const { return {r.x + r.width * fx, r.y + r.height * fy}; }
    float W(float f) const { return r.width * f; }
    float H(float f) const { return r.height * f; }
};

// Multiplies instead of replacing, so a colour that is already translucent keeps its proportion:
// 0.7 at half alpha becomes 0.35.
Color Faded(Color c, float alpha) {
    return c.WithAlpha(c.a * alpha);
}

// Horizontal bands from `top` to `bottom` (fractions) blending two colours.
void Gradient(UiPainter& p, const Frame& f, float top, float bottom, Color from, Color to, float alpha,
              int bands = 14) {
    const float step = (bottom - top) / static_cast<float>(bands);
    for (int i = 0; i < bands; ++i) {
        // Divides by bands - 1 so the first band is exactly `from` and the last exactly `to`. This
        // needs at least two bands.
        const float t = static_cast<float>(i) / static_cast<float>(bands - 1);
        const Vec2 a = f.At(0.f, top + step * static_cast<float>(i));
        // One pixel of overlap so no seam shows between bands.
        p.FillRect({a.x, a.y, f.r.width, f.H(step) + 1.f}, Faded(Color::Lerp(from, to, t), alpha));
    }
}

// Ground whose top edge is a wave, filled down to the bottom of the picture.
void WaveBand(UiPainter& p, const Frame& f, float base, float amplitude, float waves, float phase,
              Color color, float alpha) {
    std::vector<Vec2> points;
    constexpr int SAMPLES = 48;
    for (int i = 0; i <= SAMPLES; ++i) {
        const float x = static_cast<float>(i) / SAMPLES;
        // `waves` is the number of full waves across the width and `phase` a fraction of one wave.
        // A base of 0.6 with amplitude 0.025 keeps the crest between 0.575 and 0.625.
        points.push_back(f.At(x, base + amplitude * std::sin(TAU * (waves * x + phase))));
    }
    // The two bottom corners close the outline, right one first, because the crest was laid from
    // left to right.
    points.push_back(f.At(1.f, 1.f));
    points.push_back(f.At(0.f, 1.f));
    WorldMapArt::FillPolygon(p, points, Faded(color, alpha), 2.f);
}

void Box(UiPainter& p, const Frame& f, float fx, float fy, float fw, float fh, Color c, float alpha) {
    const Vec2 a = f.At(fx, fy);
    p.FillRect({a.x, a.y, f.W(fw), f.H(fh)}, Faded(c, alpha));
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts a quarter turn back, which is straight up when y grows downward, then moves 36
        // degrees per point. Alternating the two radii gives five tips and five notches.
        const float angle = -TAU / 4.f + static_cast<float>(i) * TAU / 10.f;
        const float radius = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return points;
}

}  // namespace

namespace WorldMapArt {

// Fills a polygon with horizontal strips of height `step`. For each strip it finds where the
// outline crosses the strip's middle, sorts those x values and fills between pairs, so concave
// shapes such as stars work too. A smaller step gives smoother edges for more rectangles.
void FillPolygon(UiPainter& painter, const std::vector<Vec2>& points, Color color, float step) {
    // Written as negated comparisons so that a NaN alpha or step is rejected too; a step of zero
    // would never end the loop below.
    if (points.size() < 3 || !(color.a > 0.f) || !(step > 0.f)) return;
    float top = points[0].y, bottom = points[0].y;
    for (const Vec2& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<float> crossings;
    for (float y = std::floor(top); y < bottom; y += step) {
        const float mid = y + step * 0.5f;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2 a = points[i];
            // The modulo joins the last point back to the first, so callers need not repeat it.
            const Vec2 b = points[(i + 1) % points.size()];
            // Treating one side as inclusive counts a corner lying exactly on the line once
            // instead of twice, which keeps the crossings in pairs. It also skips horizontal
            // edges, so the division below never has a zero divisor.
            if ((a.y <= mid) == (b.y <= mid)) continue;
            // Interpolates along the edge: from (0, 0) to (10, 20) with the middle at 5, the
            // crossing is at x = 2.5.
            crossings.push_back(a.x + (mid - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        // Crossings 10, 20, 40 and 50 fill 10 to 20 and 40 to 50, leaving the gap between them
        // open.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            painter.FillRect({crossings[i], y, crossings[i + 1] - crossings[i], step}, color);
    }
}

// Draws a square whose corner radius is half its side, which makes a circle. A zero, negative or
// NaN radius draws nothing.
void FillCircle(UiPainter& painter, Vec2 centre, float radius, Color color) {
    if (!(radius > 0.f)) return;
    painter.FillRoundedRect({centre.x - radius, centre.y - radius, radius * 2.f, radius * 2.f}, radius,
                            color);
}

Color MapAccent(MapType map) {
    switch (map) {
        case MapType::Map_1_Desert:
            return {0.86f, 0.45f, 0.14f, 1.f};
        case MapType::Map_2_Lab:
            return {0.18f, 0.62f, 0.55f, 1.f};
        case MapType::Map_3_Jungle:
            return {0.3f, 0.6f, 0.2f, 1.f};
    }
    // Neutral grey for a value outside the three maps.
    return {0.5f, 0.5f, 0.5f, 1.f};
}

}  // namespace WorldMapArt

using WorldMapArt::FillCircle;
using WorldMapArt::FillPolygon;

void MapPicture::Paint(const UiPaintContext& ctx) {
    if (UiRectEmpty(ctx.rect) || !(ctx.alpha > 0.f)) return;
    switch (map) {
        case MapType::Map_1_Desert:
            PaintDesert(ctx);
            break;
        case MapType::Map_2_Lab:
            PaintLab(ctx);
            break;
        case MapType::Map_3_Jungle:
            PaintJungle(ctx);
            break;
    }
}

void MapPicture::PaintDesert(const UiPaintContext& ctx) const {
    UiPainter& p = ctx.painter;
    const Frame f{ctx.rect};
    const float a = ctx.alpha;
    // The sky runs on under the first dune, whose crests dip below the horizon.
    Gradient(p, f, 0.f, 0.7f, {0.93f, 0.52f, 0.26f}, {0.99f, 0.86f, 0.58f}, a);
    // The sun with its haze.
    FillCircle(p, f.At(0.8f, 0.2f), f.H(0.14f), Faded({1.f, 0.95f, 0.7f}, 0.3f * a));
    // The solid disc goes over the larger, fainter haze, which remains visible as a ring.
    FillCircle(p, f.At(0.8f, 0.2f), f.H(0.085f), Faded({1.f, 0.95f, 0.68f}, a));
    // Flat-topped rocks on the horizon.
    const Color rock{0.68f, 0.36f, 0.24f};
    FillPolygon(p, {f.At(0.02f, 0.6f), f.At(0.06f, 0.44f), f.At(0.16f, 0.44f), f.At(0.2f, 0.6f)},
                Faded(rock, a));
    FillPolygon(p, {f.At(0.52f, 0.6f), f.At(0.56f, 0.48f), f.At(0.62f, 0.47f), f.At(0.66f, 0.6f)},
                Faded(rock, a));
    FillPolygon(p, {f.At(0.84f, 0.6f), f.At(0.87f, 0.4f), f.At(0.95f, 0.4f), f.At(0.99f, 0.6f)},
                Faded(rock, 0.9f * a));
    // A weathered pyramid.
    FillPolygon(p, {f.At(0.26f, 0.6f), f.At(0.35f, 0.38f), f.At(0.44f, 0.6f)},
                Faded({0.84f, 0.6f, 0.34f}, a));
    // Shares the tip and the right foot of the pyramid, so this darker triangle reads as its
    // shaded side.
    FillPolygon(p, {f.At(0.35f, 0.38f), f.At(0.44f, 0.6f), f.At(0.38f, 0.6f)},
                Faded({0.7f, 0.46f, 0.26f}, a));
    // Dunes, far to near.
    WaveBand(p, f, 0.6f, 0.025f, 2.2f, 0.1f, {0.93f, 0.72f, 0.42f}, a);
    // Each band is filled down to the bottom edge, so the nearer, lower ones have to be painted
    // after the farther ones.
    WaveBand(p, f, 0.72f, 0.035f, 1.6f, 0.55f, {0.88f, 0.63f, 0.33f}, a);
    WaveBand(p, f, 0.86f, 0.03f, 2.7f, 0.3f, {0.8f, 0.53f, 0.27f}, a);
    // Cacti.
    const Color cactus{0.28f, 0.5f, 0.24f};
    for (const Vec2 at : {Vec2{0.035f, 0.8f}, Vec2{0.45f, 0.95f}, Vec2{0.64f, 0.9f}}) {
        // The point marks the foot of the cactus; everything is measured upward from it.
        const Vec2 c = f.At(at.x, at.y);
        const float w = f.W(0.012f), h = f.H(0.1f);
        p.FillRoundedRect({c.x - w * 0.5f, c.y - h, w, h}, w * 0.5f, Faded(cactus, a));
        p.FillRoundedRect({c.x - w * 1.8f, c.y - h * 0.75f, w * 0.8f, h * 0.35f}, w * 0.4f, Faded(cactus, a));
        p.FillRoundedRect({c.x + w * 1.f, c.y - h * 0.85f, w * 0.8f, h * 0.4f}, w * 0.4f, Faded(cactus, a));
        // These bars join the arms to the stem. The left one ends at 0.4 widths from the centre,
        // inside the stem's half-width of 0.5, so no gap shows.
        p.FillRect({c.x - w * 1.8f, c.y - h * 0.45f, w * 1.4f, w * 0.7f}, Faded(cactus, a));
        p.FillRect({c.x + w * 0.4f, c.y - h * 0.5f, w * 1.4f, w * 0.7f}, Faded(cactus, a));
    }
}

void MapPicture::PaintLab(const UiPaintContext& ctx) const {
    UiPainter& p = ctx.painter;
    const Frame f{ctx.rect};
    const float a = ctx.alpha;
    Gradient(p, f, 0.f, 0.64f, {0.05f, 0.07f, 0.16f}, {0.1f, 0.28f, 0.32f}, a);
    // Night stars and the moon.
    for (int i = 0; i < 28; ++i) {
        // The wrapped multiples scatter the stars but give the same places on every paint, so they
        // do not jump between frames. For i = 8, 1.126 wraps to 0.126.
        const float x = std::fmod(static_cast<float>(i) * 0.137f + 0.03f, 1.f);
        // Below the top bar, which lets the sky through.
        const float y = std::fmod(static_cast<float>(i) * 0.071f, 0.26f) + 0.14f;
        // The lower limit keeps the stars visible when the picture is drawn small.
        const float s = std::max(1.5f, f.H(0.004f));
        const Vec2 c = f.At(x, y);
        p.FillRect({c.x, c.y, s, s}, Faded({0.85f, 0.95f, 1.f}, 0.8f * a));
    }
    FillCircle(p, f.At(0.16f, 0.17f), f.H(0.06f), Faded({0.85f, 0.95f, 0.9f}, a));
    // A dark disc, shifted slightly up and to the right, covers part of the moon and leaves a
    // crescent.
    FillCircle(p, f.At(0.18f, 0.155f), f.H(0.05f), Faded({0.07f, 0.12f, 0.2f}, a));
    // Laboratory blocks with lit windows.
    struct Block {
        float x, width, height;
    };
    const Block blocks[] = {{0.02f, 0.12f, 0.26f}, {0.15f, 0.08f, 0.18f}, {0.3f, 0.16f, 0.34f},
                            {0.5f, 0.1f, 0.22f},   {0.63f, 0.14f, 0.3f},  {0.82f, 0.15f, 0.24f}};
    const float ground = 0.64f;
    for (const Block& b : blocks) {
        // Blocks stand on the ground line, so their top is ground minus height: the first runs
        // from 0.38 to 0.64.
        Box(p, f, b.x, ground - b.height, b.width, b.height, {0.22f, 0.27f, 0.35f}, a);
        Box(p, f, b.x, ground - b.height, b.width, 0.015f, {0.4f, 0.46f, 0.55f}, a);
        // The margins keep windows off the walls and the roof edge. The first block, 0.12 wide and
        // 0.26 high, gets four rows of three.
        for (float wy = ground - b.height + 0.04f; wy < ground - 0.05f; wy += 0.055f)
            for (float wx = b.x + 0.015f; wx < b.x + b.width - 0.02f; wx += 0.03f)
                Box(p, f, wx, wy, 0.016f, 0.025f, {0.55f, 0.95f, 0.55f}, 0.75f * a);
    }
    // A tower with a warning light.
    Box(p, f, 0.475f, ground - 0.5f, 0.012f, 0.5f, {0.3f, 0.35f, 0.42f}, a);
    FillCircle(p, f.At(0.481f, ground - 0.5f), f.H(0.012f), Faded({1.f, 0.25f, 0.2f}, a));
    // Floor, a pipe and toxic pools.
    Box(p, f, 0.f, ground, 1.f, 1.f - ground, {0.26f, 0.29f, 0.32f}, a);
    // A darker strip over the lowest fifth of the floor, painted before the joints so that they
    // run across both tones.
    Box(p, f, 0.f, 0.8f, 1.f, 0.2f, {0.19f, 0.22f, 0.25f}, a);
    for (float x = 0.f; x < 1.f; x += 0.08f)
        Box(p, f, x, ground, 0.003f, 1.f - ground, {0.15f, 0.17f, 0.2f}, a);
    Box(p, f, 0.f, ground + 0.03f, 1.f, 0.02f, {0.45f, 0.5f, 0.55f}, a);
    for (const Vec2 at : {Vec2{0.08f, 0.9f}, Vec2{0.56f, 0.74f}, Vec2{0.36f, 0.9f}}) {
        const Vec2 c = f.At(at.x, at.y);
        const float w = f.W(0.1f), h = f.H(0.05f);
        p.FillRoundedRect({c.x - w * 0.5f, c.y - h * 0.5f, w, h}, h * 0.5f, Faded({0.3f, 0.85f, 0.25f}, a));
        // A small, lighter patch up and to the left of the pool's middle acts as its shine.
        p.FillRoundedRect({c.x - w * 0.3f, c.y - h * 0.3f, w * 0.35f, h * 0.25f}, h * 0.12f,
                          Faded({0.7f, 1.f, 0.6f}, 0.8f * a));
    }
}

void MapPicture::PaintJungle(const UiPaintContext& ctx) const {
    UiPainter& p = ctx.painter;
    const Frame f{ctx.rect};
    const float a = ctx.alpha;
    Gradient(p, f, 0.f, 0.6f, {0.42f, 0.72f, 0.86f}, {0.78f, 0.92f, 0.8f}, a);
    FillCircle(p, f.At(0.7f, 0.14f), f.H(0.06f), Faded({1.f, 0.98f, 0.85f}, 0.9f * a));
    // Misty mountains.
    FillPolygon(p,
                {f.At(0.f, 0.5f), f.At(0.1f, 0.3f), f.At(0.22f, 0.46f), f.At(0.36f, 0.24f), f.At(0.5f, 0.44f),
                 f.At(0.62f, 0.3f), f.At(0.78f, 0.48f), f.At(0.9f, 0.28f), f.At(1.f, 0.4f), f.At(1.f, 0.6f),
                 f.At(0.f, 0.6f)},
                Faded({0.3f, 0.5f, 0.48f}, a));
    WaveBand(p, f, 0.56f, 0.02f, 3.f, 0.f, {0.33f, 0.58f, 0.3f}, a);
    // A river winding across the forest floor.
    std::vector<Vec2> river;
    // The upper bank runs left to right and the lower bank comes back right to left, so the points
    // go round the outline without crossing. Both use the same wave, 0.06 apart, which keeps the
    // river equally deep from top to bottom along its length.
    for (int i = 0; i <= 40; ++i) {
        const float x = static_cast<float>(i) / 40.f;
        river.push_back(f.At(x, 0.74f + 0.03f * std::sin(TAU * (1.3f * x + 0.2f))));
    }
    for (int i = 40; i >= 0; --i) {
        const float x = static_cast<float>(i) / 40.f;
        river.push_back(f.At(x, 0.8f + 0.03f * std::sin(TAU * (1.3f * x + 0.2f))));
    }
    WaveBand(p, f, 0.68f, 0.025f, 2.f, 0.4f, {0.25f, 0.5f, 0.22f}, a);
    // Painted after the forest floor, whose band reaches the bottom of the picture and would
    // otherwise hide the river.
    FillPolygon(p, river, Faded({0.25f, 0.55f, 0.75f}, a));
    WaveBand(p, f, 0.9f, 0.02f, 2.5f, 0.7f, {0.18f, 0.4f, 0.17f}, a);
    // Trees: a trunk under a cluster of leaves.
    const Color leaves{0.12f, 0.38f, 0.16f}, light{0.2f, 0.5f, 0.2f}, trunk{0.4f, 0.26f, 0.14f};
    for (const Vec2 at : {Vec2{0.05f, 0.62f}, Vec2{0.2f, 0.66f}, Vec2{0.42f, 0.6f}, Vec2{0.58f, 0.66f},
                          Vec2{0.75f, 0.6f}, Vec2{0.95f, 0.68f}, Vec2{0.3f, 0.95f}, Vec2{0.8f, 0.97f}}) {
        // The point is the foot of the trunk. The last two trees stand much lower in the picture
        // and are painted last, in front of the others.
        const Vec2 c = f.At(at.x, at.y);
        const float r = f.H(0.06f);
        p.FillRect({c.x - r * 0.18f, c.y - r * 1.6f, r * 0.36f, r * 1.6f}, Faded(trunk, a));
        // The leaf circles reach down to about 0.95 r above the foot, so they cover the top of the
        // 1.6 r trunk.
        FillCircle(p, {c.x - r * 0.6f, c.y - r * 1.7f}, r * 0.75f, Faded(leaves, a));
        FillCircle(p, {c.x + r * 0.6f, c.y - r * 1.75f}, r * 0.75f, Faded(leaves, a));
        FillCircle(p, {c.x, c.y - r * 2.3f}, r * 0.85f, Faded(light, a));
    }
}

void TrailShape::Paint(const UiPaintContext& ctx) {
    const std::vector<Vec2>& trail = points;
    if (trail.size() < 2 || UiRectEmpty(ctx.rect)) return;
    const Frame f{ctx.rect};
    // The smaller scale is used for both directions so that the dots stay round and do not crowd
    // when the canvas is stretched unevenly.
    const float scale = std::min(ctx.scale.x, ctx.scale.y);
    const float spacing = 20.f * scale, radius = 5.f * scale;
    const Color edge = Faded({0.15f, 0.1f, 0.05f}, 0.7f * ctx.alpha);
    const Color dot = Faded({1.f, 0.96f, 0.85f}, ctx.alpha);
    for (size_t i = 0; i + 1 < trail.size(); ++i) {
        const Vec2 a = f.At(trail[i].x, trail[i].y), b = f.At(trail[i + 1].x, trail[i + 1].y);
        const Vec2 d{b.x - a.x, b.y - a.y};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Rounds down, so the real gap is at least the wanted spacing: 172 pixels at scale 1 gives
        // 8 parts of 21.5 each.
        const int dots = static_cast<int>(length / spacing);
        // Leaves out both ends, because MapOverview centres its stage buttons on these points. A
        // stretch shorter than two spacings gets no dots at all.
        for (int k = 1; k < dots; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(dots);
            const Vec2 c{a.x + d.x * t, a.y + d.y * t};
            // The dark disc is 2 units wider than the light one painted over it, which leaves a
            // rim that stands out against the scenery.
            FillCircle(ctx.painter, c, radius + scale * 2.f, edge);
            FillCircle(ctx.painter, c, radius, dot);
        }
    }
}

void StarShape::Paint(const UiPaintContext& ctx) {
    if (UiRectEmpty(ctx.rect)) return;
    // Half the shorter side, so the star keeps its proportions in a rectangle that is not square.
    const float outer = std::min(ctx.rect.width, ctx.rect.height) * 0.5f;
    const Vec2 c = ctx.rect.Center();
    FillPolygon(ctx.painter, StarPoints(c, outer, outer * 0.46f),
                Color(0.2f, 0.12f, 0.04f, 0.85f * ctx.alpha), 1.f);
    const Color fill =
        lit ? Color(1.f, 0.82f, 0.18f, ctx.alpha) : Color(0.3f, 0.32f, 0.36f, 0.9f * ctx.alpha);
    // A smaller star over the dark one leaves a border. In a 26-pixel square the outer radii are
    // 13 and about 10.
    FillPolygon(ctx.painter, StarPoints(c, outer * 0.78f, outer * 0.36f), fill, 1.f);
}

void PadlockShape::Paint(const UiPaintContext& ctx) {
    if (UiRectEmpty(ctx.rect)) return;
    const Rect& r = ctx.rect;
    const Color metal(0.78f, 0.8f, 0.84f, ctx.alpha), body(0.95f, 0.72f, 0.2f, ctx.alpha);
    const float bar = r.width * 0.14f;
    // The shackle: an upside-down U over the body.
    ctx.painter.FillRect({r.x + r.width * 0.2f, r.y + r.height * 0.08f, bar, r.height * 0.42f}, metal);
    // The bar width is subtracted so the leg's outer edge lies at 0.8, flush with the end of the
    // crosspiece, which runs from 0.2 to 0.8.
    ctx.painter.FillRect({r.x + r.width * 0.8f - bar, r.y + r.height * 0.08f, bar, r.height * 0.42f}, metal);
    ctx.painter.FillRect({r.x + r.width * 0.2f, r.y + r.height * 0.02f, r.width * 0.6f, bar}, metal);
    // The body starts at 0.42 while the legs reach down to 0.5, so painting it afterwards hides
    // their ends.
    ctx.painter.FillRoundedRect(
        {r.x + r.width * 0.08f, r.y + r.height * 0.42f, r.width * 0.84f, r.height * 0.56f}, r.width * 0.1f,
        body);
    // The keyhole is this disc plus the narrow slot below, which starts inside the disc so the two
    // join.
    FillCircle(ctx.painter, {r.x + r.width * 0.5f, r.y + r.height * 0.62f}, r.width * 0.08f,
               Color(0.25f, 0.15f, 0.05f, ctx.alpha));
    ctx.painter.FillRect({r.x + r.width * 0.47f, r.y + r.height * 0.64f, r.width * 0.06f, r.height * 0.18f},
                         Color(0.25f, 0.15f, 0.05f, ctx.alpha));
}

void TickShape::Paint(const UiPaintContext& ctx) {
    if (UiRectEmpty(ctx.rect)) return;
    const Frame f{ctx.rect};
    // Six corners trace the tick as one bent stroke. The outline is concave, which the paired
    // crossings in FillPolygon handle.
    FillPolygon(ctx.painter,
                {f.At(0.05f, 0.55f), f.At(0.2f, 0.4f), f.At(0.4f, 0.6f), f.At(0.82f, 0.12f),
                 f.At(0.97f, 0.27f), f.At(0.4f, 0.9f)},
                Color(0.3f, 0.88f, 0.38f, ctx.alpha), 1.f);
}

void OutlineShape::Paint(const UiPaintContext& ctx) {
    if (UiRectEmpty(ctx.rect)) return;
    const Rect& r = ctx.rect;
    const float t = thickness * std::min(ctx.scale.x, ctx.scale.y);
    const Color c = Faded(color, ctx.alpha);
    ctx.painter.FillRect({r.x, r.y, r.width, t}, c);
    ctx.painter.FillRect({r.x, r.y + r.height - t, r.width, t}, c);
    // The side strips start below the top strip and stop above the bottom one. Without this the
    // corners would be painted twice and look denser when the colour is translucent.
    ctx.painter.FillRect({r.x, r.y + t, t, r.height - 2.f * t}, c);
    ctx.painter.FillRect({r.x + r.width - t, r.y + t, t, r.height - 2.f * t}, c);
}

void FocusPointerShape::Paint(const UiPaintContext& ctx) {
    if (UiRectEmpty(ctx.rect)) return;
    const Rect& r = ctx.rect;
    // Swings by 15% of the height either way, so the pointer can leave its rectangle. A full swing
    // takes about 1.26 seconds, and unscaled time keeps it moving whatever the game's time scale
    // is.
    const float bounce = std::sin(static_cast<float>(Time::unscaledTime()) * 5.f) * r.height * 0.15f;
    const float top = r.y + bounce;
    // The slightly larger dark triangle uses the same moving top as the bright one, so the border
    // travels with it.
    FillPolygon(ctx.painter,
                {{r.x - 2.f, top - 2.f},
                 {r.x + r.width + 2.f, top - 2.f},
                 {r.x + r.width * 0.5f, top + r.height + 3.f}},
                Color(0.2f, 0.1f, 0.f, 0.8f * ctx.alpha), 1.f);
    FillPolygon(ctx.painter, {{r.x, top}, {r.x + r.width, top}, {r.x + r.width * 0.5f, top + r.height}},
                Color(1.f, 0.85f, 0.2f, ctx.alpha), 1.f);
}

void ChestPicture::Paint(const UiPaintContext& ctx) {
    if (UiRectEmpty(ctx.rect)) return;
    const Frame f{ctx.rect};
    UiPainter& p = ctx.painter;
    const float a = ctx.alpha;
    const bool shut = look != ChestLook::Opened;
    if (look == ChestLook::Ready) {
        // A glow that breathes, so a box that can be opened catches the eye.
        const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(Time::unscaledTime()) * 4.f);
        // The pulse runs from 0 to 1, taking the radius from 0.5 to 0.58 of the width and the
        // opacity from 0.25 to 0.55. One breath lasts about 1.6 seconds.
        FillCircle(p, f.At(0.5f, 0.55f), f.W(0.5f + 0.08f * pulse),
                   Faded({1.f, 0.9f, 0.35f}, (0.25f + 0.3f * pulse) * a));
        FillCircle(p, f.At(0.5f, 0.55f), f.W(0.36f), Faded({1.f, 0.95f, 0.6f}, 0.35f * a));
    }
    // A box that is not ready yet is darkened to three quarters, which sets it apart from a ready
    // one even without the glow.
    const float dull = look == ChestLook::Normal ? 0.75f : 1.f;
    const Color wood{0.58f * dull, 0.33f * dull, 0.15f * dull},
        band{0.95f * dull, 0.75f * dull, 0.25f * dull};
    if (!shut) {
        // The lid thrown back and the dark inside.
        Box(p, f, 0.14f, 0.12f, 0.72f, 0.2f, wood, a);
        Box(p, f, 0.14f, 0.28f, 0.72f, 0.04f, band, a);
        Box(p, f, 0.12f, 0.42f, 0.76f, 0.12f, {0.12f, 0.07f, 0.03f}, a);
    }
    // The body with its bands.
    Box(p, f, 0.12f, 0.5f, 0.76f, 0.38f, wood, a);
    Box(p, f, 0.12f, 0.5f, 0.76f, 0.05f, band, a);
    Box(p, f, 0.12f, 0.83f, 0.76f, 0.05f, band, a);
    Box(p, f, 0.22f, 0.5f, 0.06f, 0.38f, band, a);
    Box(p, f, 0.72f, 0.5f, 0.06f, 0.38f, band, a);
    if (shut) {
        // The domed lid and the clasp.
        const Vec2 lid = f.At(0.12f, 0.26f);
        // The closed lid reaches down to 0.56 and hides most of the body's top band, so another
        // band is painted at the seam just below.
        p.FillRoundedRect({lid.x, lid.y, f.W(0.76f), f.H(0.3f)}, f.H(0.1f), Faded(wood, a));
        Box(p, f, 0.12f, 0.46f, 0.76f, 0.05f, band, a);
        Box(p, f, 0.22f, 0.28f, 0.06f, 0.22f, band, a);
        Box(p, f, 0.72f, 0.28f, 0.06f, 0.22f, band, a);
        // The clasp comes last so that it lies over both lid and body, and it is paler on a ready
        // box.
        Box(p, f, 0.43f, 0.44f, 0.14f, 0.16f, look == ChestLook::Ready ? Color(1.f, 0.95f, 0.6f) : band, a);
    }
}

}  // namespace zivad
