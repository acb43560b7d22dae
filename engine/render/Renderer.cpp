/*
 * Turns drawing calls into sorted batches of textured triangles for a backend. BeginFrame resets
 * the lists; each shape then runs BeginPrimitive, AddVertex and AddTriangle, and EndPrimitive,
 * which keeps the geometry as a command or rolls it back. EndFrame sorts the commands, copies them
 * into batches, and has the backend execute and present them. Shapes share the scratch record
 * cur_, so one must be finished before the next begins. Pictures and rendered texts are cached as
 * textures, and texts stay cached while the current or last frame uses them, since a screenshot
 * may execute that frame again.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

#include "engine/render/RenderLog.h"
#include "engine/resources/Resources.h"

namespace zivad {

namespace {

// Each renderer takes the next value in its constructor, so two renderers in one run get different
// serials, even when made on different threads.
std::atomic<uint64_t> nextSerial{1};
constexpr size_t DEFAULT_TEXT_CACHE = 512;
// A bad tile size must not turn one fill into millions of quads.
constexpr int MAX_TILES = 4096;
constexpr float MITER_LIMIT = 4.f;  // in half-widths
// Output coordinates beyond this are nonsense (a runaway scale) and would
// overflow the integer rectangles SDL turns them into.
constexpr float MAX_COORDINATE = 1e7f;
// Screen text larger than this is taken as a mistake.
constexpr float MAX_TEXT_PIXELS = 4096.f;
constexpr Color MAGENTA{1.f, 0.f, 1.f, 1.f};
// Room for a busy frame up front, so a new peak (an explosion's burst) does
// not make the list grow in the middle of play.
constexpr size_t INITIAL_VERTICES = 32768;
constexpr size_t INITIAL_COMMANDS = 2048;

// Packs the layer into the top 16 bits and the order into the next 16, leaving the low 32 for the
// submission number. Orders are shifted to start at zero so that negative ones sort first: layer
// 2, order -1 gives 2 and 32767, just below order 0 with 32768. Values out of range are clamped so
// they cannot spill into the neighbouring field.
uint64_t LayerOrderKey(int layer, int order) {
    uint64_t l = static_cast<uint64_t>(std::clamp(layer, 0, 0xFFFF));
    uint64_t o =
        static_cast<uint64_t>(std::clamp(order, MIN_SORTING_ORDER, MAX_SORTING_ORDER) - MIN_SORTING_ORDER);
    return (l << 48) | (o << 32);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not overlap give a size of zero rather than a negative one, which EndPrimitive
    // takes as a clip that hides everything.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}

// Returns false in both cases so callers can report and leave in one statement; without an error
// string the message goes out as a warning.
bool Fail(std::string* error, const std::string& message) {
    if (error)
        *error = message;
    else
        RenderWarning(message);
    return false;
}

}  // namespace

Renderer::Renderer()
    : serial_(nextSerial++),
      textCache_(
          DEFAULT_TEXT_CACHE,
          [this](const TextKey&, TextEntry& e) {
              // Runs when the cache drops an entry. The flag holds back the texture call once the
              // backend can no longer take it.
              if (!shuttingDown_ && e.texture != NO_TEXTURE) DestroyTexture(e.texture);
          },
          // The frame in progress (or the last one, which a screenshot may
          // draw again) still points at its texts.
          [this](const TextEntry& e) { return e.lastFrame == frameSerial_; }) {
    frame_.vertices.reserve(INITIAL_VERTICES);
    // A quad has 4 vertices and 6 indices, so the index lists get one and a half times the room:
    // 32768 vertices are 8192 quads with 49152 indices.
    frame_.indices.reserve(INITIAL_VERTICES * 3 / 2);
    frame_.batchVertices.reserve(INITIAL_VERTICES);
    frame_.batchIndices.reserve(INITIAL_VERTICES * 3 / 2);
    frame_.commands.reserve(INITIAL_COMMANDS);
    frame_.batches.reserve(INITIAL_COMMANDS);
    frame_.clips.reserve(64);
    clipStack_.reserve(64);
}

Renderer::~Renderer() {
    // Must be set before clearing: in a base destructor the derived backend is already gone, so
    // the eviction callback must not ask it to destroy textures.
    shuttingDown_ = true;
    textCache_.Clear();
}

// Frees the cached textures while the backend can still do it, so it has to run before the backend
// shuts its device down. The text cache is cleared first, with shuttingDown_ still false, so that
// its callback destroys the textures. Setting the flag last means that later evictions leave
// textures alone.
void Renderer::ReleaseCachedTextures() {
    textCache_.Clear();
    for (auto& [path, pic] : pictures_)
        if (pic.id != NO_TEXTURE) DestroyTexture(pic.id);
    pictures_.clear();
    for (int i = 0; i < 2; ++i) {
        if (builtinsMade_[i] && builtins_[i].id != NO_TEXTURE) DestroyTexture(builtins_[i].id);
        builtinsMade_[i] = false;
    }
    shuttingDown_ = true;
}

void Renderer::ReportOnce(const std::string& key, const std::string& message) {
    // The insert succeeds only the first time a key is seen, so a problem that recurs each frame
    // is said once per renderer. The key, not the message, decides what counts as the same.
    if (reported_.insert(key).second) RenderWarning(message);
}

// ------------------------------------------------------------------ frame

void Renderer::BeginFrame() {
    PixelSize out = OutputSize();
    FrameSetup setup;
    setup.viewport = {0.f, 0.f, static_cast<float>(out.width), static_cast<float>(out.height)};
    BeginFrame(setup);
}

void Renderer::BeginFrame(const FrameSetup& setup) {
    if (inFrame_)
        ReportOnce("begin-twice",
                   "a frame was begun before the last one ended; the unfinished one is dropped");
    // The new serial unpins the texts of the previous frame, which is what lets the Trim below
    // drop them. The command list is cleared before that, so no command still points at their
    // textures.
    ++frameSerial_;
    submission_ = 0;
    inFrame_ = true;
    hasFinishedFrame_ = false;
    presented_ = false;
    frame_.setup = setup;
    frame_.vertices.clear();
    frame_.indices.clear();
    frame_.commands.clear();
    frame_.clips.clear();
    frame_.batches.clear();
    frame_.batchVertices.clear();
    frame_.batchIndices.clear();
    PixelSize out = OutputSize();
    Rect whole{0.f, 0.f, static_cast<float>(out.width), static_cast<float>(out.height)};
    // Clip 0 is the viewport cut to the output. It is the bottom of the clip stack, so every
    // pushed clip lies inside it.
    frame_.clips.push_back(Intersect(setup.viewport, whole));
    clipStack_.clear();
    clipStack_.push_back(0);
    stats_.drawCalls = stats_.culled = stats_.commands = stats_.batches = stats_.triangles =
        stats_.textDraws = 0;
    // Texts of earlier frames may go now if the cache ran over.
    textCache_.Trim();
}

void Renderer::EndFrame() {
    if (!inFrame_) return;
    // Comparing the key alone is enough for a steady order, although std::sort is not stable: the
    // submission number in the low bits makes keys differ, and equal layer and order fall back to
    // the order of drawing.
    std::sort(frame_.commands.begin(), frame_.commands.end(),
              [](const DrawCommand& a, const DrawCommand& b) { return a.sortKey < b.sortKey; });
    BuildBatches();
    stats_.commands = static_cast<int>(frame_.commands.size());
    stats_.batches = static_cast<int>(frame_.batches.size());
    stats_.triangles = static_cast<int>(frame_.indices.size() / 3);
    Execute(frame_);
    Present();
    presented_ = true;
    inFrame_ = false;
    hasFinishedFrame_ = true;
    stats_.frames++;
}

// Copies the sorted commands into one vertex and one index list, opening a new batch only when
// texture, blend or clip changes. Only neighbours in sorted order are joined, because moving a
// command past another would change what covers what.
void Renderer::BuildBatches() {
    auto& verts = frame_.batchVertices;
    auto& idx = frame_.batchIndices;
    for (const DrawCommand& c : frame_.commands) {
        if (frame_.batches.empty() || frame_.batches.back().texture != c.texture ||
            frame_.batches.back().blend != c.blend || frame_.batches.back().clip != c.clip) {
            frame_.batches.push_back(Batch{c.texture, c.blend, c.clip, static_cast<uint32_t>(verts.size()), 0,
                                           static_cast<uint32_t>(idx.size()), 0});
        }
        Batch& b = frame_.batches.back();
        // Indices are rebased to count from the batch's first vertex. With a batch starting at
        // vertex 100, 108 vertices copied so far and a command whose vertices start at 20, the
        // shift is 8 - 20 = -12, so old index 21 becomes 9, that is copied vertex 109.
        const int shift = static_cast<int>(verts.size() - b.firstVertex) - static_cast<int>(c.firstVertex);
        verts.insert(verts.end(), frame_.vertices.begin() + c.firstVertex,
                     frame_.vertices.begin() + c.firstVertex + c.vertexCount);
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
            idx.push_back(frame_.indices[i] + shift);
        b.vertexCount += c.vertexCount;
        b.indexCount += c.indexCount;
    }
}

void Renderer::PushClip(const Rect& rect) {
    if (!inFrame_) return;
    // Nested clips can only shrink, since each new one is cut by the one in force.
    Rect r = Intersect(frame_.clips[clipStack_.back()], rect);
    if (frame_.clips.size() >= 0xFFFF) {
        ReportOnce("clips", "too many clip rects in one frame; the rest reuse the one in force");
        // Clip indices are 16 bits wide. Past the limit the current index is pushed again, so that
        // the matching PopClip still removes one entry and the stack stays balanced.
        clipStack_.push_back(clipStack_.back());
        return;
    }
    frame_.clips.push_back(r);
    clipStack_.push_back(static_cast<uint16_t>(frame_.clips.size() - 1));
}

void Renderer::PopClip() {
    // The viewport entry stays in place even after too many pops, because EndPrimitive reads the
    // back of this stack without checking.
    if (clipStack_.size() > 1) clipStack_.pop_back();
}

// ------------------------------------------------------------------ primitives

bool Renderer::BeginPrimitive(const DrawParams& params, const Affine& model, TextureId texture) {
    if (!inFrame_) {
        ReportOnce("outside-frame", "drawing outside BeginFrame/EndFrame is ignored");
        return false;
    }
    // Counted before callers test for transparency, so an invisible shape still adds a draw call.
    // Such a caller may return without EndPrimitive because it has added no vertices yet.
    stats_.drawCalls++;
    // World drawing goes through the camera matrix here, while a screen-space model already maps
    // to output pixels. Everything after AddVertex works in pixels for both.
    cur_.matrix = params.space == DrawSpace::World ? frame_.setup.worldToScreen * model : model;
    cur_.params = params;
    cur_.texture = texture;
    cur_.firstVertex = static_cast<uint32_t>(frame_.vertices.size());
    cur_.firstIndex = static_cast<uint32_t>(frame_.indices.size());
    return true;
}

void Renderer::AddVertex(Vec2 local, Rgba8 color, float u, float v) {
    Vec2 p = cur_.matrix.Apply(local);
    // SDL refuses a whole call over one coordinate outside 0..1.
    frame_.vertices.push_back(Vertex{p.x, p.y, color, Mathf::Clamp01(u), Mathf::Clamp01(v)});
}

void Renderer::AddTriangle(int a, int b, int c) {
    // Callers number vertices from 0 within their own shape; the base turns that into a position
    // in the frame's list.
    const int base = static_cast<int>(cur_.firstVertex);
    frame_.indices.push_back(base + a);
    frame_.indices.push_back(base + b);
    frame_.indices.push_back(base + c);
}

void Renderer::AddQuadTriangles(int first) {
    // Split along the diagonal that runs from the upper left to the lower
    // right on screen: SDL's software renderer draws such an axis-aligned
    // pair as one fast rectangle copy, and any other split pixel by pixel.
    const Vertex& a = frame_.vertices[cur_.firstVertex + first];
    const Vertex& c = frame_.vertices[cur_.firstVertex + first + 2];
    // With y down, a product that is not negative means corner 0 to corner 2 runs from upper left
    // to lower right. An upright world rect has corner 0 at the bottom, say (10, 90), and corner 2
    // at (50, 20): 40 * -70 is negative, so the split goes through corners 1 and 3 instead.
    if ((c.x - a.x) * (c.y - a.y) >= 0.f) {
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first, first + 2, first + 3);
    } else {
        AddTriangle(first + 1, first + 2, first + 3);
        AddTriangle(first + 1, first + 3, first);
    }
}

// Accepts or rejects the shape as a whole. Every rejection cuts both lists back to where
// BeginPrimitive found them, so the next shape starts directly after the last accepted one, which
// the merge test below relies on.
void Renderer::EndPrimitive() {
    auto rollBack = [this] {
        frame_.vertices.resize(cur_.firstVertex);
        frame_.indices.resize(cur_.firstIndex);
    };
    const uint32_t indexCount = static_cast<uint32_t>(frame_.indices.size()) - cur_.firstIndex;
    const uint32_t vertexCount = static_cast<uint32_t>(frame_.vertices.size()) - cur_.firstVertex;
    // A shape may have added vertices but no triangles, for example when DrawTriangles skipped
    // every one for a bad index; its vertices go too.
    if (indexCount == 0) return rollBack();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t i = cur_.firstVertex; i < frame_.vertices.size(); ++i) {
        const Vertex& v = frame_.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            ReportOnce("non-finite",
                       "geometry with a non-finite position was dropped (a NaN or infinite transform?)");
            return rollBack();
        }
        if (std::fabs(v.x) > MAX_COORDINATE || std::fabs(v.y) > MAX_COORDINATE) {
            ReportOnce("too-far",
                       "geometry reaching millions of pixels off screen was dropped (a runaway scale?)");
            return rollBack();
        }
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    const uint16_t clip = clipStack_.back();
    const Rect& c = frame_.clips[clip];
    // Tests the bounding box, not the exact shape, so a rotated quad near a corner may be kept
    // although nothing shows. A box that merely touches the clip edge is kept as well.
    if (x1 < c.x || y1 < c.y || x0 > c.x + c.width || y0 > c.y + c.height || c.width <= 0.f ||
        c.height <= 0.f) {
        stats_.culled++;
        return rollBack();
    }
    const uint64_t key = LayerOrderKey(cur_.params.layer, cur_.params.order);
    if (!frame_.commands.empty()) {
        DrawCommand& last = frame_.commands.back();
        // Neighbours that share everything draw as one; the sort keeps them together.
        if ((last.sortKey & ~0xFFFFFFFFull) == key && last.texture == cur_.texture &&
            last.blend == cur_.params.blend && last.clip == clip &&
            last.firstIndex + last.indexCount == cur_.firstIndex &&
            last.firstVertex + last.vertexCount == cur_.firstVertex) {
            // The merged shape takes no submission number of its own. It was drawn directly after
            // the last command with the same layer and order, so the earlier number already places
            // it correctly.
            last.indexCount += indexCount;
            last.vertexCount += vertexCount;
            return;
        }
    }
    frame_.commands.push_back(DrawCommand{key | submission_++, cur_.texture, cur_.params.blend, clip,
                                          cur_.firstVertex, vertexCount, cur_.firstIndex, indexCount});
}

// The square root of the area factor, which averages uneven scales: 2 by 8 gives 4. The absolute
// value keeps mirrored matrices, whose determinant is negative, from producing NaN.
float Renderer::PixelScale(const Affine& model, DrawSpace space) const {
    Affine m = space == DrawSpace::World ? frame_.setup.worldToScreen * model : model;
    return std::sqrt(std::fabs(m.Determinant()));
}

void Renderer::DrawRect(const Affine& model, const Rect& rect, Color color, const DrawParams& params) {
    if (!BeginPrimitive(params, model, NO_TEXTURE)) return;
    if (color.a <= 0.f) return;
    Rgba8 c = Rgba8::From(color);
    AddVertex({rect.x, rect.y}, c);
    AddVertex({rect.x + rect.width, rect.y}, c);
    AddVertex({rect.x + rect.width, rect.y + rect.height}, c);
    AddVertex({rect.x, rect.y + rect.height}, c);
    AddQuadTriangles(0);
    EndPrimitive();
}

void Renderer::DrawGradientQuad(const Affine& model, const Rect& rect, Color c00, Color c10, Color c11,
                                Color c01, const DrawParams& params) {
    if (!BeginPrimitive(params, model, NO_TEXTURE)) return;
    if (c00.a <= 0.f && c10.a <= 0.f && c11.a <= 0.f && c01.a <= 0.f) return;
    AddVertex({rect.x, rect.y}, Rgba8::From(c00));
    AddVertex({rect.x + rect.width, rect.y}, Rgba8::From(c10));
    AddVertex({rect.x + rect.width, rect.y + rect.height}, Rgba8::From(c11));
    AddVertex({rect.x, rect.y + rect.height}, Rgba8::From(c01));
    AddQuadTriangles(0);
    EndPrimitive();
}

void Renderer::DrawPicture(const Affine& model, const Rect& rect, const Picture& picture, Color tint,
                           const DrawParams& params, bool flipX, bool flipY, const UvRect& uv) {
    if (picture.missing) return DrawRect(model, rect, MAGENTA, params);
    if (!BeginPrimitive(params, model, picture.id)) return;
    if (tint.a <= 0.f) return;
    Rgba8 c = Rgba8::From(tint);
    float u0 = uv.u0, u1 = uv.u1, v0 = uv.v0, v1 = uv.v1;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // The picture's top row goes to the rect's upper edge on screen: y + height
    // in world space (y up), y in screen space.
    if (params.space == DrawSpace::World) std::swap(v0, v1);
    AddVertex({rect.x, rect.y}, c, u0, v0);
    AddVertex({rect.x + rect.width, rect.y}, c, u1, v0);
    AddVertex({rect.x + rect.width, rect.y + rect.height}, c, u1, v1);
    AddVertex({rect.x, rect.y + rect.height}, c, u0, v1);
    AddQuadTriangles(0);
    EndPrimitive();
}

void Renderer::DrawRoundedRect(const Affine& model, const Rect& rect, float radius, Color color,
                               const DrawParams& params) {
    // The radius is limited to half the shorter side, where the corner arcs meet; a larger one
    // would make them overlap.
    float r = std::clamp(radius, 0.f, std::min(rect.width, rect.height) * 0.5f);
    if (!(r > 0.f)) return DrawRect(model, rect, color, params);
    const float pixels = r * PixelScale(model, params.space);
    // About one segment for every 3 pixels of radius, between 2 and 16 per corner: a 12 pixel
    // radius gets 4.
    const int seg = std::clamp(static_cast<int>(std::ceil(pixels / 3.f)), 2, 16);
    if (!BeginPrimitive(params, model, NO_TEXTURE)) return;
    if (color.a <= 0.f) return;
    Rgba8 c = Rgba8::From(color);
    // One fan from the centre. (Splitting it into rectangles and corner fans
    // is quicker on SDL's software renderer but leaves pixel seams there.)
    AddVertex(rect.Center(), c);
    const Vec2 centers[4] = {{rect.x + rect.width - r, rect.y + rect.height - r},
                             {rect.x + r, rect.y + rect.height - r},
                             {rect.x + r, rect.y + r},
                             {rect.x + rect.width - r, rect.y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= seg; ++i) {
            float a = (90.f * corner + 90.f * i / seg) * DEG2RAD;
            AddVertex(centers[corner] + Vec2{std::cos(a), std::sin(a)} * r, c);
        }
    }
    // Each corner adds seg + 1 points, both ends of its arc included. With 4 segments that is a
    // ring of 20 points, and the modulo joins the last one to the first. The straight sides come
    // from the gaps between neighbouring corners.
    const int ring = 4 * (seg + 1);
    for (int i = 0; i < ring; ++i) AddTriangle(0, 1 + i, 1 + (i + 1) % ring);
    EndPrimitive();
}

void Renderer::DrawCircle(const Affine& model, Vec2 center, float radius, Color color,
                          const DrawParams& params, int segments) {
    if (!(radius > 0.f)) return;
    if (segments <= 0) {
        const float pixels = radius * PixelScale(model, params.space);
        // Aims for chords of about 4 pixels: a radius of 20 pixels has a rim of roughly 126, which
        // gives 32 segments. The clamp keeps tiny circles round enough and huge ones cheap.
        segments = std::clamp(static_cast<int>(std::ceil(2.f * PI * pixels / 4.f)), 8, 96);
    }
    segments = std::clamp(segments, 3, 1024);
    if (!BeginPrimitive(params, model, NO_TEXTURE)) return;
    if (color.a <= 0.f) return;
    Rgba8 c = Rgba8::From(color);
    AddVertex(center, c);
    for (int i = 0; i < segments; ++i) {
        float a = 2.f * PI * i / segments;
        AddVertex(center + Vec2{std::cos(a), std::sin(a)} * radius, c);
    }
    for (int i = 0; i < segments; ++i) AddTriangle(0, 1 + i, 1 + (i + 1) % segments);
    EndPrimitive();
}

void Renderer::DrawPolygon(const Affine& model, const Vec2* points, int count, Color color,
                           const DrawParams& params, const Picture* picture, const Vec2* uvs) {
    if (!points || count < 3) return;
    // The texture is used only when the picture comes with uvs; a picture without them leaves a
    // flat polygon in the given colour.
    TextureId tex = NO_TEXTURE;
    if (picture && picture->missing) {
        color = MAGENTA;
        uvs = nullptr;
    } else if (picture && uvs) {
        tex = picture->id;
    }
    if (!BeginPrimitive(params, model, tex)) return;
    if (color.a <= 0.f) return;
    Rgba8 c = Rgba8::From(color);
    for (int i = 0; i < count; ++i) {
        if (tex != NO_TEXTURE)
            AddVertex(points[i], c, uvs[i].x, uvs[i].y);
        else
            AddVertex(points[i], c);
    }
    // A fan from point 0, so the outline must be convex, or at least fully visible from that
    // point. A concave one would be filled outside its edges.
    for (int i = 1; i + 1 < count; ++i) AddTriangle(0, i, i + 1);
    EndPrimitive();
}

void Renderer::DrawTriangles(const Affine& model, const Vec2* positions, const Vec2* uvs, const Color* colors,
                             int colorCount, int vertexCount, const int* indices, int indexCount,
                             const Picture* picture, const DrawParams& params) {
    if (!positions || vertexCount <= 0 || !indices || indexCount < 3) return;
    TextureId tex = NO_TEXTURE;
    bool magenta = picture && picture->missing;
    if (picture && !magenta && uvs) tex = picture->id;
    if (!BeginPrimitive(params, model, tex)) return;
    for (int i = 0; i < vertexCount; ++i) {
        Color col =
            magenta ? MAGENTA
                    : (colors && colorCount > 0 ? colors[colorCount == 1 ? 0 : std::min(i, colorCount - 1)]
                                                : Color::White());
        if (tex != NO_TEXTURE)
            AddVertex(positions[i], Rgba8::From(col), uvs[i].x, uvs[i].y);
        else
            AddVertex(positions[i], Rgba8::From(col));
    }
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The indices come from the caller and are checked before the base is added; one past the
        // end would otherwise pick up vertices of another shape.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            ReportOnce("bad-index", "triangles with an index outside their vertices were dropped");
            continue;
        }
        AddTriangle(a, b, c);
    }
    EndPrimitive();
}

void Renderer::DrawTiled(const Affine& model, const Rect& area, const Picture& picture, Vec2 tileSize,
                         Vec2 offset, Color tint, const DrawParams& params, bool flipX, bool flipY) {
    if (!(area.width > 0.f) || !(area.height > 0.f)) return;
    if (picture.missing) return DrawRect(model, area, MAGENTA, params);
    // The negated comparisons also catch NaN sizes, which would make the tile counts below
    // meaningless.
    if (!(tileSize.x > 0.f) || !(tileSize.y > 0.f) || !std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        ReportOnce(
            "tile-size",
            "a tiled fill with a tile size that is not positive (or a non-finite offset) draws stretched");
        return DrawPicture(model, area, picture, tint, params, flipX, flipY);
    }
    float cols = area.width / tileSize.x, rows = area.height / tileSize.y;
    if (cols * rows > MAX_TILES) {
        ReportOnce("tile-count", "a tiled fill asked for more than 4096 tiles; its tiles are made larger");
        // Both sides grow by the root of the excess, which keeps the tile's proportions: 128 by
        // 128 tiles are four times too many, so the size doubles and 64 by 64 remain.
        float grow = std::sqrt(cols * rows / MAX_TILES);
        tileSize = tileSize * grow;
        cols = area.width / tileSize.x;
        rows = area.height / tileSize.y;
    }
    if (!BeginPrimitive(params, model, picture.id)) return;
    if (tint.a <= 0.f) return;
    Rgba8 c = Rgba8::From(tint);
    // Offsets far from zero lose precision; only the fraction matters.
    const float uStart = offset.x - std::floor(offset.x), uEnd = uStart + cols;
    const float vStart = offset.y - std::floor(offset.y), vEnd = vStart + rows;
    const bool yUp = params.space == DrawSpace::World;
    int n = 0;
    // Tiles are cut at whole numbers, one quad each, because AddVertex clamps texture coordinates
    // to 0..1 and cannot repeat them. A start of 0.25 with 2 rows spans 0.25 to 2.25 and gives
    // three pieces: 0.25 to 1, 1 to 2, and 2 to 2.25. The cut pieces show only the matching part
    // of the picture.
    for (float kv = std::floor(vStart); kv < vEnd; kv += 1.f) {
        const float va = std::max(vStart, kv), vb = std::min(vEnd, kv + 1.f);
        if (vb <= va) continue;
        // Rows run down the picture: from the area's upper edge on screen.
        float ya, yb;
        if (yUp) {
            ya = area.y + area.height - (va - vStart) * tileSize.y;
            yb = area.y + area.height - (vb - vStart) * tileSize.y;
        } else {
            ya = area.y + (va - vStart) * tileSize.y;
            yb = area.y + (vb - vStart) * tileSize.y;
        }
        float tv0 = va - kv, tv1 = vb - kv;
        if (flipY) {
            tv0 = 1.f - tv0;
            tv1 = 1.f - tv1;
        }
        for (float ku = std::floor(uStart); ku < uEnd; ku += 1.f) {
            const float ua = std::max(uStart, ku), ub = std::min(uEnd, ku + 1.f);
            if (ub <= ua) continue;
            const float xa = area.x + (ua - uStart) * tileSize.x, xb = area.x + (ub - uStart) * tileSize.x;
            float tu0 = ua - ku, tu1 = ub - ku;
            if (flipX) {
                tu0 = 1.f - tu0;
                tu1 = 1.f - tu1;
            }
            AddVertex({xa, ya}, c, tu0, tv0);
            AddVertex({xb, ya}, c, tu1, tv0);
            AddVertex({xb, yb}, c, tu1, tv1);
            AddVertex({xa, yb}, c, tu0, tv1);
            // n counts the vertices of the tiles so far, since AddQuadTriangles wants the quad's
            // first vertex relative to the whole fill.
            AddQuadTriangles(n);
            n += 4;
        }
    }
    EndPrimitive();
}

void Renderer::DrawLine(Vec2 a, Vec2 b, float width, Color color, const DrawParams& params) {
    const Vec2 pts[2] = {a, b};
    DrawPolyline(pts, 2, width, width, color, color, false, params);
}

void Renderer::DrawPolyline(const Vec2* points, int count, float startWidth, float endWidth, Color startColor,
                            Color endColor, bool loop, const DrawParams& params, const Picture* picture) {
    if (!points || count < 2) return;
    if (!(startWidth > 0.f) && !(endWidth > 0.f)) return;
    startWidth = std::max(0.f, startWidth);
    endWidth = std::max(0.f, endWidth);
    // Repeated points have no direction; drop them.
    auto& p = scratchPoints_;
    p.clear();
    for (int i = 0; i < count; ++i)
        if (p.empty() || (points[i] - p.back()).SqrLength() > 1e-12f) p.push_back(points[i]);
    // A closed outline whose last point repeats the first would have a closing segment of no
    // length, so the repeat is dropped.
    if (loop && p.size() > 2 && (p.front() - p.back()).SqrLength() <= 1e-12f) p.pop_back();
    const int n = static_cast<int>(p.size());
    if (n < 2) return;
    // Two points cannot enclose anything; a loop would only run back over the same segment.
    if (n < 3) loop = false;
    auto& len = scratchLengths_;
    len.assign(n + 1, 0.f);
    for (int i = 1; i < n; ++i) len[i] = len[i - 1] + Vec2::Distance(p[i - 1], p[i]);
    len[n] = len[n - 1] + (loop ? Vec2::Distance(p[n - 1], p[0]) : 0.f);
    const float total = loop ? len[n] : len[n - 1];
    if (!(total > 0.f)) return;

    TextureId tex = NO_TEXTURE;
    bool magenta = picture && picture->missing;
    if (picture && !magenta) tex = picture->id;
    if (!BeginPrimitive(params, Affine{}, tex)) return;
    if (startColor.a <= 0.f && endColor.a <= 0.f && !magenta) return;

    // Adds the two edge vertices of one joint, either side of the point. distance is the length
    // travelled so far, so width, colour and u change evenly along the line however the points are
    // spaced.
    auto emit = [&](int i, float distance) {
        const Vec2 pt = p[i];
        const bool hasPrev = i > 0 || loop, hasNext = i < n - 1 || loop;
        Vec2 dPrev = hasPrev ? (pt - p[(i - 1 + n) % n]).Normalized() : Vec2{};
        Vec2 dNext = hasNext ? (p[(i + 1) % n] - pt).Normalized() : Vec2{};
        const float t = distance / total;
        const float half = 0.5f * Mathf::LerpUnclamped(startWidth, endWidth, t);
        Vec2 normal;
        float reach = half;
        if (hasPrev && hasNext) {
            Vec2 n0 = Perp(dPrev), n1 = Perp(dNext);
            Vec2 m = n0 + n1;
            if (m.SqrLength() < 1e-8f) {
                normal = n1;  // the line turns right back
            } else {
                normal = m.Normalized();
                float cosHalf = Vec2::Dot(normal, n1);
                // At a bend the edge must reach further than half the width to keep both segments
                // at full width: a right angle has cosHalf 0.707, so the reach is 1.41 halves.
                // Sharp turns would shoot out without bound, hence the limit of 4 halves.
                reach = std::min(half / std::max(cosHalf, 1e-4f), half * MITER_LIMIT);
            }
        } else {
            normal = Perp(hasNext ? dNext : dPrev);
        }
        Rgba8 c = Rgba8::From(magenta ? MAGENTA : Color::Lerp(startColor, endColor, t));
        AddVertex(pt + normal * reach, c, t, 0.f);
        AddVertex(pt - normal * reach, c, t, 1.f);
    };
    for (int i = 0; i < n; ++i) emit(i, len[i]);
    if (loop) emit(0, total);  // the closing joint again, at the far end of the colours
    // The joint added for a loop is one more pair, so a triangle has 4 pairs and 3 quads. Reusing
    // the first pair instead would run the last segment's colours back to the start colour.
    const int pairs = loop ? n + 1 : n;
    for (int i = 0; i + 1 < pairs; ++i) {
        const int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        AddTriangle(a, b, c);
        AddTriangle(b, d, c);
    }
    EndPrimitive();
}

// ------------------------------------------------------------------ pictures

Picture Renderer::GetPicture(std::string_view path) {
    if (path.empty()) return {};
    // The key is the path as the caller wrote it, before the extension is added, so the same file
    // named with and without ".png" makes two entries.
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    std::filesystem::path rel{std::string(path)};
    if (!rel.has_extension()) rel += ".png";
    // Pictures are resources like any other: relative paths live under Resources/.
    const std::string file = rel.is_absolute() ? rel.string() : Resources::AssetPath(("Resources" / rel).string());
    Picture pic;
    std::string error;
    if (!LoadPictureFile(file, pic, error)) {
        // The failure is cached like a success. That keeps the file from being tried again and the
        // warning from repeating.
        pic = Picture{NO_TEXTURE, 0, 0, true};
        RenderWarning("picture '" + std::string(path) + "' (" + file + "): " + error +
                      "; drawing a magenta box");
    }
    pictures_.emplace(std::string(path), pic);
    return pic;
}

Picture Renderer::GetBuiltin(Builtin which) {
    const int i = which == Builtin::Disc ? 0 : 1;
    if (builtinsMade_[i]) return builtins_[i];
    // Set before the texture exists, so a failed attempt is not repeated. The picture then has a
    // size but no texture and is not marked missing, so it draws as a plain tinted quad.
    builtinsMade_[i] = true;
    constexpr int SIZE = 64;
    builtins_[i] = Picture{NO_TEXTURE, SIZE, SIZE, false};
    if (!HasPixels()) return builtins_[i];
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return builtins_[i];
    const float r = SIZE * 0.5f;
    for (int y = 0; y < SIZE; ++y) {
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < SIZE; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;  // 0 centre, 1 rim
            float a = which == Builtin::Disc
                          ? Mathf::Clamp01((1.f - d) * r * 0.7f)  // about 1.5 texels of rim
                          : std::pow(Mathf::Clamp01(1.f - d), 1.6f);
            // The texels are white and differ only in alpha, which leaves the colour entirely to
            // the tint at drawing time.
            row[4 * x + 0] = row[4 * x + 1] = row[4 * x + 2] = 255;
            row[4 * x + 3] = static_cast<uint8_t>(a * 255.f + 0.5f);
        }
    }
    builtins_[i].id = CreateTextureFromSurface(s);
    SDL_FreeSurface(s);
    return builtins_[i];
}

// ------------------------------------------------------------------ text

size_t Renderer::TextKeyHash::Mix(int font, int pixels, uint32_t rgb, int column,
                                  std::string_view text) const {
    // Works on a string view, so looking up a text that is already cached does not have to build a
    // std::string.
    size_t h = std::hash<std::string_view>{}(text);
    uint64_t k = (uint64_t(uint32_t(font)) << 40) ^ (uint64_t(uint32_t(pixels)) << 28) ^
                 (uint64_t(rgb) << 2) ^ uint64_t(column);
    return h ^ (std::hash<uint64_t>{}(k) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

const Renderer::TextEntry* Renderer::AcquireText(int font, int pixels, std::string_view text, Color color,
                                                 int column) {
    Rgba8 c8 = Rgba8::From(color);
    // Alpha is left out of the key. Both drawing methods pass it as the picture's tint, so a text
    // that fades keeps finding the same entry.
    const uint32_t rgb = (uint32_t(c8.r) << 16) | (uint32_t(c8.g) << 8) | c8.b;
    if (TextEntry* e = textCache_.Find(TextKeyView{font, pixels, rgb, column, text})) {
        // Marks the entry as used in this frame, which keeps the cache from evicting a texture
        // that the frame's commands refer to.
        e->lastFrame = frameSerial_;
        return e;
    }
    if (!HasPixels()) return nullptr;
    SDL_Surface* surface = text_.Render(font, pixels, text, c8, column);
    if (!surface) return nullptr;
    TextureId id = CreateTextureFromSurface(surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (id == NO_TEXTURE) {
        ReportOnce("text-texture", "a text could not be turned into a texture (too large?); it is not drawn");
        return nullptr;
    }
    return &textCache_.Insert(TextKey{font, pixels, rgb, column, std::string(text)},
                              TextEntry{id, w, h, frameSerial_});
}

Vec2 Renderer::MeasureText(std::string_view font, float pixelSize, std::string_view text) {
    pixelSize = std::min(pixelSize, MAX_TEXT_PIXELS);
    const int px = TextEngine::ClampPixels(pixelSize);
    if (px == 0) return {};
    Vec2 m = text_.Measure(text_.FontIndex(font), px, text);
    // The text is measured at the whole pixel size px and scaled to the size asked for: if 20.4 is
    // measured at 20, the result grows by 1.02. DrawText scales the same way, so the two agree.
    return m * (pixelSize / static_cast<float>(px));
}

void Renderer::DrawText(std::string_view font, float pixelSize, std::string_view text, Vec2 position,
                        Color color, TextAlign align, const DrawParams& paramsIn) {
    if (!inFrame_) return ReportOnce("outside-frame", "drawing outside BeginFrame/EndFrame is ignored");
    stats_.textDraws++;
    if (text.empty() || color.a <= 0.f) return;
    if (pixelSize > MAX_TEXT_PIXELS) {
        ReportOnce("text-size", "screen text above 4096 pixels is drawn at 4096");
        pixelSize = MAX_TEXT_PIXELS;
    }
    const int px = TextEngine::ClampPixels(pixelSize);
    if (px == 0) return;
    const int column = TextAlignColumn(align), row = TextAlignRow(align);
    const bool multiLine = text.find('\n') != std::string_view::npos;
    // Alignment between lines is part of the rendered texture, so it matters only for several
    // lines. A single line uses column 0 whatever its anchor, and so shares one entry.
    const TextEntry* e = AcquireText(text_.FontIndex(font), px, text, color, multiLine ? column : 0);
    if (!e) return;
    const float scale = pixelSize / static_cast<float>(px);
    const float w = e->width * scale, h = e->height * scale;
    // Column and row are 0, 1 or 2, so half the size times the index moves the block by nothing,
    // half or all of it: a centred text 100 wide starts 50 to the left of the position.
    float x = position.x - w * 0.5f * column, y = position.y - h * 0.5f * row;
    // Whole pixels keep unscaled glyphs sharp.
    if (scale == 1.f) {
        x = std::round(x);
        y = std::round(y);
    }
    DrawParams params = paramsIn;
    params.space = DrawSpace::Screen;
    DrawPicture(Affine{}, Rect{x, y, w, h}, Picture{e->texture, e->width, e->height, false},
                Color(1.f, 1.f, 1.f, color.a), params);
}

void Renderer::DrawTextWorld(const Affine& model, std::string_view font, float size, std::string_view text,
                             Color color, TextAlign align, const DrawParams& params) {
    if (!inFrame_) return ReportOnce("outside-frame", "drawing outside BeginFrame/EndFrame is ignored");
    stats_.textDraws++;
    if (text.empty() || color.a <= 0.f || !(size > 0.f)) return;
    Affine m = model;
    if (m.Determinant() < 0.f)
        m = m * Affine{-1.f, 0.f, 0.f, 1.f, 0.f, 0.f};  // read left to right when mirrored
    // The text is rendered at the size it will have on screen and then mapped back to model units.
    // Size 0.5 at 40 pixels per unit renders at 20 pixels, each worth 0.025 units, so a texture 60
    // pixels wide covers 1.5 units. Zooming therefore asks for new textures.
    const float wanted = size * PixelScale(m, params.space);
    if (!(wanted >= 1.f)) return;  // smaller than a pixel: nothing to read
    const int px = TextEngine::ClampPixels(wanted);
    const int column = TextAlignColumn(align), row = TextAlignRow(align);
    const bool multiLine = text.find('\n') != std::string_view::npos;
    const TextEntry* e = AcquireText(text_.FontIndex(font), px, text, color, multiLine ? column : 0);
    if (!e) return;
    const float unit = size / static_cast<float>(px);  // model units per text pixel
    const float w = e->width * unit, h = e->height * unit;
    const float x = -w * 0.5f * column;
    float y;
    if (params.space == DrawSpace::World)
        y = -h * (1.f - 0.5f * row);  // upper: the top edge at the anchor, text below it
    else
        y = -h * 0.5f * row;
    DrawPicture(m, Rect{x, y, w, h}, Picture{e->texture, e->width, e->height, false},
                Color(1.f, 1.f, 1.f, color.a), params);
}

// ------------------------------------------------------------------ capture

bool Renderer::CaptureFrame(Image& out, std::string* error) {
    if (!HasPixels())
        return Fail(error, std::string("the ") + BackendName() + " renderer keeps no pixels to capture");
    // False from BeginFrame until EndFrame, so a half-built frame cannot be captured.
    if (!hasFinishedFrame_) return Fail(error, "no finished frame to capture yet");
    // A presented window buffer is gone; draw the same frame again to read it.
    if (presented_ && !KeepsFrameAfterPresent()) Execute(frame_);
    std::string message;
    if (!ReadPixels(out, message)) return Fail(error, "reading the frame back failed: " + message);
    return true;
}

// Writes the picture to a temporary file beside the target and renames it only once it is
// complete, so a failed write does not leave a broken picture under the requested name.
bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    if (path.empty()) return Fail(error, "screenshot: no file name given");
    Image image;
    std::string message;
    if (!CaptureFrame(image, &message)) return Fail(error, "screenshot " + path + ": " + message);
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return Fail(error, "screenshot " + path + ": cannot make the folder: " + ec.message());
    }
    // The surface borrows the pixels in image instead of copying them, so image has to outlive it;
    // it is freed right after the write.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Fail(error, std::string("screenshot ") + path + ": " + SDL_GetError());
    const std::string temp = path + ".part";
    const int rc = IMG_SavePNG(surface, temp.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        fs::remove(temp, ec);
        return Fail(error, std::string("screenshot ") + path + ": " + IMG_GetError());
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return Fail(error,
                    "screenshot " + path + ": cannot move the finished file into place: " + ec.message());
    }
    return true;
}

}  // namespace zivad
