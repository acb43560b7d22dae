#pragma once
// Everything an engine needs to run as a game: in a window (drawing, sound,
// keyboard, gamepad, mouse and touch) or headless (a null renderer, silent
// audio, scripted input). One call adds the systems in their frame order and
// wires the window's events into input and the UI.
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"

namespace zivad {

class InputSystem;
class AudioSystem;
class UiSystem;
class TweenSystem;
class AnimationSystem;
class PhysicsSystem;
class UiRenderPainter;

// Turns in the frame, low first.
namespace SystemOrder {
inline constexpr int WINDOW = -1000;  // event pump
inline constexpr int INPUT = -900;
inline constexpr int UI_INPUT = -800;  // pointers and menu keys into the UI
inline constexpr int PHYSICS = 0;
inline constexpr int TWEENS = 400;
inline constexpr int ANIMATION = 500;
inline constexpr int AUDIO = 600;
inline constexpr int UI = 900;
inline constexpr int RENDER = 1000;
}  // namespace SystemOrder

struct AppShellConfig {
    WindowConfig window;
    // Key bindings ({"bindings": ...}); a missing file keeps the defaults.
    std::filesystem::path settingsFile;
};

struct AppShell {
    WindowSystem* window = nullptr;  // none when headless
    RenderSystem* render = nullptr;
    InputSystem* input = nullptr;
    AudioSystem* audio = nullptr;
    UiSystem* ui = nullptr;
    TweenSystem* tweens = nullptr;
    AnimationSystem* animation = nullptr;
    PhysicsSystem* physics = nullptr;
};

// Headless when the engine is; otherwise opens the window (an error names
// what failed, e.g. no display).
Result<AppShell> InstallAppShell(Engine& engine, const AppShellConfig& config = {});

}  // namespace zivad
