#pragma once
// Plain types shared by the renderer backends and the drawing components.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace zivad {

using Affine = Transform::Matrix;

// Textures belong to one renderer; 0 is "no texture".
using TextureId = uint32_t;
constexpr TextureId NO_TEXTURE = 0;

enum class BlendMode : uint8_t { Alpha, Additive };

// World: world units, y up, seen through the camera. Screen: window pixels,
// origin top-left, y down.
enum class DrawSpace : uint8_t { World, Screen };

// Anchor of a text block at its position: a row (upper, middle, lower) and a
// column (left, centre, right). Same order as the UI's UiAlign.
enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
constexpr int TextAlignColumn(TextAlign a) {
    return static_cast<int>(a) % 3;
}
constexpr int TextAlignRow(TextAlign a) {
    return static_cast<int>(a) / 3;
}

// Sorting layers are indices into SortingLayers; screen-space drawing (the UI,
// the debug overlay) defaults to a layer above every named one.
constexpr int OVERLAY_LAYER = 0xFFFF;
// Orders are kept to 16 bits, like the content's sorting orders.
constexpr int MIN_SORTING_ORDER = -32768;
constexpr int MAX_SORTING_ORDER = 32767;

struct DrawParams {
    int layer = 0;  // sorting layer index
    int order = 0;  // order in layer
    BlendMode blend = BlendMode::Alpha;
    DrawSpace space = DrawSpace::World;

    static constexpr DrawParams World(int layer = 0, int order = 0) {
        return {layer, order, BlendMode::Alpha, DrawSpace::World};
    }
    static constexpr DrawParams Screen(int order = 0, int layer = OVERLAY_LAYER) {
        return {layer, order, BlendMode::Alpha, DrawSpace::Screen};
    }
};

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(const Color& c) {
        auto to8 = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
        return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    }
};

// Laid out like SDL_Vertex so the SDL backend hands batches over unchanged.
// Positions are output pixels once submitted.
struct Vertex {
    float x = 0.f, y = 0.f;
    Rgba8 color;
    float u = 0.f, v = 0.f;
};

// A picture known to a renderer. A missing one still has an entry (so it is
// reported once); drawing it shows a magenta box.
struct Picture {
    TextureId id = NO_TEXTURE;
    int width = 0;
    int height = 0;
    bool missing = false;
    bool Drawable() const { return id != NO_TEXTURE && !missing; }
};

// One run of triangles with a single texture, blend and clip, in sorted order.
struct DrawCommand {
    uint64_t sortKey = 0;  // sorting layer, order in layer, submission number
    TextureId texture = NO_TEXTURE;
    BlendMode blend = BlendMode::Alpha;
    uint16_t clip = 0;  // index into the frame's clip rects; 0 is the viewport
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;  // indices point into the frame's vertices
    uint32_t indexCount = 0;
    int layer() const { return static_cast<int>(sortKey >> 48); }
    int order() const { return static_cast<int>((sortKey >> 32) & 0xFFFF) + MIN_SORTING_ORDER; }
};

struct RenderStats {
    uint64_t frames = 0;
    // Of the last frame:
    int drawCalls = 0;  // primitives submitted (each Draw* call)
    int culled = 0;     // of those, dropped for lying outside the view
    int commands = 0;   // after merging neighbours that share everything
    int batches = 0;    // geometry calls handed to the backend
    int triangles = 0;
    int textDraws = 0;
};

// Pixels read back from a frame, 4 bytes a pixel in R, G, B, A order.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    Rgba8 At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

}  // namespace zivad
