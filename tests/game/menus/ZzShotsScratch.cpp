/*
 * Drives the game from the entry scene to the game-play scene on an offscreen renderer and saves a
 * numbered PNG at each stop. The engine gets its systems by hand, and a callback on the render
 * system's screen drawing paints the UI into the same picture. Each step changes the scene or the
 * pop-up, runs some frames so the change can show, then saves, so the order of the steps decides
 * what each picture holds.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/UiRenderPainter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameScenes.h"
#include "game/core/popup/Popup.h"
#include "game/menus/Login.h"
#include "game/profile/ProfileManager.h"

namespace zivad::test {
TEST(Shots, Take) {
    // Set before the entry scene loads, because DE is a region where the privacy question is
    // asked, and the first picture needs it.
    setenv("ZIVAD_REGION", "DE", 1);
    Engine engine{EngineConfig{}};
    auto r = SdlRenderer::CreateOffscreen({1280, 720});
    ASSERT_TRUE(r) << r.error();
    auto* render = engine.AddSystem(std::make_unique<RenderSystem>(std::move(r.value())), 1000);
    auto* ui = engine.AddSystem(std::make_unique<UiSystem>(), 900);
    engine.AddSystem(std::make_unique<AudioSystem>(), 600);
    engine.AddSystem(std::make_unique<TweenSystem>(), 400);
    engine.AddSystem(std::make_unique<AnimationSystem>(), 500);
    UiRenderPainter painter(render->renderer());
    render->onDrawScreen.Connect([&](Renderer&) {
        // The painter is a local declared after the engine and so destroyed before it; attaching
        // it just for Paint leaves the UI no pointer to it.
        ui->SetPainter(&painter);
        ui->Paint();
        ui->SetPainter(nullptr);
    });
    RegisterGameScenes(engine);
    engine.scenes().LoadScene(ENTRY_SCENE);
    auto shot = [&](const char* name) {
        std::string err;
        EXPECT_TRUE(render->SaveScreenshot(std::string("/tmp/zshots/") + name + ".png", &err)) << err;
    };
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    shot("1_privacy");
    Popup::Instance().PrivacyAgree();
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    shot("2_login");
    Popup::Instance().ShowReward({{RewardType::Coin, 12500}, {RewardType::Gem, 30}, {RewardType::GunLaser, 1}});
    Popup::Instance().ShowToastMessage("Not enough gems");
    for (int i = 0; i < 20; ++i) engine.RunFrame();
    shot("3_reward");
    Popup::Instance().Hide();
    Popup::Instance().Show("Do you want to spend 30 gems to revive?", "Revive", PopupType::YesNo);
    engine.RunFrame();
    shot("4_question");
    Popup::Instance().Hide();
    engine.world().FindObjectOfType<Login>()->PlayAsGuest();
    // Sixty frames stop while loading is still under way; the next two hundred carry it on to the
    // menu.
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    shot("5_loading");
    for (int i = 0; i < 200; ++i) engine.RunFrame();
    shot("6_menu");
    Popup::Instance().ShowInstantLoading(9);
    engine.RunFrame();
    shot("7_wait");
    Popup::Instance().HideInstantLoading();
    Popup::Instance().ShowRateUs();
    engine.RunFrame();
    shot("8_rate");
    engine.scenes().LoadScene("GamePlay");
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    shot("9_play");
    ProfileManager::Shutdown();
}
}  // namespace zivad::test
