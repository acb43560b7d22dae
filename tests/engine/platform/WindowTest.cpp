// The real window: opening, drawing, reading the frame back and the event
// pump. These need a video driver: SDL_VIDEODRIVER if set, X11 when DISPLAY
// is set, else SDL's offscreen driver; they skip when none opens (and fail
// instead when ZIVAD_REQUIRE_VIDEO is set). The last test runs them again
// under Xvfb, on a real X server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/RenderTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zivad::test {
namespace {

// The X and GL drivers keep what they allocate for the life of the process,
// some of it in libraries unloaded before the leak check, where no
// suppression can name them. While a test window is open their allocations
// are not ours to report.
struct IgnoreDriverLeaks {
#if defined(__SANITIZE_ADDRESS__)
    IgnoreDriverLeaks() { __lsan_disable(); }
    ~IgnoreDriverLeaks() { __lsan_enable(); }
#endif
};

struct PauseListener : Component {
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

class RenderWindow : public ::testing::Test {
protected:
    IgnoreDriverLeaks ignoreDriverLeaks;  // first in, last out
    void SetUp() override {
        const bool required = std::getenv("ZIVAD_REQUIRE_VIDEO") != nullptr;
        std::string errors;
        for (const char* driver : Drivers()) {
            if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
            WindowConfig config;
            config.width = 320;
            config.height = 180;
            config.vsync = false;
            // A loaded machine's X server now and then refuses a connection
            // for a moment: a few tries before the driver counts as absent.
            for (int attempt = 0; attempt < 3; ++attempt) {
                auto installed = InstallWindowedApp(engine, config);
                if (installed) {
                    app = installed.value();
                    return;
                }
                errors += std::string(driver ? driver : "default") + ": " + installed.error() + "; ";
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        }
        if (required) FAIL() << "no video driver opened a window: " << errors;
        GTEST_SKIP() << "no video driver opened a window: " << errors;
    }
    // The driver asked for, then the display's, then SDL's offscreen one.
    static std::vector<const char*> Drivers() {
        if (const char* forced = std::getenv("SDL_VIDEODRIVER")) return {forced};
        if (std::getenv("DISPLAY")) return {"x11", "offscreen"};
        return {"offscreen"};
    }
    static SDL_Event WindowEvent(const Window& w, SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = w.id();
        e.window.event = static_cast<Uint8>(id);
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    Engine engine{EngineConfig{}};
    WindowedApp app;
};

TEST_F(RenderWindow, OpensTheGameWindowAndCapturesWhatItShows) {
    EXPECT_STREQ(SDL_GetWindowTitle(app.windowSystem->window().sdl()), "Zivad");
    EXPECT_EQ(app.windowSystem->window().size(), (PixelSize{320, 180}));
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::RGBA8(10, 20, 30);
    auto* sprite = GameObject::Create("Box")->AddComponent<SpriteRenderer>();
    sprite->size = {2, 2};
    sprite->color = Color(1, 0, 0);
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);

    TempDir dir;
    const std::string path = (dir.path() / "window.png").string();
    std::string error;
    ASSERT_TRUE(SaveScreenshot(path, &error))
        << error << " (" << app.renderSystem->renderer().BackendName() << ")";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    auto at = [&](int x, int y) {
        const uint8_t* q = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Rgba8{q[0], q[1], q[2], 255};
    };
    EXPECT_TRUE(Near(at(160, 90), Rgba8{255, 0, 0, 255}))
        << Describe(at(160, 90)) << " via " << Window::VideoDriver();
    EXPECT_TRUE(Near(at(10, 10), Rgba8{10, 20, 30, 255}))
        << Describe(at(10, 10)) << " via " << Window::VideoDriver();
    SDL_FreeSurface(rgba);
    if (const char* out = std::getenv("ZIVAD_RENDER_TEST_OUT")) {
        std::filesystem::copy_file(path, std::filesystem::path(out) / "window_scene.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(RenderWindow, PumpsQuitFocusAndKeysToTheEngine) {
    auto* listener = GameObject::Create("Listener")->AddComponent<PauseListener>();
    int events = 0;
    app.windowSystem->onEvent.Connect([&](const SDL_Event&) { ++events; });
    engine.Step(1.0 / 60);  // whatever the window system said on its own
    listener->heard.clear();
    const int before = events;

    Window& w = app.windowSystem->window();
    SDL_Event lost = WindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST),
              gained = WindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED);
    // Focus changes go straight to the pump: on a display shared with other
    // tests' windows the X server sends real focus events of its own.
    app.windowSystem->HandleEvent(lost);
    app.windowSystem->HandleEvent(lost);  // said twice, heard once
    engine.Step(1.0 / 60);
    EXPECT_TRUE(app.windowSystem->paused());
    app.windowSystem->HandleEvent(gained);
    SDL_Event f3 = Key(SDLK_F3), f3Held = Key(SDLK_F3, true);
    SDL_PushEvent(&f3);
    SDL_PushEvent(&f3Held);  // auto-repeat does not toggle again
    engine.Step(1.0 / 60);
    // Paused once, resumed once (the shared display may add its own later).
    ASSERT_GE(listener->heard.size(), 2u);
    EXPECT_EQ(std::vector<bool>(listener->heard.begin(), listener->heard.begin() + 2), (std::vector<bool>{true, false}));
    EXPECT_TRUE(app.renderSystem->debugOverlay());
    EXPECT_GE(events - before, 5) << "every event reaches onEvent";
    EXPECT_FALSE(engine.quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(RenderWindow, FullScreenToggleKeepsDrawing) {
    SDL_Event f11 = Key(SDLK_F11);
    app.windowSystem->HandleEvent(f11);
    engine.Step(1.0 / 60);
    app.windowSystem->HandleEvent(f11);
    engine.Step(1.0 / 60);
    EXPECT_EQ(app.renderSystem->renderer().stats().frames, 2u);
}

// Runs the tests above in a child process on a fresh Xvfb display.
TEST(RenderWindowUnderXvfb, RunsTheWindowTestsOnAVirtualDisplay) {
    if (std::getenv("ZIVAD_UNDER_XVFB")) GTEST_SKIP() << "already on the virtual display";
    // With a display the window tests ran on it already. A second virtual
    // display started beside other tests can race them for a display number.
    if (const char* d = std::getenv("DISPLAY"); d && *d) GTEST_SKIP() << "the window tests use DISPLAY " << d;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (std::system("timeout 60 xvfb-run -a true > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb cannot start here";
    TempDir dir;
    const std::string log = (dir.path() / "xvfb.log").string();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "ZIVAD_UNDER_XVFB=1 ZIVAD_REQUIRE_VIDEO=1 SDL_VIDEODRIVER=x11 timeout 120 "
        "xvfb-run -a -s '-screen 0 1280x720x24' '" +
        self + "' --gtest_filter='RenderWindow.*' > '" + log + "' 2>&1";
    const int rc = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream output;
    output << in.rdbuf();
    EXPECT_EQ(rc, 0) << output.str();
    EXPECT_NE(output.str().find("[  PASSED  ] 3 tests"), std::string::npos) << output.str();
}

}  // namespace
}  // namespace zivad::test
