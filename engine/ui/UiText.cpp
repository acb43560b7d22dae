/*
 * Turns marked-up UTF-8 text into measured, positioned lines, and supplies helpers for colour
 * names, digit grouping and capitals. ParseRichText cuts text into coloured runs; LayoutText
 * splits such runs into words, spaces and newlines and fills lines through a LineBuilder, which
 * asks the painter for widths. In ellipsis mode a second pass shortens the lines that came out too
 * wide. Breaking, shortening and case conversion step by whole code points, and a malformed byte
 * counts as a step of its own, so bad input passes through instead of stopping the work.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cctype>

namespace zivad {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative values other than EOF, and bytes from
    // 0x80 up are negative where char is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    uint32_t rgb;
};

constexpr NamedColor NAMED_COLORS[] = {
    {"red", 0xFF0000},      {"green", 0x008000},   {"blue", 0x0000FF},    {"yellow", 0xFFFF00},
    {"white", 0xFFFFFF},    {"black", 0x000000},   {"orange", 0xFFA500},  {"grey", 0x808080},
    {"gray", 0x808080},     {"aqua", 0x00FFFF},    {"cyan", 0x00FFFF},    {"brown", 0xA52A2A},
    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"magenta", 0xFF00FF}, {"lightblue", 0xADD8E6},
    {"lime", 0x00FF00},     {"maroon", 0x800000},  {"navy", 0x000080},    {"olive", 0x808000},
    {"purple", 0x800080},   {"silver", 0xC0C0C0},  {"teal", 0x008080},
};

// `<color=VALUE>` at text[i]; on success the tag's length and its colour.
bool MatchOpenTag(std::string_view text, size_t i, size_t& length, Color& color) {
    constexpr std::string_view HEAD = "<color=";
    if (text.size() - i < HEAD.size() || !EqualsNoCase(text.substr(i, HEAD.size()), HEAD)) return false;
    size_t start = i + HEAD.size();
    // Stopping at either bracket means a new '<' before the closing '>' makes this no tag at all,
    // so an unfinished tag cannot swallow the one after it.
    size_t close = text.find_first_of("<>", start);
    if (close == std::string_view::npos || text[close] != '>') return false;
    std::string_view value = text.substr(start, close - start);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    // An unknown colour rejects the whole tag, and the caller then keeps its characters as visible
    // text.
    if (!ParseTextColor(value, color)) return false;
    // Counted from the '<' to the '>' inclusive: for the value red the head takes 7 characters,
    // close is i + 10 and the length is 11.
    length = close + 1 - i;
    return true;
}

bool MatchCloseTag(std::string_view text, size_t i) {
    constexpr std::string_view TAG = "</color>";
    return text.size() - i >= TAG.size() && EqualsNoCase(text.substr(i, TAG.size()), TAG);
}

// Moves the pending text into the runs and leaves it empty for the next stretch. Empty text adds
// no run, and text in the last run's colour joins that run, so a colour span with nothing inside
// leaves no break in the text around it.
void AppendRun(std::vector<UiTextRun>& runs, std::string& pending, Color color) {
    if (pending.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += pending;
    else
        runs.push_back({pending, color});
    pending.clear();
}

// Decodes one code point at s[i]; advances i. Bytes that do not start a valid
// sequence come back as themselves with `valid` false.
uint32_t DecodeUtf8(std::string_view s, size_t& i, bool& valid) {
    const unsigned char c0 = static_cast<unsigned char>(s[i]);
    valid = true;
    int extra = 0;
    uint32_t cp = 0;
    if (c0 < 0x80) {
        ++i;
        return c0;
    } else if ((c0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = c0 & 0x1F;
    } else if ((c0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = c0 & 0x0F;
    } else if ((c0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = c0 & 0x07;
    } else {
        valid = false;
        ++i;
        return c0;
    }
    // The last continuation byte would sit at i + extra, so a sequence cut off by the end of the
    // string is refused before anything is read past it. As in the other failures, only one byte
    // is consumed, and the bytes after it get their own chance to start a sequence.
    if (i + extra >= s.size()) {
        valid = false;
        ++i;
        return c0;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char ck = static_cast<unsigned char>(s[i + k]);
        if ((ck & 0xC0) != 0x80) {
            valid = false;
            ++i;
            return c0;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives 0xE9.
        cp = (cp << 6) | (ck & 0x3F);
    }
    // Smallest value that needs each number of extra bytes. Anything lower is an overlong form,
    // such as C0 80 for zero, and is refused along with surrogates and values above 0x10FFFF.
    static constexpr uint32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR_LENGTH[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        valid = false;
        ++i;
        return c0;
    }
    i += extra + 1;
    return cp;
}

// The inverse of DecodeUtf8 for valid code points. It does no checking itself, so callers must
// pass a value that decoded as valid or was mapped from one.
void EncodeUtf8(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length in bytes of the code point (or stray byte) at s[i].
size_t CodePointLength(std::string_view s, size_t i) {
    size_t j = i;
    bool valid = false;
    DecodeUtf8(s, j, valid);
    return j - i;
}

}  // namespace

// Accepts '#' with six or eight hex digits, or a name from the table in any letter case. `out` is
// written only on success, so a caller's colour survives a failed parse.
bool ParseTextColor(std::string_view value, Color& out) {
    if (value.empty()) return false;
    if (value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts opaque and is replaced only by a fourth digit pair: #FF8000 gives 255, 128,
        // 0, 255.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t k = 0; k < hex.size(); k += 2) {
            int hi = HexDigit(hex[k]), lo = HexDigit(hex[k + 1]);
            if (hi < 0 || lo < 0) return false;
            bytes[k / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        out = Color::RGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    for (const NamedColor& c : NAMED_COLORS) {
        if (EqualsNoCase(value, c.name)) {
            out = Color::RGBA8((c.rgb >> 16) & 0xFF, (c.rgb >> 8) & 0xFF, c.rgb & 0xFF);
            return true;
        }
    }
    return false;
}

// Scans once, gathering plain characters in `pending` and flushing them whenever the colour
// changes. Spans nest through a stack, so closing one brings back the colour around it; a span
// left open simply runs to the end of the text.
std::vector<UiTextRun> ParseRichText(std::string_view text, Color base) {
    std::vector<UiTextRun> runs;
    std::vector<Color> open;  // colours of the spans in force, innermost last
    std::string pending;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t length = 0;
            Color color;
            if (MatchOpenTag(text, i, length, color)) {
                // The gathered text belongs to the enclosing colour, so it has to be flushed
                // before the new one is pushed.
                AppendRun(runs, pending, open.empty() ? base : open.back());
                open.push_back(color);
                i += length;
                continue;
            }
            // With no span open, a closing tag is ordinary text and stays visible.
            if (!open.empty() && MatchCloseTag(text, i)) {
                AppendRun(runs, pending, open.back());
                open.pop_back();
                i += 8;
                continue;
            }
        }
        pending += text[i];
        ++i;
    }
    AppendRun(runs, pending, open.empty() ? base : open.back());
    return runs;
}

std::string FormatThousands(int64_t value, char separator) {
    // Negating INT64_MIN overflows; work on the unsigned magnitude.
    const bool negative = value < 0;
    uint64_t magnitude = negative ? static_cast<uint64_t>(-(value + 1)) + 1u : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out += '-';
    for (size_t k = 0; k < digits.size(); ++k) {
        // A separator goes in wherever a multiple of three digits remains. For 1234567 that is at
        // k = 1 and k = 4, giving 1,234,567; the k > 0 test keeps 123456 from starting with one.
        if (k > 0 && (digits.size() - k) % 3 == 0) out += separator;
        out += digits[k];
    }
    return out;
}

// Maps one code point to one code point, covering Latin, Greek and Cyrillic ranges; everything
// else comes back unchanged. Letters whose capital needs two characters, such as 0xDF, therefore
// stay as they are.
uint32_t ToUpperCodePoint(uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    if (cp < 0x80) return cp;
    if (cp == 0xB5) return 0x39C;
    // 0xF7 is the division sign, which sits among the lowercase letters but has no capital.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    if (cp == 0xFF) return 0x178;
    if (cp >= 0x100 && cp <= 0x17F) {
        if (cp == 0x131) return 'I';
        if (cp == 0x17F) return 'S';
        // In this block capitals and small letters alternate, but which of them is odd changes
        // between ranges: 0x101 goes to 0x100, while 0x13A goes to 0x139. Code points outside both
        // sets, such as 0x138, are left alone.
        const bool oddIsLower = (cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177);
        const bool evenIsLower = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (oddIsLower && (cp & 1)) return cp - 1;
        if (evenIsLower && !(cp & 1)) return cp - 1;
        return cp;
    }
    if ((cp >= 0x1E00 && cp <= 0x1E95) || (cp >= 0x1EA0 && cp <= 0x1EFF)) return (cp & 1) ? cp - 1 : cp;
    // Final sigma shares its capital with ordinary sigma; subtracting 0x20 as for its neighbours
    // would land on the unassigned 0x3A2.
    if (cp == 0x3C2) return 0x3A3;
    if ((cp >= 0x3B1 && cp <= 0x3C1) || (cp >= 0x3C3 && cp <= 0x3CB)) return cp - 0x20;
    if (cp == 0x3AC) return 0x386;
    if (cp >= 0x3AD && cp <= 0x3AF) return cp - 0x25;
    if (cp == 0x3CC) return 0x38C;
    if (cp == 0x3CD || cp == 0x3CE) return cp - 0x3F;
    if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;
    if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
    if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) || (cp >= 0x4D0 && cp <= 0x52F))
        return (cp & 1) ? cp - 1 : cp;
    // Here the odd code point is the capital, the reverse of the ranges above: 0x4C2 goes to
    // 0x4C1.
    if (cp >= 0x4C1 && cp <= 0x4CE) return (cp & 1) ? cp : cp - 1;
    if (cp == 0x4CF) return 0x4C0;
    return cp;
}

std::string ToUpperUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        size_t start = i;
        bool valid = false;
        uint32_t cp = DecodeUtf8(utf8, i, valid);
        // Malformed bytes are copied untouched, since encoding them as code points would change
        // the data.
        if (!valid) {
            out.append(utf8.substr(start, i - start));
            continue;
        }
        EncodeUtf8(ToUpperCodePoint(cp), out);
    }
    return out;
}

namespace {

enum class AtomKind { Word, Space, Newline };

struct Atom {
    AtomKind kind;
    std::string_view text;
    Color color;
};

// Collects the pieces of one line at a time, merging neighbours of equal colour, and can be reused
// after each Finish. It holds references to the painter and the font name, so both must outlive
// it.
class LineBuilder {
public:
    LineBuilder(UiPainter& painter, const std::string& font, float px)
        : painter_(painter), font_(font), px_(px) {}

    float Measure(std::string_view s) { return s.empty() ? 0.f : painter_.MeasureText(font_, px_, s).x; }

    void Append(std::string_view text, Color color, float width) {
        if (text.empty()) return;
        if (!line_.pieces.empty() && line_.pieces.back().color == color) {
            line_.pieces.back().text += text;
        } else {
            line_.pieces.push_back({std::string(text), color, 0.f, 0.f});
        }
        // A running sum of widths measured separately, used for break decisions; Finish replaces
        // it with the widths of the merged pieces.
        width_ += width;
    }
    void Append(std::string_view text, Color color) { Append(text, color, Measure(text)); }

    // Closes the line; pieces that were merged are measured whole so their
    // positions match what the painter will draw.
    void Finish(std::vector<UiTextLine>& out) {
        float x = 0.f;
        for (UiTextPiece& p : line_.pieces) {
            p.x = x;
            p.width = Measure(p.text);
            x += p.width;
        }
        line_.width = x;
        out.push_back(std::move(line_));
        line_ = {};
        width_ = 0.f;
    }

    float width() const { return width_; }
    bool empty() const { return line_.pieces.empty(); }
    UiTextLine& line() { return line_; }

private:
    UiPainter& painter_;
    const std::string& font_;
    float px_;
    UiTextLine line_;
    float width_ = 0.f;
};

// The atoms are views into the runs' strings, so the runs must stay alive and unchanged while
// atoms are in use. A colour change inside a word yields two Word atoms in a row, which LayoutText
// joins again.
std::vector<Atom> SplitAtoms(const std::vector<UiTextRun>& runs) {
    std::vector<Atom> atoms;
    for (const UiTextRun& run : runs) {
        std::string_view s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '\n') {
                atoms.push_back({AtomKind::Newline, s.substr(i, 1), run.color});
                ++i;
            } else if (c == '\r') {
                ++i;  // "\r\n" from content files counts once
            } else if (c == ' ' || c == '\t') {
                size_t j = i;
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
                atoms.push_back({AtomKind::Space, s.substr(i, j - i), run.color});
                i = j;
            } else {
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n' && s[j] != '\r') ++j;
                atoms.push_back({AtomKind::Word, s.substr(i, j - i), run.color});
                i = j;
            }
        }
    }
    return atoms;
}

// Rebuilds a line that is too wide from the leading code points that fit together with the dots.
// With 10-wide letters, 30-wide dots and a limit of 100, seven letters stay. Spaces just before
// the dots are dropped, and if nothing fits the dots stand alone, even when they exceed the limit.
// The builder must be empty on entry.
void Ellipsize(LineBuilder& builder, UiTextLine& line, float maxWidth, std::vector<UiTextLine>& out) {
    struct Glyph {
        std::string_view text;
        Color color;
        float width;
    };
    std::vector<Glyph> glyphs;
    for (const UiTextPiece& p : line.pieces) {
        std::string_view s = p.text;
        for (size_t i = 0; i < s.size();) {
            size_t n = CodePointLength(s, i);
            glyphs.push_back({s.substr(i, n), p.color, builder.Measure(s.substr(i, n))});
            i += n;
        }
    }
    const float dots = builder.Measure("...");
    size_t keep = 0;
    float acc = 0.f;
    while (keep < glyphs.size() && acc + glyphs[keep].width + dots <= maxWidth) acc += glyphs[keep++].width;
    while (keep > 0 && glyphs[keep - 1].text == " ") --keep;
    // The dots take the colour of the last kept code point, or of the first one when none is kept.
    Color dotColor = glyphs.empty() ? Color{} : glyphs[keep > 0 ? keep - 1 : 0].color;
    for (size_t k = 0; k < keep; ++k) builder.Append(glyphs[k].text, glyphs[k].color, glyphs[k].width);
    builder.Append("...", dotColor, dots);
    builder.Finish(out);
}

}  // namespace

// Fills lines greedily, one word at a time. Only Wrap mode with a positive width breaks lines by
// itself; otherwise lines end at newlines alone.
UiTextBlock LayoutText(UiPainter& painter, const std::string& font, float pixelSize,
                       const std::vector<UiTextRun>& runs, float maxWidth, UiHorizontalOverflow mode) {
    UiTextBlock block;
    block.lineHeight = painter.MeasureText(font, pixelSize, "").y;
    LineBuilder b(painter, font, pixelSize);
    const bool wrap = mode == UiHorizontalOverflow::Wrap && maxWidth > 0.f;
    const std::vector<Atom> atoms = SplitAtoms(runs);

    // Spaces wait here until a word follows. Those before a newline, a wrap or the end of the text
    // are thus never added and do not widen the line.
    std::vector<const Atom*> pendingSpaces;
    bool softStart = false;  // the line began where a long one was wrapped
    bool anyAtom = false;
    for (size_t k = 0; k < atoms.size();) {
        const Atom& a = atoms[k];
        anyAtom = true;
        if (a.kind == AtomKind::Newline) {
            b.Finish(block.lines);
            pendingSpaces.clear();
            softStart = false;
            ++k;
            continue;
        }
        if (a.kind == AtomKind::Space) {
            if (!(softStart && b.empty())) pendingSpaces.push_back(&a);
            ++k;
            continue;
        }
        // A word may span several runs of different colours.
        size_t end = k;
        float wordWidth = 0.f;
        while (end < atoms.size() && atoms[end].kind == AtomKind::Word)
            wordWidth += b.Measure(atoms[end++].text);
        float spaceWidth = 0.f;
        for (const Atom* s : pendingSpaces) spaceWidth += b.Measure(s->text);
        // With 60 used, a space of 10 and a word of 40, a limit of 100 is passed and the word
        // starts a new line. An empty line is never closed here, as that would only add a blank
        // one.
        if (wrap && !b.empty() && b.width() + spaceWidth + wordWidth > maxWidth) {
            b.Finish(block.lines);
            pendingSpaces.clear();
            softStart = true;
        }
        for (const Atom* s : pendingSpaces) b.Append(s->text, s->color);
        pendingSpaces.clear();
        if (wrap && b.width() + wordWidth > maxWidth) {
            // Longer than a whole line: break between code points.
            for (size_t w = k; w < end; ++w) {
                std::string_view s = atoms[w].text;
                for (size_t i = 0; i < s.size();) {
                    size_t n = CodePointLength(s, i);
                    float cw = b.Measure(s.substr(i, n));
                    // The empty-line test lets a code point wider than the limit have a line to
                    // itself, so the loop still advances without emitting blank lines.
                    if (!b.empty() && b.width() + cw > maxWidth) {
                        b.Finish(block.lines);
                        softStart = true;
                    }
                    b.Append(s.substr(i, n), atoms[w].color, cw);
                    i += n;
                }
            }
        } else {
            for (size_t w = k; w < end; ++w) b.Append(atoms[w].text, atoms[w].color);
        }
        k = end;
    }
    // A final newline opens one more, empty line, so "a\n" gives two lines, while empty text gives
    // none. Testing anyAtom first keeps back() off an empty list.
    if (anyAtom && (!b.empty() || atoms.back().kind == AtomKind::Newline)) b.Finish(block.lines);

    // This runs after the last Finish, so the builder is empty and can be reused to build the
    // shortened lines.
    if (mode == UiHorizontalOverflow::Ellipsis && maxWidth > 0.f) {
        std::vector<UiTextLine> cut;
        for (UiTextLine& line : block.lines) {
            if (line.width <= maxWidth) {
                cut.push_back(std::move(line));
                continue;
            }
            Ellipsize(b, line, maxWidth, cut);
        }
        block.lines = std::move(cut);
    }
    for (const UiTextLine& line : block.lines) block.width = std::max(block.width, line.width);
    return block;
}

}  // namespace zivad
