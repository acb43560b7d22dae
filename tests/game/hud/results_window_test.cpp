// The win screen in a real (hidden) window at 1280x720, over a running
// stage: the window drawn in the middle, the landed stars gold and the one
// not earned dim, the quests of the stage, and the next-stage button green.
// With ZIVAD_TEST_SHOTS set the frame is saved there as win_1280.png.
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
#include "engine/ui/UiLabel.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/hud/HudWin.h"
#include "game/hud/UIController.h"
#include "game/menus/GameScenes.h"
#include "game/profile/ProfileManager.h"
#include "game/stage/GamePlayScene.h"
#include "game/stage/quests/QuestController.h"
#include "support/WindowTestSupport.h"

namespace zivad::test {
namespace {

class WinWindow : public ::testing::Test {
protected:
    void TearDown() override {
        ProfileManager::Shutdown();
        GameData::Reset();
        GamePlayOptions::confirmBoostersAtOnce = false;
        Time::SetTimeScale(1.f);
    }
};

TEST_F(WinWindow, TheWonStageShowsItsStarsQuestsRewardsAndWaysOn) {
    [[maybe_unused]] IgnoreDriverLeaks ignoreDriverLeaks;
    EngineConfig config;
    config.headless = false;
    config.seed = 4;
    Engine engine{config};
    engine.SetSettings(std::make_unique<MemoryKeyValueStore>());
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("DISPLAY") ? "x11" : "offscreen");
    AppShellConfig shellConfig;
    shellConfig.window.width = 1280;
    shellConfig.window.height = 720;
    shellConfig.window.hidden = true;
    shellConfig.window.vsync = false;
    shellConfig.window.resizable = false;
    auto shell = InstallAppShell(engine, shellConfig);
    if (!shell) GTEST_SKIP() << shell.error();
    RegisterGameScenes(engine, {});
    GameData::currentStage = {"0.1", Difficulty::Hard};
    GamePlayOptions::confirmBoostersAtOnce = true;
    engine.scenes().LoadScene(StaticValue::SCENE_GAME_PLAY);
    auto started = [] {
        UIController* hud = UIController::Current();
        return hud && hud->panelIngameUI()->activeSelf();
    };
    const double begun = Time::unscaledTime();
    while (!started() && Time::unscaledTime() - begun < 30.0) engine.RunFrame();
    ASSERT_TRUE(started()) << "the stage never started";

    // The stage's own quest set, read as a win reads it, then the screen.
    QuestController* quests = QuestController::Current();
    ASSERT_NE(quests, nullptr) << "the practice stage carries quests";
    quests->LoadQuestProgressWhenWin();
    UIController* hud = UIController::Current();
    hud->hudWin()->drawAdvertChance = [] { return 7; };
    IngameHud::Current().ShowStageResult(
        true,
        {{RewardType::Coin, 2480}, {RewardType::Gem, 15}, {RewardType::Exp, 120}, {RewardType::GunM4, 1}});
    const double opened = Time::unscaledTime();
    while (Time::unscaledTime() - opened < 2.5) engine.RunFrame();

    Image frame;
    std::string error;
    ASSERT_TRUE(shell->render->renderer().CaptureFrame(frame, &error)) << error;
    ASSERT_EQ(frame.width, 1280);
    if (const char* dir = std::getenv("ZIVAD_TEST_SHOTS"))
        shell->render->renderer().SaveScreenshot(std::string(dir) + "/win_1280.png");

    HudWin* win = hud->hudWin();
    EXPECT_EQ(win->StarsLanded(), 2);
    auto at = [&](GameObject* object) {
        const Vec2 c = object->GetComponent<RectTransform>()->screenRect().Center();
        return frame.At(static_cast<int>(c.x), static_cast<int>(c.y));
    };
    // A star glyph is filled in its middle: gold where earned, dim where not.
    const Rgba8 first = at(win->star(0));
    EXPECT_GT(first.r, 200) << "first star";
    EXPECT_GT(first.g, 150) << "first star";
    EXPECT_LT(first.b, 110) << "first star";
    const Rgba8 third = at(win->star(0)->transform().parent()->Find("Slot3")->gameObject());
    EXPECT_LT(third.r, 110) << "the third star is not earned";
    const Rgba8 next = at(win->btnNextStage()->gameObject());
    EXPECT_GT(next.g, next.r + 40) << "next stage is the green button";
    EXPECT_TRUE(win->questLine(2)->activeSelf()) << "the stage's three quests are listed";
    EXPECT_FALSE(win->questDescription(1)->text().empty());
    EXPECT_TRUE(win->btnWatchAds()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace zivad::test
