#pragma once
// The engine system that draws: in the Draw phase it finds the main camera,
// lets every active renderer component submit, adds the debug overlay and
// the screen-space layer (UI), sorts, draws and presents.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"

namespace zivad {

class RenderSystem : public EngineSystem {
public:
    // Late in the frame's systems, so every other system has moved things first.
    static constexpr int ORDER = 1000;

    explicit RenderSystem(std::unique_ptr<Renderer> renderer);
    ~RenderSystem() override;

    // A null renderer of the given size: what headless runs and tests use.
    static RenderSystem* InstallHeadless(Engine& engine, PixelSize size = {1280, 720});

    Renderer& renderer() { return *renderer_; }
    void Draw() override;

    // The F3 overlay: while on, onDebugDraw is called each frame with a sink
    // that draws world-space outlines above everything but the UI.
    bool debugOverlay() const { return debugOverlay_; }
    void SetDebugOverlay(bool on) { debugOverlay_ = on; }
    void ToggleDebugOverlay() { debugOverlay_ = !debugOverlay_; }
    Signal<DebugDrawSink&> onDebugDraw;
    // Screen-space drawing after the world, every frame, camera or not: the
    // UI connects here. Draw with DrawParams::Screen (the default for text).
    Signal<Renderer&> onDrawScreen;

    // The camera of the last frame drawn, if it is still there.
    Camera* lastCamera() const { return lastCamera_.Get(); }
    int lastRendererCount() const { return lastRendererCount_; }

    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) {
        return renderer_->SaveScreenshot(path, error);
    }

private:
    class OverlaySink;

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<OverlaySink> sink_;
    std::vector<RendererComponent*> renderers_;
    Ref<Camera> lastCamera_;
    int lastRendererCount_ = 0;
    bool debugOverlay_ = false;
};

// Saves the last drawn frame of the current engine's render system as a PNG.
// False, with the reason in *error (or on standard error), when there is no
// engine, no render system, no frame yet, a renderer without pixels (the
// headless one) or the file cannot be written.
bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

}  // namespace zivad
