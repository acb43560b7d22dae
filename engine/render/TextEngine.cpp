/*
 * Turns a font name into a number, opens that font at a pixel size when first needed, and measures
 * or renders text with it. Measure, LineHeight and Render all go through Open, which keeps a
 * limited set of open fonts and remembers failures. SDL_ttf itself starts with the first font
 * opened, so an engine that handles no text never loads it.
 */
#include "engine/render/TextEngine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/render/RenderLog.h"
#include "engine/resources/Resources.h"

namespace zivad {

namespace {
// Open fonts are cheap to reopen; world text at changing zoom asks for many sizes.
constexpr size_t OPEN_FONT_CAP = 32;
}  // namespace

TextEngine::TextEngine()
    : fonts_(OPEN_FONT_CAP, [](const FontKey&, TTF_Font*& f) {
          if (f) TTF_CloseFont(f);
      }) {}

TextEngine::~TextEngine() {
    // The fonts must be closed while SDL_ttf is still running.
    fonts_.Clear();
    if (ready_) TTF_Quit();
}

int TextEngine::ClampPixels(float pixelSize) {
    // Written this way round so that NaN gives 0 too, a size that Open refuses. Small positive
    // sizes still get a font: 0.3 rounds to 0 and is raised to 1, while 300 is cut to 256.
    if (!(pixelSize > 0.f)) return 0;
    return std::clamp(static_cast<int>(std::lround(pixelSize)), MIN_FONT_PIXELS, MAX_FONT_PIXELS);
}

int TextEngine::FontIndex(std::string_view name) {
    if (name.empty()) name = FONT_REGULAR;
    auto it = indexByName_.find(name);
    if (it != indexByName_.end()) return it->second;
    int index = static_cast<int>(names_.size());
    names_.emplace_back(name);
    indexByName_.emplace(std::string(name), index);
    return index;
}

std::string TextEngine::FontFile(int index) const {
    const std::string& name = names_[index];
    std::filesystem::path p(name);
    if (p.has_parent_path() || p.has_extension()) return Resources::AssetPath(name);
    return Resources::AssetPath("Fonts/" + name + ".ttf");
}

// The cache owns the font and may close it to make room for another, so use the pointer at once
// and do not keep it.
TTF_Font* TextEngine::Open(int font, int pixelSize) {
    if (pixelSize <= 0 || font < 0 || font >= static_cast<int>(names_.size())) return nullptr;
    if (TTF_Font** cached = fonts_.Find(FontKey{font, pixelSize})) return *cached;
    // Asked after the cache, so sizes already open go on working. One failure blocks every other
    // size of that font, which keeps the warning from coming back each frame.
    if (brokenFonts_.count(font)) return nullptr;
    if (!ready_) {
        if (initFailed_) return nullptr;
        if (TTF_Init() != 0) {
            initFailed_ = true;
            RenderWarning(std::string("text is off: the font library failed to start: ") + TTF_GetError());
            return nullptr;
        }
        ready_ = true;
    }
    std::string file = FontFile(font);
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        brokenFonts_.insert(font);
        RenderWarning("font '" + names_[font] + "' cannot be opened (" + file + "): " + TTF_GetError());
        return nullptr;
    }
    fonts_.Insert(FontKey{font, pixelSize}, f);
    return f;
}

// SDL_ttf wants a closing zero, which a string_view may lack. The result points into scratch_ and
// holds only until the next call.
const char* TextEngine::Terminated(std::string_view text) {
    scratch_.assign(text.data(), text.size());
    return scratch_.c_str();
}

float TextEngine::LineHeight(int font, int pixelSize) {
    TTF_Font* f = Open(font, pixelSize);
    return f ? static_cast<float>(TTF_FontHeight(f)) : 0.f;
}

Vec2 TextEngine::Measure(int font, int pixelSize, std::string_view text) {
    TTF_Font* f = Open(font, pixelSize);
    if (!f) return {};
    const float lineHeight = static_cast<float>(TTF_FontHeight(f));
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(f));
    float widest = 0.f;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, Terminated(line), &w, &h) == 0)
            widest = std::max(widest, float(w));
        // Empty lines count too, so "a\n" is two lines high.
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The first line takes the full height and each further one a line skip: height 20, skip 22
    // and three lines give 20 + 44 = 64.
    return {widest, lineHeight + lineSkip * static_cast<float>(lines - 1)};
}

SDL_Surface* TextEngine::Render(int font, int pixelSize, std::string_view text, Rgba8 color, int column) {
    if (text.empty()) return nullptr;
    TTF_Font* f = Open(font, pixelSize);
    if (!f) return nullptr;
    // The colour's own alpha is not used here; the surface is rendered at full strength.
    SDL_Color c{color.r, color.g, color.b, 255};
    SDL_Surface* s = nullptr;
    if (text.find('\n') == std::string_view::npos) {
        s = TTF_RenderUTF8_Blended(f, Terminated(text), c);
    } else {
        // The alignment stays with the cached font, so it is set again before each wrapped render.
        TTF_SetFontWrappedAlign(f, column == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                   : column == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_LEFT);
        // Wrap length 0: break at newlines only.
        s = TTF_RenderUTF8_Blended_Wrapped(f, Terminated(text), c, 0);
    }
    return s;  // nullptr for text with nothing to draw (only blanks the font lacks, bad UTF-8)
}

}  // namespace zivad
