// The HUD in a real (hidden) window: a stage played for a few seconds draws
// its health bar and its buttons where a player looks for them, at the full
// size and at a quarter of it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/AppShell.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/hud/UIController.h"
#include "game/menus/GameScenes.h"
#include "game/profile/ProfileManager.h"
#include "game/stage/GamePlayScene.h"
#include "support/WindowTestSupport.h"

namespace zivad::test {
namespace {

struct WindowSize {
    int width, height;
};

class HudWindow : public ::testing::TestWithParam<WindowSize> {
protected:
    void TearDown() override {
        ProfileManager::Shutdown();
        GameData::Reset();
        GamePlayOptions::confirmBoostersAtOnce = false;
        Time::SetTimeScale(1.f);
    }
};

// Within this much of the colour, per channel.
::testing::AssertionResult Near(Rgba8 got, Color want, int tolerance = 40) {
    const Rgba8 w = Rgba8::From(want);
    const auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(got.r, w.r) || off(got.g, w.g) || off(got.b, w.b))
        return ::testing::AssertionFailure() << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                             << " want " << int(w.r) << "," << int(w.g) << "," << int(w.b);
    return ::testing::AssertionSuccess();
}

TEST_P(HudWindow, AStagePlayedAFewSecondsDrawsTheHealthBarAndTheButtons) {
    [[maybe_unused]] IgnoreDriverLeaks ignoreDriverLeaks;
    const WindowSize size = GetParam();
    EngineConfig config;
    config.headless = false;
    config.seed = 2;
    Engine engine{config};
    engine.SetSettings(std::make_unique<MemoryKeyValueStore>());
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("DISPLAY") ? "x11" : "offscreen");
    AppShellConfig shellConfig;
    shellConfig.window.width = size.width;
    shellConfig.window.height = size.height;
    shellConfig.window.hidden = true;
    shellConfig.window.vsync = false;
    shellConfig.window.resizable = false;
    auto shell = InstallAppShell(engine, shellConfig);
    if (!shell) GTEST_SKIP() << shell.error();
    RegisterGameScenes(engine, {});
    GameData::currentStage = {"0.1", Difficulty::Normal};
    GamePlayOptions::confirmBoostersAtOnce = true;
    engine.scenes().LoadScene(StaticValue::SCENE_GAME_PLAY);

    // The jet brings the soldier in; the controls come with the start.
    auto started = [] {
        UIController* hud = UIController::Current();
        return hud && hud->panelIngameUI()->activeSelf();
    };
    const double begun = Time::unscaledTime();
    while (!started() && Time::unscaledTime() - begun < 30.0) engine.RunFrame();
    ASSERT_TRUE(started()) << "the stage never started";
    const double playing = Time::unscaledTime();
    while (Time::unscaledTime() - playing < 2.0) engine.RunFrame();

    Image frame;
    std::string error;
    ASSERT_TRUE(shell->render->renderer().CaptureFrame(frame, &error)) << error;
    ASSERT_EQ(frame.width, size.width);
    if (const char* dir = std::getenv("ZIVAD_TEST_SHOTS"))
        shell->render->renderer().SaveScreenshot(std::string(dir) + "/hud_" + std::to_string(size.width) +
                                                 ".png");

    UIController* hud = UIController::Current();
    const float k = static_cast<float>(size.height) / 720.f;
    auto at = [&](float x, float y) { return frame.At(static_cast<int>(x * k), static_cast<int>(y * k)); };
    // The health bar's left end shows its fill in its current colour.
    UiImage* fill =
        hud->canvas()->transform().Find("Status/HpBar/Fill")->gameObject()->GetComponent<UiImage>();
    EXPECT_TRUE(Near(at(200.f, 40.f), fill->color)) << "health bar";
    // Fire (red) and jump (blue) in the lower right, the pause button's dark square top right.
    const Rgba8 fire = at(1094.f, 596.f);
    EXPECT_GT(fire.r, 170) << "fire button";
    EXPECT_LT(fire.g, 120) << "fire button";
    const Rgba8 jump = at(922.f, 580.f);
    EXPECT_GT(jump.b, 160) << "jump button";
    EXPECT_LT(jump.r, 110) << "jump button";
    const Rgba8 pause = at(1198.f, 30.f);
    EXPECT_LT(pause.r, 100) << "pause button";
    EXPECT_LT(pause.g, 100) << "pause button";

    // A boss arrives: its bar across the top centre, the banner, a combo.
    IngameHud::Current().ShowWarningBoss(true);
    IngameHud::Current().UpdateBossHpBar(0.6f);
    PostEvent(hud, EventID::GetComboKill, 3);
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    ASSERT_TRUE(shell->render->renderer().CaptureFrame(frame, &error)) << error;
    if (const char* dir = std::getenv("ZIVAD_TEST_SHOTS"))
        shell->render->renderer().SaveScreenshot(std::string(dir) + "/boss_" + std::to_string(size.width) +
                                                 ".png");
    const Rgba8 bossBar = at(540.f, 115.f);
    EXPECT_GT(bossBar.r, 180) << "boss bar";
    EXPECT_LT(bossBar.g, 90) << "boss bar";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudWindow, ::testing::Values(WindowSize{1280, 720}, WindowSize{480, 270}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace zivad::test
