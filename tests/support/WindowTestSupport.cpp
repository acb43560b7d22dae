/*
 * Opens a hidden window of fixed size without vsync, trying video drivers in turn and returning
 * the first that installs or the joined errors of all attempts.
 */
#include "support/WindowTestSupport.h"

#include <SDL.h>

#include <cstdlib>

namespace zivad::test {
namespace {

WindowConfig HiddenWindow(int width, int height) {
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.vsync = false;
    config.resizable = false;
    config.hidden = true;
    return config;
}

template <typename Install>
auto OnSomeDriver(Install install) -> decltype(install()) {
    std::string errors;
    // With DISPLAY set the order is x11, then offscreen; otherwise both tries use offscreen.
    for (const char* driver : {std::getenv("DISPLAY") ? "x11" : "offscreen", "offscreen"}) {
        // The hint has to precede install(), since SDL reads it when its video starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        auto installed = install();
        if (installed) return installed;
        errors += std::string(driver) + ": " + installed.error() + "; ";
    }
    return MakeError("no window: " + errors);
}

}  // namespace

Result<WindowedApp> InstallTestWindow(Engine& engine, int width, int height) {
    return OnSomeDriver([&] { return InstallWindowedApp(engine, HiddenWindow(width, height)); });
}

}  // namespace zivad::test
