#pragma once
// Draws the UI toolkit's primitives with the renderer, in screen pixels, on
// the overlay layer above the world.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/UiPainter.h"

namespace zivad {

class UiRenderPainter : public UiPainter {
public:
    explicit UiRenderPainter(Renderer& renderer) : renderer_(renderer) {}

    void FillRect(const Rect& rect, Color color) override;
    void FillRoundedRect(const Rect& rect, float radius, Color color) override;
    void DrawImage(const std::string& picture, const Rect& rect, Color tint, const UiUv& uv,
                   const UiFill& fill) override;
    Vec2 ImageSize(const std::string& picture) override;
    void DrawText(const std::string& font, float pixelSize, std::string_view utf8, const Rect& rect, Color color,
                  UiAlign align) override;
    Vec2 MeasureText(const std::string& font, float pixelSize, std::string_view utf8) override;
    void PushClip(const Rect& rect) override { renderer_.PushClip(rect); }
    void PopClip() override { renderer_.PopClip(); }

private:
    // Screen space on the overlay layer; submission order keeps the UI's order.
    static DrawParams Params() { return DrawParams::Screen(); }
    static const std::string& FontOrDefault(const std::string& font);

    Renderer& renderer_;
    std::vector<Vec2> positions_;
    std::vector<Vec2> uvs_;
    std::vector<int> indices_;
};

}  // namespace zivad
