#pragma once
// The renderer of headless runs and tests: it builds, sorts and counts every
// frame like the real one but keeps no pixels and opens no window. Pictures
// are checked for existence (so missing content is still reported) but not
// decoded; texts are measured with the real fonts but not rasterised.
#include "engine/render/Renderer.h"

namespace zivad {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(PixelSize size = {1280, 720}) : size_(size) {}
    ~NullRenderer() override;

    const char* BackendName() const override { return "null"; }
    PixelSize OutputSize() const override { return size_; }
    bool HasPixels() const override { return false; }
    void SetOutputSize(PixelSize size) { size_ = size; }

protected:
    bool LoadPictureFile(const std::string& file, Picture& out, std::string& error) override;
    TextureId CreateTextureFromSurface(SDL_Surface*) override { return NO_TEXTURE; }
    void DestroyTexture(TextureId) override {}
    void Execute(const FrameData&) override {}
    void Present() override {}
    bool KeepsFrameAfterPresent() const override { return true; }
    bool ReadPixels(Image&, std::string& error) override {
        error = "the null renderer keeps no pixels";
        return false;
    }

private:
    PixelSize size_;
    TextureId nextId_ = 1;
};

}  // namespace zivad
