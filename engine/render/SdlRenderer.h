#pragma once
// The SDL backend: every batch goes through SDL_RenderGeometryRaw. Two ways
// to make one: on a window (accelerated, falling back to SDL's software
// renderer) or offscreen on a memory surface, which needs no video driver
// and no display at all (tests, benchmarks, headless captures).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace zivad {

class SdlRenderer : public Renderer {
public:
    // keepAlive holds whatever owns the window until this renderer is gone.
    static Result<std::unique_ptr<SdlRenderer>> CreateForWindow(SDL_Window* window, bool vsync,
                                                                std::shared_ptr<void> keepAlive = {});
    static Result<std::unique_ptr<SdlRenderer>> CreateOffscreen(PixelSize size);
    ~SdlRenderer() override;

    const char* BackendName() const override { return name_.c_str(); }
    PixelSize OutputSize() const override;
    bool HasPixels() const override { return true; }
    bool accelerated() const { return accelerated_; }
    bool offscreen() const { return target_ != nullptr; }
    SDL_Renderer* sdl() const { return renderer_; }

protected:
    bool LoadPictureFile(const std::string& file, Picture& out, std::string& error) override;
    TextureId CreateTextureFromSurface(SDL_Surface* surface) override;
    void DestroyTexture(TextureId id) override;
    void Execute(const FrameData& frame) override;
    void Present() override;
    bool KeepsFrameAfterPresent() const override { return target_ != nullptr; }
    bool ReadPixels(Image& out, std::string& error) override;

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, std::shared_ptr<void> keepAlive);
    TextureId Store(SDL_Texture* texture);
    SDL_Texture* Get(TextureId id) const;

    std::shared_ptr<void> keepAlive_;  // first in, last out
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    bool accelerated_ = false;
    std::string name_;
    std::vector<SDL_Texture*> textures_;  // id - 1
    std::vector<TextureId> freeIds_;
};

}  // namespace zivad
