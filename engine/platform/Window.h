#pragma once
// The game window and its event pump. Nothing here starts SDL's video until
// a window is asked for, so headless runs never need a display.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/core/Signal.h"
#include "engine/render/RenderTypes.h"

namespace zivad {

class RenderSystem;

struct WindowConfig {
    std::string title = "Zivad";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;  // desktop full screen
    bool hidden = false;      // tests and captures
};

class Window {
public:
    // Starts SDL's video and opens the window; the error says what failed
    // (no display, no usable video driver).
    static Result<std::shared_ptr<Window>> Open(const WindowConfig& config = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    uint32_t id() const { return SDL_GetWindowID(window_); }
    PixelSize size() const;
    bool fullscreen() const;
    // Desktop full screen (no mode change); false, with SDL's reason
    // reported, when the platform refuses.
    bool SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    static const char* VideoDriver();

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
};

// Pumps the window's events at the start of every frame: quit requests end
// the engine's run, focus changes pause and resume the game (Engine::
// NotifyApplicationPause), F11 toggles full screen and F3 the debug overlay.
// Every event is then handed to onEvent, where the input system listens.
class WindowSystem : public EngineSystem {
public:
    // First in the frame, before the input system reads what arrived.
    static constexpr int ORDER = -1000;

    explicit WindowSystem(std::shared_ptr<Window> window);

    void PollInput() override;
    // What the pump does with one event; tests hand events in here too.
    void HandleEvent(const SDL_Event& event);

    Signal<const SDL_Event&> onEvent;

    Window& window() { return *window_; }
    const std::shared_ptr<Window>& sharedWindow() const { return window_; }
    bool paused() const { return paused_; }

private:
    void SetPaused(bool paused);

    std::shared_ptr<Window> window_;
    bool paused_ = false;
};

struct WindowedApp {
    WindowSystem* windowSystem = nullptr;
    RenderSystem* renderSystem = nullptr;
};

// Opens the window, makes its renderer (accelerated with vsync, SDL's
// software renderer when that fails) and adds the window and render systems
// to the engine.
Result<WindowedApp> InstallWindowedApp(Engine& engine, const WindowConfig& config = {});

}  // namespace zivad
