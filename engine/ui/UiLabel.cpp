/*
 * Splits text into coloured runs, lays them out into lines and draws each piece at its aligned
 * position. Paint goes through LayoutFor, which rebuilds the lines only when the cache key
 * differs; setters need not invalidate anything, because the key is compared with the current
 * fields. Vertical placement, alignment and alpha are applied afterwards at draw time, on top of
 * the cached lines.
 */
#include "engine/ui/UiLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace zivad {

void UiLabel::SetNumber(int64_t value) {
    text_ = FormatThousands(value);
}

std::vector<UiTextRun> UiLabel::Runs() const {
    // Spans carry full alpha; the label's alpha is applied when drawing.
    const Color base{color.r, color.g, color.b, 1.f};
    std::vector<UiTextRun> runs;
    if (richText)
        runs = ParseRichText(text_, base);
    else if (!text_.empty())
        runs.push_back({text_, base});
    if (upperCase)
        for (UiTextRun& r : runs) r.text = ToUpperUtf8(r.text);
    return runs;
}

std::string UiLabel::ShownText() const {
    std::string out;
    for (const UiTextRun& r : Runs()) out += r.text;
    return out;
}

// Any field that affects Runs() or LayoutText must be compared here and stored in LayoutFor, or
// stale lines would be drawn. Alpha, line spacing, alignment and vertical overflow are absent
// because Paint applies them later.
bool UiLabel::CacheMatches(const UiPainter& painter, float pixelSize, float maxWidth) const {
    const CacheKey& k = cacheKey_;
    // Compared field by field: building a key per frame would copy the text.
    return cacheValid_ && k.painter == &painter && k.pixelSize == pixelSize && k.maxWidth == maxWidth &&
           k.upperCase == upperCase && k.richText == richText && k.overflow == horizontalOverflow &&
           k.r == color.r && k.g == color.g && k.b == color.b && k.text == text_ && k.font == font;
}

const UiTextBlock& UiLabel::LayoutFor(UiPainter& painter, float pixelSize, float maxWidth) {
    // Done before the cache check, so resizing the rect of an overflowing label still matches the
    // cached key.
    if (horizontalOverflow == UiHorizontalOverflow::Overflow)
        maxWidth = 0.f;  // the width does not matter then
    if (!CacheMatches(painter, pixelSize, maxWidth)) {
        cache_ = LayoutText(painter, font, pixelSize, Runs(), maxWidth, horizontalOverflow);
        cacheKey_ = {text_,   font,    pixelSize, maxWidth, upperCase, richText, horizontalOverflow,
                     color.r, color.g, color.b,   &painter};
        cacheValid_ = true;
    }
    // The reference points at the single cache entry, so a later call with other arguments
    // overwrites what it shows.
    return cache_;
}

// Measures in screen pixels and divides back to canvas units. It calls LayoutText directly,
// leaving the lines cached for Paint in place.
Vec2 UiLabel::PreferredSize(float maxWidth) {
    UiSystem* ui = UiSystem::Find();
    if (!ui || !ui->painter()) return {};
    const Vec2 s = screenScale();
    // A scale that is not positive falls back to 1, which also keeps the divisions below valid.
    const float k = s.y > 0.f ? s.y : 1.f;
    const float kx = s.x > 0.f ? s.x : 1.f;
    const UiTextBlock block =
        LayoutText(*ui->painter(), font, fontSize * k, Runs(), maxWidth > 0.f ? maxWidth * kx : 0.f,
                   maxWidth > 0.f ? horizontalOverflow : UiHorizontalOverflow::Overflow);
    const float step = block.lineHeight * lineSpacing;
    // Spacing applies between lines, not after the last: three lines of height 20 at spacing 1.5
    // take 30 * 2 + 20 = 80. The empty check keeps the unsigned size() - 1 from wrapping.
    const float height = block.lines.empty() ? 0.f : step * (block.lines.size() - 1) + block.lineHeight;
    return {block.width / kx, height / k};
}

void UiLabel::Paint(const UiPaintContext& ctx) {
    const float px = fontSize * ctx.scale.y;
    const float alpha = color.a * ctx.alpha;
    if (!(px > 0.f) || !(alpha > 0.f) || text_.empty()) return;
    const Rect& rect = ctx.rect;
    const UiTextBlock& block = LayoutFor(ctx.painter, px, rect.width);
    if (block.lines.empty()) return;

    const float lineHeight = block.lineHeight;
    const float step = lineHeight * (std::isfinite(lineSpacing) ? lineSpacing : 1.f);
    size_t count = block.lines.size();
    // The first line needs its full height and each further one a step: height 50 with lines and
    // steps of 20 gives floor(30.01 / 20) + 1 = 2. The 0.01 absorbs rounding when the text fits
    // exactly.
    if (verticalOverflow == UiVerticalOverflow::Truncate) {
        // Only whole lines, counted from the top; the kept block is then aligned.
        size_t fit = rect.height + 0.01f >= lineHeight && step > 0.f
                         ? static_cast<size_t>(std::floor((rect.height + 0.01f - lineHeight) / step)) + 1
                         : 0;
        count = std::min(count, fit);
        if (count == 0) return;
    }
    const float height = step * static_cast<float>(count - 1) + lineHeight;
    float y = rect.y;
    if (UiAlignRow(alignment) == 1) y = rect.y + (rect.height - height) * 0.5f;
    if (UiAlignRow(alignment) == 2) y = rect.y + rect.height - height;

    for (size_t k = 0; k < count; ++k, y += step) {
        const UiTextLine& line = block.lines[k];
        float x = rect.x;
        if (UiAlignColumn(alignment) == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (UiAlignColumn(alignment) == 2) x = rect.x + rect.width - line.width;
        for (const UiTextPiece& piece : line.pieces) {
            Color c = piece.color;
            c.a *= alpha;
            // Skipping a transparent piece leaves its neighbours in place, since each piece
            // carries its own x offset within the line.
            if (c.a <= 0.f) continue;
            ctx.painter.DrawText(font, px, piece.text, {x + piece.x, y, piece.width, lineHeight}, c,
                                 UiAlign::Left);
        }
    }
}

}  // namespace zivad
