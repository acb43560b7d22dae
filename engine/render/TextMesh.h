#pragma once
// Text in the world (damage numbers, labels over units): the font size is in
// world units, the anchor sits on the transform. Mirroring the object does
// not mirror the letters.
#include <string>
#include <string_view>

#include "engine/render/RendererComponent.h"
#include "engine/render/TextEngine.h"

namespace zivad {

class TextMesh : public RendererComponent {
public:
    std::string text;
    std::string font = FONT_REGULAR;
    float size = 0.5f;  // font size, world units
    Color color = Color::White();
    float alpha = 1.f;  // multiplies the colour's alpha (fades)
    TextAlign alignment = TextAlign::MiddleCenter;

    // Reuses the string's storage.
    void SetText(std::string_view value) { text.assign(value.data(), value.size()); }

    void Submit(RenderContext& context) override;
};

}  // namespace zivad
