#pragma once
// A picture or a coloured shape of a given size, placed by its pivot on the
// object's transform (rotation, scale and mirroring apply).
#include <string>
#include <vector>

#include "engine/render/RendererComponent.h"

namespace zivad {

// Circle fills the sprite's rect (an ellipse when it is not square).
enum class SpriteShape : uint8_t { Rectangle, RoundedRectangle, Circle, Polygon };
// Tiled repeats the picture every tileSize over the sprite's size.
enum class SpriteDrawMode : uint8_t { Simple, Tiled };

class SpriteRenderer : public RendererComponent {
public:
    // A path below the content root ("Sprites/Gun/1"); empty draws `shape`.
    const std::string& picture() const { return picture_.path(); }
    void SetPicture(std::string path) { picture_.Set(std::move(path)); }

    SpriteShape shape = SpriteShape::Rectangle;
    float cornerRadius = 0.1f;     // RoundedRectangle, world units
    std::vector<Vec2> polygon;     // Polygon: convex, in the object's own units (size and pivot not applied)
    Vec2 size{1.f, 1.f};           // world units before the transform's scale
    Vec2 pivot{0.5f, 0.5f};        // 0..1 of the size; (0.5, 0.5) is the centre
    Color color = Color::White();  // tint and alpha
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 tileSize{1.f, 1.f};
    // Shifts the picture under the sprite, in picture widths (x) and heights
    // (y, down the picture); the picture wraps. Move it each frame to scroll.
    Vec2 textureOffset{};
    BlendMode blend = BlendMode::Alpha;

    // The sprite's rectangle in its own frame.
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

    void Submit(RenderContext& context) override;

private:
    PictureSlot picture_;
};

}  // namespace zivad
