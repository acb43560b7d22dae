/*
 * Turns finished frames of batched triangles into SDL draw calls and keeps the SDL textures that
 * those batches name by number. The two factories make an SDL renderer, on a window or on a memory
 * surface, and the object built around it owns it from then on. Loaded pictures pass through
 * Store, which hands out the ids that Execute later resolves with Get. A non-null target_ marks
 * the offscreen case and decides where the output size comes from.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstddef>
#include <filesystem>

namespace zivad {

// Batches go to SDL as they are: our vertex must read as SDL's.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));
// Execute reads Vertex::color through an SDL_Color pointer, so the two must be the same size.
static_assert(sizeof(Rgba8) == sizeof(SDL_Color));

namespace {

// The flag is static, so all renderers share one start of the library, made at the first picture
// load.
void EnsureImageLibrary() {
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG);
        done = true;
    }
}

SDL_Rect ToSdl(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.width)),
              y1 = static_cast<int>(std::lround(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_BlendMode ToSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, std::shared_ptr<void> keepAlive)
    : keepAlive_(std::move(keepAlive)), renderer_(renderer), target_(target) {
    // Zeroed first: if the query fills nothing in, the flags read as not accelerated and the null
    // name becomes "unknown".
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    name_ = std::string("sdl-") + (info.name ? info.name : "unknown") + (target_ ? "-offscreen" : "");
}

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::CreateForWindow(SDL_Window* window, bool vsync,
                                                                  std::shared_ptr<void> keepAlive) {
    if (!window) return MakeError("no window to draw on");
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
    std::string accelError;
    if (!r) {
        // Copied now because the software attempts below can replace SDL's error text, and the
        // final message reports both failures.
        accelError = SDL_GetError();
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync);
        // Last resort: software without vsync, in case the sync flag was what made the attempt
        // above fail.
        if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r)
        return MakeError("no renderer for the window: accelerated failed (" + accelError +
                         "), software failed (" + SDL_GetError() + ")");
    // The constructor is private, so std::make_unique cannot be used here.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, std::move(keepAlive)));
}

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::CreateOffscreen(PixelSize size) {
    if (size.width <= 0 || size.height <= 0 || size.width > 16384 || size.height > 16384)
        return MakeError("offscreen size " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                         " is out of range (1..16384)");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return MakeError(std::string("offscreen surface: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        std::string err = SDL_GetError();
        // No SdlRenderer owns the surface yet, so it is freed here.
        SDL_FreeSurface(surface);
        return MakeError("offscreen renderer: " + err);
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface, {}));
}

// The order matters. Cached textures are released here because, once this body is over, a virtual
// DestroyTexture call no longer reaches this class. Textures go before the renderer, since
// destroying an SDL renderer also frees its textures and would leave these pointers dangling. The
// surface goes after the renderer that draws into it, and keepAlive_ is let go only after the
// body.
SdlRenderer::~SdlRenderer() {
    ReleaseCachedTextures();
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

PixelSize SdlRenderer::OutputSize() const {
    if (target_) return {target_->w, target_->h};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

// Takes over the texture and returns its slot plus one. Freed ids are used again, last freed
// first: with ids 1 to 3 in use, destroying 2 empties slot 1, and the next Store returns 2.
TextureId SdlRenderer::Store(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (!freeIds_.empty()) {
        TextureId id = freeIds_.back();
        freeIds_.pop_back();
        textures_[id - 1] = texture;
        return id;
    }
    textures_.push_back(texture);
    return static_cast<TextureId>(textures_.size());
}

SDL_Texture* SdlRenderer::Get(TextureId id) const {
    if (id == NO_TEXTURE || id > textures_.size()) return nullptr;
    return textures_[id - 1];
}

void SdlRenderer::DestroyTexture(TextureId id) {
    // A freed slot reads as null, so destroying an id twice in a row does not put it in freeIds_
    // twice.
    if (SDL_Texture* t = Get(id)) {
        SDL_DestroyTexture(t);
        textures_[id - 1] = nullptr;
        freeIds_.push_back(id);
    }
}

bool SdlRenderer::LoadPictureFile(const std::string& file, Picture& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file";
        return false;
    }
    EnsureImageLibrary();
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        error = std::string("cannot be read: ") + IMG_GetError();
        return false;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is read before the surface is freed; the texture has its own copy of the pixels.
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        error = std::string("cannot become a texture: ") + SDL_GetError();
        return false;
    }
    out = Picture{Store(texture), w, h, false};
    return true;
}

TextureId SdlRenderer::CreateTextureFromSurface(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    return texture ? Store(texture) : NO_TEXTURE;
}

// Clears the whole target to black, then fills only the viewport, which is clips.front(), with the
// background, so whatever lies outside it stays black. frame.clips must therefore hold at least
// one rect, even when there are no batches.
void SdlRenderer::Execute(const FrameData& frame) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without blending, the background's colour is written as it is instead of being mixed with
    // the black.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect viewport = ToSdl(frame.clips.front());
    if (viewport.w > 0 && viewport.h > 0) {
        Rgba8 bg = Rgba8::From(frame.setup.background);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderFillRect(renderer_, &viewport);
    }
    // Matches no index into frame.clips, so the first batch sets its clip; later ones do so only
    // when it changes.
    int clip = -1;
    SDL_Rect clipRect{};
    for (const Batch& b : frame.batches) {
        if (b.clip != clip) {
            clip = b.clip;
            clipRect = ToSdl(frame.clips[clip]);
            SDL_RenderSetClipRect(renderer_, &clipRect);
        }
        if (clipRect.w <= 0 || clipRect.h <= 0) continue;
        SDL_Texture* texture = Get(b.texture);
        // SDL takes the blend mode from the texture when there is one, else from the renderer's
        // draw state. An id that resolves to null still draws, in vertex colours alone.
        if (texture)
            SDL_SetTextureBlendMode(texture, ToSdl(b.blend));
        else
            SDL_SetRenderDrawBlendMode(renderer_, ToSdl(b.blend));
        // The pointers start at the batch's first vertex, so its indices count from there: with
        // firstVertex 100, index 0 means vertex 100.
        const Vertex* v = frame.batchVertices.data() + b.firstVertex;
        SDL_RenderGeometryRaw(
            renderer_, texture, &v->x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v->color),
            sizeof(Vertex), &v->u, sizeof(Vertex), static_cast<int>(b.vertexCount),
            frame.batchIndices.data() + b.firstIndex, static_cast<int>(b.indexCount), sizeof(int));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::ReadPixels(Image& out, std::string& error) {
    PixelSize size = OutputSize();
    out.width = size.width;
    out.height = size.height;
    // Four bytes a pixel, R, G, B, A in memory order. If the read fails, out keeps the new size
    // and zeroed pixels, so go by the return value.
    out.rgba.assign(static_cast<size_t>(size.width) * size.height * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), size.width * 4) !=
        0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace zivad
