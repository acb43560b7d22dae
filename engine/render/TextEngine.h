#pragma once
// Fonts through SDL_ttf: opening by name and pixel size, measuring, and
// rendering a string to a surface. Needs no video driver, so the null
// renderer measures with it too.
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

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace zivad {

// The fonts shipped under assets/Fonts.
constexpr const char* FONT_REGULAR = "DejaVuSans";
constexpr const char* FONT_BOLD = "DejaVuSans-Bold";

// Font sizes are whole pixels in this range.
constexpr int MIN_FONT_PIXELS = 1;
constexpr int MAX_FONT_PIXELS = 256;

class TextEngine {
public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // A short name ("DejaVuSans") means Fonts/<name>.ttf under the content
    // root; a name with a folder or an extension is a path below the root (or
    // absolute). Empty is FONT_REGULAR. Names are interned: equal names give
    // equal numbers.
    int FontIndex(std::string_view name);
    const std::string& FontName(int index) const { return names_[index]; }
    std::string FontFile(int index) const;

    // {widest line, height of all lines}; an empty string still has one
    // line's height. {0, 0} when the font cannot be opened.
    Vec2 Measure(int font, int pixelSize, std::string_view text);
    float LineHeight(int font, int pixelSize);
    // A new 32-bit surface with the text in the colour (alpha from the glyph
    // edges), lines aligned by column (0 left, 1 centre, 2 right). nullptr
    // for empty text or an unusable font. The caller frees it.
    SDL_Surface* Render(int font, int pixelSize, std::string_view text, Rgba8 color, int column);

    static int ClampPixels(float pixelSize);

private:
    TTF_Font* Open(int font, int pixelSize);
    const char* Terminated(std::string_view text);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct FontKey {
        int font;
        int pixels;
        bool operator==(const FontKey&) const = default;
    };
    struct FontKeyHash {
        size_t operator()(const FontKey& k) const {
            return std::hash<uint64_t>{}((uint64_t(k.font) << 32) | uint32_t(k.pixels));
        }
    };

    bool ready_ = false;
    bool initFailed_ = false;
    std::vector<std::string> names_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> indexByName_;
    std::unordered_set<int> brokenFonts_;
    LruCache<FontKey, TTF_Font*, FontKeyHash> fonts_;
    std::string scratch_;
};

}  // namespace zivad
