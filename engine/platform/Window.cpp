/*
 * Opens an SDL window, turns its events into engine actions and installs the windowed systems.
 * Window::Open takes a hold on SDL's video subsystem and the destructor gives it back, so the two
 * must stay paired. PollInput drains SDL's queue through HandleEvent, which acts on the engine
 * first and then emits the event to listeners. InstallWindowedApp adds systems to the engine only
 * once both window and renderer exist, so a failure leaves the engine's systems as they were.
 */
#include "engine/platform/Window.h"

#include "engine/render/RenderLog.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"

namespace zivad {

Result<std::shared_ptr<Window>> Window::Open(const WindowConfig& config) {
    if (config.width <= 0 || config.height <= 0)
        return MakeError("window size " + std::to_string(config.width) + "x" + std::to_string(config.height) +
                         " is not positive");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return MakeError(std::string("cannot start video (is there a display?): ") + SDL_GetError());
    Uint32 flags = 0;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.width, config.height, flags);
    if (!w) {
        // Copied before the subsystem shuts down, since later SDL calls may replace the message.
        std::string err = SDL_GetError();
        // Balances the SDL_InitSubSystem above; no Window exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return MakeError("cannot open the window: " + err);
    }
    return std::shared_ptr<Window>(new Window(w));
}

Window::~Window() {
    // The window goes first, while the video subsystem it belongs to is still running.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

bool Window::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test also covers the desktop mode
    // that SetFullscreen uses.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        RenderWarning(std::string("full screen could not be ") + (on ? "entered" : "left") + ": " +
                      SDL_GetError());
        return false;
    }
    return true;
}

const char* Window::VideoDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "none";
}

WindowSystem::WindowSystem(std::shared_ptr<Window> window) : window_(std::move(window)) {}

void WindowSystem::PollInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void WindowSystem::SetPaused(bool paused) {
    // Acts on changes only, so losing focus and then going to the background sends the engine one
    // pause.
    if (paused == paused_) return;
    paused_ = paused;
    if (Engine::HasCurrent()) Engine::Current().NotifyApplicationPause(paused);
}

void WindowSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (Engine::HasCurrent()) Engine::Current().Quit();
            break;
        case SDL_WINDOWEVENT:
            // Focus changes of another window must not pause this game; the break leaves only the
            // switch, so listeners still get the event.
            if (window_ && e.window.windowID != 0 && e.window.windowID != window_->id()) break;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetPaused(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_KEYDOWN:
            // Holding F11 sends repeats that would otherwise flip full screen again and again.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11 && window_) window_->ToggleFullscreen();
            if (e.key.keysym.sym == SDLK_F3 && Engine::HasCurrent())
                if (auto* rs = Engine::Current().GetSystem<RenderSystem>()) rs->ToggleDebugOverlay();
            break;
        default:
            break;
    }
    onEvent.Emit(e);
}

Result<WindowedApp> InstallWindowedApp(Engine& engine, const WindowConfig& config) {
    auto window = Window::Open(config);
    if (!window) return MakeError(window.error());
    auto renderer = SdlRenderer::CreateForWindow(window.value()->sdl(), config.vsync, window.value());
    if (!renderer) return MakeError(renderer.error());
    WindowedApp app;
    app.windowSystem = engine.AddSystem(std::make_unique<WindowSystem>(window.value()), WindowSystem::ORDER);
    app.renderSystem =
        engine.AddSystem(std::make_unique<RenderSystem>(std::move(renderer.value())), RenderSystem::ORDER);
    return app;
}

}  // namespace zivad
