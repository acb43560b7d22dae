#include "game/stage/GamePlayScene.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/core/EffectController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/PoolingController.h"
#include "game/core/SoundManager.h"
#include "game/core/UiKit.h"
#include "game/core/Utility.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/progression/HudSelectBooster.h"
#include "game/soldier/SoldierSandbox.h"
#include "game/soldier/Zivad.h"
#include "game/stage/CampaignModeController.h"
#include "game/stage/GameController.h"
#include "game/stage/Map.h"
#include "game/store/IronSrcAdController.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/guns/BaseGun.h"

namespace zivad {
namespace {

void Place(UiWidget* widget, Vec2 anchor, Vec2 pivot, Vec2 at, Vec2 size) {
    auto* rect = widget->GetComponent<RectTransform>();
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(at);
}

bool HasAnyBooster() {
    const auto& held = GameData::playerBoosters;
    if (!held) return false;
    for (BoosterType type : HudSelectBooster::BOOSTER_ORDER)
        if (held->GetQuantityHave(type) > 0) return true;
    return false;
}

}  // namespace

void StageDebugOverlay::Awake() {
    Canvas* canvas = UiKit::CreateCanvas("Stage Overlay", &transform(), UiLayer::Hud);
    UiLabel* text = UiKit::CreateLabel(canvas->transform(), "Stage Info", "", 22.f, UiAlign::TopLeft);
    Place(text, {0.f, 1.f}, {0.f, 1.f}, {16.f, -12.f}, {520.f, 200.f});
    text_ = text;

    UiPanel* panel = UiKit::CreatePanel(canvas->transform(), "Result Panel", UiKit::PANEL, 12.f);
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {520.f, 300.f});
    UiLabel* title = UiKit::CreateLabel(panel->transform(), "Result Title", "", 44.f);
    Place(title, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -24.f}, {480.f, 60.f});
    UiLabel* coins = UiKit::CreateLabel(panel->transform(), "Result Coins", "", 28.f);
    Place(coins, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 10.f}, {480.f, 40.f});
    UiButton* next = UiKit::CreateButton(panel->transform(), "Continue", "Continue", UiKit::CONFIRM);
    Place(next, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 24.f}, {220.f, 64.f});
    next->onClick.Connect(this, [] { Engine::Current().scenes().LoadScene("Menu"); });
    panel->gameObject()->SetActive(false);
    result_ = panel->gameObject();
}

void StageDebugOverlay::ShowResult(bool isWin, int coins) {
    isFinished_ = true;
    GameObject* panel = result_.Get();
    if (!panel) return;
    panel->SetActive(true);
    if (Transform* title = panel->transform().Find("Result Title"))
        if (auto* label = title->gameObject()->GetComponent<UiLabel>())
            label->SetText(isWin ? "STAGE CLEAR" : "MISSION FAILED");
    if (Transform* line = panel->transform().Find("Result Coins"))
        if (auto* label = line->gameObject()->GetComponent<UiLabel>())
            label->SetText("Coins: " + std::to_string(coins));
}

void StageDebugOverlay::Update() {
    UiLabel* label = text_.Get();
    GameController* game = GameController::Current();
    if (!label || !game) return;
    auto* zivad = dynamic_cast<Zivad*>(game->Player());
    if (!zivad)
        if (UnitRegistry* registry = UnitRegistry::Current())
            if (BaseUnit* rider = registry->Player()) zivad = dynamic_cast<Zivad*>(rider);
    CampaignModeController* campaign = game->campaignModeController();
    Map* map = game->CampaignMap();
    char line[320];
    const int hp = zivad ? static_cast<int>(zivad->stats.hp * 10.f) : 0;
    const BaseGun* gun =
        zivad ? (zivad->isUsingNormalGun ? zivad->normalGun.Get() : zivad->specialGun.Get()) : nullptr;
    std::snprintf(
        line, sizeof line, "HP %d\nGun %d  ammo %s\nGrenades %d\nCoins %d\nTime %02d:%02d\nZone %d%s", hp,
        gun ? gun->id : -1, !gun || zivad->isUsingNormalGun ? "inf" : std::to_string(gun->ammo).c_str(),
        zivad ? zivad->numberOfGrenade : 0, campaign ? campaign->coinCollected : 0, game->PlayTime / 60,
        game->PlayTime % 60, map ? map->CurrentZoneId : 0, game->IsPausedByMenu() ? "\nPAUSED" : "");
    label->SetText(line);
}

void BuildGamePlayScene(Scene&) {
    if (!GameData::staticCampaignStageData)
        if (Status loaded = PlayerRecordsLoader::LoadForSceneStartedAlone(); !loaded)
            DebugCustom::LogError("the stage could not load the game data: " + loaded.error());
    if (GameData::currentStage.id.empty()) GameData::currentStage = {"0.1", Difficulty::Normal};
    SoundManager::Instance();
    EffectController::Instance();
    PoolingController::Instance().InitPool();
    UnitRegistry::Instance();

    GameObject* root = GameObject::Create("GameController");
    auto* game = root->AddComponent<GameController>();
    auto* campaign = GameObject::Create("CampaignModeController", &root->transform())
                         ->AddComponent<CampaignModeController>();
    campaign->SetEnabled(false);
    campaign->showInterstitial = [](std::function<void(ShowResult)> answer) {
        IronSrcAdController::Instance().ShowInterstitialAd(std::move(answer));
    };
    auto* overlay = GameObject::Create("Stage Overlay")->AddComponent<StageDebugOverlay>();
    campaign->onResult = [guard = Ref<StageDebugOverlay>(overlay)](const StageReport& report,
                                                                   const std::vector<RewardData>&) {
        if (StageDebugOverlay* shown = guard.Get()) shown->ShowResult(report.won, report.coins);
    };
    game->modeControllerWrapper.campaignModeController = campaign;
    game->SelectMode(GameData::mode);
    GameObject::Create("Controls")->AddComponent<ButtonsToEvents>();

    if (Engine::Current().headless() || GamePlayOptions::confirmBoostersAtOnce || !HasAnyBooster()) {
        PostEvent(game, EventID::SelectBoosterDone);
    } else {
        HudSelectBooster* boosters = HudSelectBooster::Create(nullptr);
        boosters->SetHomeHandler([] { Engine::Current().scenes().LoadScene("Menu"); });
        boosters->Open();
    }
}

}  // namespace zivad
