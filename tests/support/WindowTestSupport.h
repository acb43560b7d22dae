#pragma once
// A real window for the suites that look at what is drawn: hidden (shown
// windows take the focus from the window tests sharing the display), on X
// when there is a display (xvfb-run gives one), else SDL's offscreen
// driver.
#include <string>

#include "engine/core/Result.h"
#include "engine/platform/AppShell.h"
#include "engine/platform/Window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zivad::test {

// The X and GL drivers keep what they allocate for the life of the process:
// hold one of these while a window is open.
struct IgnoreDriverLeaks {
#if defined(__SANITIZE_ADDRESS__)
    IgnoreDriverLeaks() { __lsan_disable(); }
    ~IgnoreDriverLeaks() { __lsan_enable(); }
#endif
};

// The window and its render system on an engine of drawings only; the
// error lists what each driver said.
Result<WindowedApp> InstallTestWindow(Engine& engine, int width = 1280, int height = 720);

}  // namespace zivad::test
