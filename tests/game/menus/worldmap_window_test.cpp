// The world map drawn in a real (hidden) window at 1280 x 720: the desert
// page of a new player, the laboratory page of a player who finished the
// desert, and the stage panel over it. With ZIVAD_TEST_SHOTS set the frames
// are saved there as PNG files.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/AppShell.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/popup/Popup.h"
#include "game/data/StaticTables.h"
#include "game/menus/GameScenes.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapChooser.h"
#include "game/profile/MapUtils.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/ProfileManager.h"
#include "support/WindowTestSupport.h"

namespace zivad::test {
namespace {

class WorldMapWindow : public ::testing::Test {
protected:
    void TearDown() override {
        ProfileManager::Shutdown();
        GameData::Reset();
    }
};

::testing::AssertionResult Near(Rgba8 got, Color want, int tolerance = 40) {
    const Rgba8 w = Rgba8::From(want);
    const auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(got.r, w.r) || off(got.g, w.g) || off(got.b, w.b))
        return ::testing::AssertionFailure() << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                             << " want " << int(w.r) << "," << int(w.g) << "," << int(w.b);
    return ::testing::AssertionSuccess();
}

TEST_F(WorldMapWindow, PagesAndThePanelDrawWhereThePlayerLooks) {
    [[maybe_unused]] IgnoreDriverLeaks ignoreDriverLeaks;
    EngineConfig config;
    config.headless = false;
    config.seed = 3;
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
    ASSERT_TRUE(ProfileManager::Init(engine.settings(), "wjq", "T3k5WbH8"));
    ASSERT_TRUE(LoadStaticTables());
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
    engine.scenes().LoadScene(StaticValue::SCENE_MENU);
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    MainMenu* menu = engine.world().FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    MapChooser* world = menu->worldMap();

    Image frame;
    std::string error;
    auto capture = [&](const char* name) {
        for (int i = 0; i < 3; ++i) engine.RunFrame();
        ASSERT_TRUE(shell->render->renderer().CaptureFrame(frame, &error)) << error;
        ASSERT_EQ(frame.width, 1280);
        if (const char* dir = std::getenv("ZIVAD_TEST_SHOTS"))
            shell->render->renderer().SaveScreenshot(std::string(dir) + "/" + name + ".png");
    };

    // A new player: the desert, the first stage open, the next one locked.
    menu->Open(MenuEntry::Campaign);
    capture("worldmap_new_player");
    const Rgba8 sky = frame.At(640, 170);
    EXPECT_GT(sky.r, 200) << "the desert's warm sky";
    EXPECT_LT(sky.b, 190) << "the desert's warm sky";
    EXPECT_TRUE(Near(frame.At(160 - 30, 540), WorldMapArt::MapAccent(MapType::Map_1_Desert))) << "stage 1.1";
    EXPECT_TRUE(Near(frame.At(300 - 30, 440), {0.36f, 0.37f, 0.4f})) << "stage 1.2, locked";

    // The desert done with a few hard wins, the laboratory begun.
    world->Hide();
    for (int s = 1; s <= 8; ++s)
        ASSERT_TRUE(MapUtils::UnlockCampaignProgress({MapUtils::StageId(1, s), Difficulty::Normal}));
    for (int s = 1; s <= 3; ++s)
        ASSERT_TRUE(MapUtils::UnlockCampaignProgress({MapUtils::StageId(1, s), Difficulty::Hard}));
    for (int s = 1; s <= 3; ++s)
        ASSERT_TRUE(MapUtils::UnlockCampaignProgress({MapUtils::StageId(2, s), Difficulty::Normal}));
    world->Show();
    capture("worldmap_progress");
    ASSERT_EQ(world->currentMapIndex(), 1);
    const Rgba8 night = frame.At(640, 60);
    EXPECT_LT(night.r, 90) << "the laboratory's night sky";
    EXPECT_TRUE(Near(frame.At(440 - 30, 370), WorldMapArt::MapAccent(MapType::Map_2_Lab)))
        << "stage 2.3, passed";
    EXPECT_TRUE(Near(frame.At(720 - 30, 395), {0.36f, 0.37f, 0.4f})) << "stage 2.5, locked";

    // The panel of the stage to play next.
    ASSERT_TRUE(world->ShowStageInformation("2.4"));
    capture("worldmap_panel");
    EXPECT_TRUE(Near(frame.At(215, 360), UiKit::PANEL)) << "the window";
    const Rgba8 start = frame.At(640 - 120, 720 - 65 - 24 - 40);
    EXPECT_TRUE(Near(start, UiKit::CONFIRM)) << "the usable start button";

    // Back on the desert with 16 stars: the first box opened, the second
    // ready; then the jungle, still locked.
    world->stageInfoController()->Close();
    for (int s = 4; s <= 8; ++s)
        ASSERT_TRUE(MapUtils::UnlockCampaignProgress({MapUtils::StageId(1, s), Difficulty::Hard}));
    world->Hide();
    world->Show();  // the stage buttons read the records as the map opens
    world->PreviousMap();
    world->OnClaimBoxReward(0);
    Popup::Instance().Hide();
    capture("worldmap_boxes");
    EXPECT_EQ(world->box(0)->look(), ChestLook::Opened);
    EXPECT_EQ(world->box(1)->look(), ChestLook::Ready);
    world->NextMap();
    world->NextMap();
    capture("worldmap_jungle");
    const Rgba8 day = frame.At(640, 120);
    EXPECT_GT(day.b, day.r) << "the jungle's blue sky";
}

}  // namespace
}  // namespace zivad::test
