#pragma once
// The drawing interface. Components and the UI submit primitives during a
// frame; each becomes triangles with per-vertex colour and an optional
// texture, already in output pixels. At EndFrame the list is sorted by
// (sorting layer, order in layer, submission order), neighbouring runs that
// share texture, blend and clip are joined, and the backend draws them.
//
// Backends: SdlRenderer (window or offscreen surface) and NullRenderer
// (counts, keeps no pixels; what headless runs use).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LruCache.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextEngine.h"

struct SDL_Surface;

namespace zivad {

// Part of a picture in 0..1 picture coordinates, v running down the picture.
struct UvRect {
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
};

class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual const char* BackendName() const = 0;
    virtual PixelSize OutputSize() const = 0;
    // False for a backend that keeps no pixels.
    virtual bool HasPixels() const = 0;
    // Unique per renderer; components key their cached picture handles on it.
    uint64_t serial() const { return serial_; }

    struct FrameSetup {
        Rect viewport;  // output pixels that show the game; outside it stays black
        Color background = Color::Black();
        Affine worldToScreen;  // world units to output pixels
    };
    void BeginFrame(const FrameSetup& setup);
    // The whole output, black, world units taken as pixels.
    void BeginFrame();
    void EndFrame();
    bool inFrame() const { return inFrame_; }
    const FrameSetup& frame() const { return frame_.setup; }

    // Clip for what follows, in output pixels; nests by intersection. Popped
    // at the end of the frame if left pushed.
    void PushClip(const Rect& rect);
    void PopClip();

    // Resource path below assets/Resources ("Sprites/Gun/1" or "Sprites/Gun/1.png",
    // ".png" assumed without an extension) or absolute. Cached by path; a
    // missing or broken file is reported once and draws as a magenta box.
    Picture GetPicture(std::string_view path);
    // Pictures the renderer makes itself: a disc with a smooth rim, and a
    // disc that fades out from its centre (smoke, glows). White, so the
    // colour tints them. Drawn as a quad they are much cheaper than a
    // circle of triangles on the software renderer.
    enum class Builtin { Disc, SoftDisc };
    Picture GetBuiltin(Builtin which);

    // Shapes. `model` maps the shape's own coordinates into the params'
    // space (world units, y up; or screen pixels, y down). Colours multiply
    // the picture (tint and alpha).
    void DrawRect(const Affine& model, const Rect& rect, Color color, const DrawParams& params);
    void DrawRect(const Rect& rect, Color color, const DrawParams& params) {
        DrawRect(Affine{}, rect, color, params);
    }
    // Corners named by their place in the rect's own coordinates: c00 at
    // (x, y), c11 at (x + width, y + height).
    void DrawGradientQuad(const Affine& model, const Rect& rect, Color c00, Color c10, Color c11, Color c01,
                          const DrawParams& params);
    // uv.v0 is the top of the picture: the rect's upper edge on screen.
    void DrawPicture(const Affine& model, const Rect& rect, const Picture& picture, Color tint,
                     const DrawParams& params, bool flipX = false, bool flipY = false, const UvRect& uv = {});
    // The radius is clamped to half the shorter side.
    void DrawRoundedRect(const Affine& model, const Rect& rect, float radius, Color color,
                         const DrawParams& params);
    // segments 0: enough for the circle's size on screen.
    void DrawCircle(const Affine& model, Vec2 center, float radius, Color color, const DrawParams& params,
                    int segments = 0);
    // A convex polygon; with a drawable picture and uvs it is textured.
    void DrawPolygon(const Affine& model, const Vec2* points, int count, Color color,
                     const DrawParams& params, const Picture* picture = nullptr, const Vec2* uvs = nullptr);
    // The picture repeated over `area`, one copy per tileSize. offset moves
    // the picture under the area, in picture widths/heights (x right, y down
    // the picture); changing it each frame scrolls water and backgrounds.
    void DrawTiled(const Affine& model, const Rect& area, const Picture& picture, Vec2 tileSize, Vec2 offset,
                   Color tint, const DrawParams& params, bool flipX = false, bool flipY = false);
    // Lines in the params' space with widths in its units. Colours and widths
    // run from the first point to the last by distance; sharp corners are
    // cut so a joint never reaches beyond 4 half-widths.
    void DrawLine(Vec2 a, Vec2 b, float width, Color color, const DrawParams& params);
    void DrawPolyline(const Vec2* points, int count, float startWidth, float endWidth, Color startColor,
                      Color endColor, bool loop, const DrawParams& params, const Picture* picture = nullptr);
    // Raw triangles: positions (and uvs) per vertex, one colour each or one
    // for all (colors of size 1), three indices a triangle.
    void DrawTriangles(const Affine& model, const Vec2* positions, const Vec2* uvs, const Color* colors,
                       int colorCount, int vertexCount, const int* indices, int indexCount,
                       const Picture* picture, const DrawParams& params);

    // Text. The font is a name under Fonts/ or a path (see TextEngine); the
    // size is the font size in pixels. position is where the anchor of align
    // sits. MeasureText gives {widest line, height of the lines}.
    Vec2 MeasureText(std::string_view font, float pixelSize, std::string_view text);
    void DrawText(std::string_view font, float pixelSize, std::string_view text, Vec2 position, Color color,
                  TextAlign align, const DrawParams& params = DrawParams::Screen());
    // Text in the model's frame with the font size in its units (world units
    // for world text). It stays readable under a mirrored model.
    void DrawTextWorld(const Affine& model, std::string_view font, float size, std::string_view text,
                       Color color, TextAlign align, const DrawParams& params);
    // Rendered texts kept between frames; texts of the frame in progress are
    // never dropped, so the cache may run over for a frame.
    void SetTextCacheCapacity(size_t entries) { textCache_.SetCapacity(entries); }
    size_t textCacheSize() const { return textCache_.size(); }
    TextEngine& text() { return text_; }

    const RenderStats& stats() const { return stats_; }
    // The last frame as drawn, sorted. For tests and tools.
    const std::vector<DrawCommand>& frameCommands() const { return frame_.commands; }
    const std::vector<Vertex>& frameVertices() const { return frame_.vertices; }
    const std::vector<int>& frameIndices() const { return frame_.indices; }

    // The last finished frame's pixels.
    bool CaptureFrame(Image& out, std::string* error = nullptr);
    // The last finished frame as a PNG. Written to a temporary file first so a
    // failed save leaves no half-written picture; missing folders are made.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

protected:
    // Sorted runs that share texture, blend and clip, each with its own
    // vertices and indices (relative to its first vertex), since SDL checks
    // every vertex it is handed.
    struct Batch {
        TextureId texture;
        BlendMode blend;
        uint16_t clip;
        uint32_t firstVertex;  // into batchVertices
        uint32_t vertexCount;
        uint32_t firstIndex;  // into batchIndices
        uint32_t indexCount;
    };
    struct FrameData {
        FrameSetup setup;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<DrawCommand> commands;
        std::vector<Rect> clips;  // [0] is the viewport
        std::vector<Batch> batches;
        std::vector<Vertex> batchVertices;
        std::vector<int> batchIndices;
    };

    // Backend hooks.
    virtual bool LoadPictureFile(const std::string& file, Picture& out, std::string& error) = 0;
    // NO_TEXTURE when the backend keeps no textures. Takes no ownership.
    virtual TextureId CreateTextureFromSurface(SDL_Surface* surface) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // Draws a sorted frame without presenting it.
    virtual void Execute(const FrameData& frame) = 0;
    virtual void Present() = 0;
    // Whether the pixels of the last frame survive Present (an offscreen
    // surface) or must be drawn again to be read (a window's back buffer).
    virtual bool KeepsFrameAfterPresent() const = 0;
    virtual bool ReadPixels(Image& out, std::string& error) = 0;

    // Derived destructors call this before their textures go.
    void ReleaseCachedTextures();

private:
    struct TextKey {
        int font;
        int pixels;
        uint32_t rgb;
        int column;
        std::string text;
    };
    struct TextKeyView {
        int font;
        int pixels;
        uint32_t rgb;
        int column;
        std::string_view text;
    };
    struct TextKeyHash {
        using is_transparent = void;
        size_t Mix(int font, int pixels, uint32_t rgb, int column, std::string_view text) const;
        size_t operator()(const TextKey& k) const { return Mix(k.font, k.pixels, k.rgb, k.column, k.text); }
        size_t operator()(const TextKeyView& k) const {
            return Mix(k.font, k.pixels, k.rgb, k.column, k.text);
        }
    };
    struct TextKeyEq {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return a.font == b.font && a.pixels == b.pixels && a.rgb == b.rgb && a.column == b.column &&
                   std::string_view(a.text) == std::string_view(b.text);
        }
    };
    struct TextEntry {
        TextureId texture = NO_TEXTURE;
        int width = 0;
        int height = 0;
        uint64_t lastFrame = 0;
    };
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // Geometry of the primitive being built.
    bool BeginPrimitive(const DrawParams& params, const Affine& model, TextureId texture);
    void AddVertex(Vec2 local, Rgba8 color, float u = 0.f, float v = 0.f);
    void AddTriangle(int a, int b, int c);
    // Two triangles over the four vertices from `first` (in order around).
    void AddQuadTriangles(int first);
    void EndPrimitive();
    // Pixels per unit of the model's frame (for segment counts and text sizes).
    float PixelScale(const Affine& model, DrawSpace space) const;
    const TextEntry* AcquireText(int font, int pixels, std::string_view text, Color color, int column);
    void BuildBatches();
    void ReportOnce(const std::string& key, const std::string& message);

    uint64_t serial_;
    bool inFrame_ = false;
    bool hasFinishedFrame_ = false;
    bool presented_ = false;
    bool shuttingDown_ = false;
    uint64_t frameSerial_ = 0;
    uint32_t submission_ = 0;
    FrameData frame_;
    std::vector<uint16_t> clipStack_;
    RenderStats stats_;

    struct Building {
        Affine matrix;
        DrawParams params;
        TextureId texture = NO_TEXTURE;
        uint32_t firstVertex = 0;
        uint32_t firstIndex = 0;
    } cur_;

    std::unordered_map<std::string, Picture, PathHash, std::equal_to<>> pictures_;
    Picture builtins_[2];
    bool builtinsMade_[2] = {false, false};
    TextEngine text_;
    LruCache<TextKey, TextEntry, TextKeyHash, TextKeyEq> textCache_;
    std::unordered_set<std::string> reported_;
    std::vector<Vec2> scratchPoints_;
    std::vector<float> scratchLengths_;
};

}  // namespace zivad
