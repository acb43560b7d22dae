#pragma once
// Text: a font, a size in canvas units, colour spans, upper-casing, word
// wrap and overflow. The line layout is kept until something that changes
// it changes, so an unchanged label costs no measuring per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/UiText.h"
#include "engine/ui/UiWidget.h"

namespace zivad {

class UiLabel : public UiWidget {
public:
    UiLabel() { raycastTarget = false; }

    std::string font;              // empty: the painter's default font
    float fontSize = 24.f;         // canvas units
    Color color = Color::White();  // base colour; its alpha also fades coloured spans
    UiAlign alignment = UiAlign::TopLeft;
    bool upperCase = false;
    bool richText = true;  // false: tags are shown as written
    UiHorizontalOverflow horizontalOverflow = UiHorizontalOverflow::Wrap;
    UiVerticalOverflow verticalOverflow = UiVerticalOverflow::Overflow;
    float lineSpacing = 1.f;  // times the font's line height

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The number with thousands separators.
    void SetNumber(int64_t value);

    // What is shown: spans parsed, upper-cased when asked.
    std::vector<UiTextRun> Runs() const;
    // The shown text without its tags.
    std::string ShownText() const;

    // Lines for this painter, pixel size and width (pixels), from the cache
    // when nothing changed.
    const UiTextBlock& LayoutFor(UiPainter& painter, float pixelSize, float maxWidth);
    // Size of the text in canvas units at the latest layout scale, unwrapped
    // when maxWidth <= 0. {0, 0} without a painter.
    Vec2 PreferredSize(float maxWidth = 0.f);

    void Paint(const UiPaintContext& ctx) override;

private:
    // What the cached lines were made from.
    struct CacheKey {
        std::string text, font;
        float pixelSize = -1.f, maxWidth = -1.f;
        bool upperCase = false, richText = true;
        UiHorizontalOverflow overflow = UiHorizontalOverflow::Wrap;
        float r = 0, g = 0, b = 0;
        const UiPainter* painter = nullptr;
    };
    bool CacheMatches(const UiPainter& painter, float pixelSize, float maxWidth) const;

    std::string text_;
    CacheKey cacheKey_;
    UiTextBlock cache_;
    bool cacheValid_ = false;
};

}  // namespace zivad
