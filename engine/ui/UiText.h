#pragma once
// Text helpers of the UI: colour spans, number formatting, upper-casing and
// breaking text into lines with a painter's measurements.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiPainter.h"

namespace zivad {

// A stretch of text in one colour.
struct UiTextRun {
    std::string text;
    Color color;
    bool operator==(const UiTextRun&) const = default;
};

// Splits `<color=yellow>…</color>`, `<color=#RRGGBB>` and `<color=#RRGGBBAA>`
// spans (names and hex digits in any case, the value optionally quoted;
// spans nest). Anything that is not a well-formed colour tag is text: an
// unknown colour, a bad hex value, a tag without its '>', a closing tag with
// nothing open. A span left open runs to the end. Adjacent runs of the same
// colour are merged; empty text gives no runs.
std::vector<UiTextRun> ParseRichText(std::string_view text, Color base);

// A colour name (red, green, blue, yellow, white, black, orange, grey/gray and
// the other usual web names) or #RRGGBB / #RRGGBBAA. False leaves out alone.
bool ParseTextColor(std::string_view value, Color& out);

// 1234567 -> "1,234,567"; -1234 -> "-1,234"; the whole int64 range.
std::string FormatThousands(int64_t value, char separator = ',');

// Upper case for ASCII, Latin-1, Latin Extended-A, Latin Extended Additional
// (Vietnamese), Greek and Cyrillic; other code points and bytes that are not
// valid UTF-8 pass through unchanged.
std::string ToUpperUtf8(std::string_view utf8);
uint32_t ToUpperCodePoint(uint32_t cp);

enum class UiHorizontalOverflow {
    Wrap,      // break lines at spaces (and inside words longer than a line)
    Overflow,  // only '\n' breaks; lines may run past the rect
    Ellipsis,  // only '\n' breaks; a line too long is cut and ends in "..."
};

enum class UiVerticalOverflow {
    Overflow,  // every line is drawn, also below the rect
    Truncate,  // only the lines that fit wholly in the rect
};

struct UiTextPiece {
    std::string text;
    Color color;
    float x = 0.f;  // from the start of the line, pixels
    float width = 0.f;
};

struct UiTextLine {
    std::vector<UiTextPiece> pieces;
    float width = 0.f;
};

struct UiTextBlock {
    std::vector<UiTextLine> lines;
    float lineHeight = 0.f;
    float width = 0.f;  // of the widest line
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// Lays runs out in lines no wider than maxWidth (pixels; <= 0: no limit).
// Spaces where a line was wrapped are dropped; other spaces are kept.
UiTextBlock LayoutText(UiPainter& painter, const std::string& font, float pixelSize,
                       const std::vector<UiTextRun>& runs, float maxWidth, UiHorizontalOverflow mode);

}  // namespace zivad
