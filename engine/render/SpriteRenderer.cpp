/*
 * Draws the sprite's local rect through the object's world matrix, as a plain shape when no
 * picture path is set and as a picture otherwise.
 */
#include "engine/render/SpriteRenderer.h"

namespace zivad {

void SpriteRenderer::Submit(RenderContext& context) {
    Renderer& r = context.renderer;
    const Affine m = transform().WorldMatrix();
    const Rect local = LocalRect();
    const DrawParams params = Params(blend);
    if (picture_.path().empty()) {
        switch (shape) {
            case SpriteShape::Rectangle:
                r.DrawRect(m, local, color, params);
                break;
            case SpriteShape::RoundedRectangle:
                r.DrawRoundedRect(m, local, cornerRadius, color, params);
                break;
            case SpriteShape::Circle:
                // The built-in disc stretched over the rect: an ellipse when it is not
                // square, with a smooth rim, and a single quad for the renderer.
                r.DrawPicture(m, local, r.GetBuiltin(Renderer::Builtin::Disc), color, params);
                break;
            case SpriteShape::Polygon:
                // The points go in as they are, without local, so size and pivot have no effect on
                // a polygon.
                r.DrawPolygon(m, polygon.data(), static_cast<int>(polygon.size()), color, params);
                break;
        }
        return;
    }
    const Picture& pic = picture_.Get(r);
    if (drawMode == SpriteDrawMode::Tiled)
        r.DrawTiled(m, local, pic, tileSize, textureOffset, color, params, flipX, flipY);
    else if (textureOffset.x != 0.f || textureOffset.y != 0.f)
        r.DrawTiled(m, local, pic, size, textureOffset, color, params, flipX, flipY);
    else
        r.DrawPicture(m, local, pic, color, params, flipX, flipY);
}

}  // namespace zivad
