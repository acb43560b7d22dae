/*
 * Assembles the playable stage in a fixed order: data and shared services, then the HUD and
 * quests, then the game controller with its campaign mode, and last the booster choice that lets
 * the stage go on. Later steps rely on earlier ones, so the order is part of the contract.
 * StageDebugOverlay stands beside this and, on every update, reads the live state from the game
 * controller into one text label.
 */
#include "game/stage/GamePlayScene.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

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
#include "game/hud/UIController.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/progression/HudSelectBooster.h"
#include "game/soldier/SoldierSandbox.h"
#include "game/soldier/Zivad.h"
#include "game/stage/CampaignModeController.h"
#include "game/stage/GameController.h"
#include "game/stage/Map.h"
#include "game/stage/quests/QuestController.h"
#include "game/store/IronSrcAdController.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/guns/BaseGun.h"

namespace zivad {
namespace {

// Both anchors are set to the same point, so the widget hangs from that point of its parent at a
// fixed size instead of stretching with it. A widget without a RectTransform is left as it is.
void Place(UiWidget* widget, Vec2 anchor, Vec2 pivot, Vec2 at, Vec2 size) {
    auto* rect = widget->GetComponent<RectTransform>();
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(at);
}

// Decides whether the booster menu is worth opening. One held booster of any listed type is
// enough, and missing booster records count as holding none.
bool HasAnyBooster() {
    const auto& held = GameData::playerBoosters;
    if (!held) return false;
    for (BoosterType type : HudSelectBooster::BOOSTER_ORDER)
        if (held->GetQuantityHave(type) > 0) return true;
    return false;
}

// The stage's quest set from the content, counting from the start. Broken
// content costs the stage its quests, never the stage.
void CreateStageQuests(const std::string& stageId) {
    Result<StageQuestSets> sets = LoadStageQuestSets();
    if (!sets) {
        DebugCustom::LogError("the stage's quests could not be read: " + sets.error());
        return;
    }
    auto found = sets->find(stageId);
    // A stage without an entry in the quest sets simply has no quests, which is not logged as an
    // error.
    if (found == sets->end()) return;
    QuestController::Create(found->second)->Init();
}

}  // namespace

void StageDebugOverlay::Awake() {
    Canvas* canvas = UiKit::CreateCanvas("Stage Overlay", &transform(), UiLayer::Hud, 1);
    // Kept up to date for tools and tests; shown only to a developer who asks.
    const char* debug = std::getenv(STAGE_DEBUG_ENV);
    // The null test must come first, because a string_view cannot be built from the null that
    // getenv returns for an unset variable. Only the canvas object is switched off, so this
    // component goes on updating the label.
    canvas->gameObject()->SetActive(debug && std::string_view(debug) == "1");
    UiLabel* text = UiKit::CreateLabel(canvas->transform(), "Stage Info", "", 20.f, UiAlign::TopLeft);
    Place(text, {0.f, 0.f}, {0.f, 0.f}, {18.f, 170.f}, {520.f, 200.f});
    text_ = text;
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
    // Health is shown at ten times its stored value with the fraction cut off, so 12.34 reads as
    // 123.
    const int hp = zivad ? static_cast<int>(zivad->stats.hp * 10.f) : 0;
    const BaseGun* gun =
        zivad ? (zivad->isUsingNormalGun ? zivad->normalGun.Get() : zivad->specialGun.Get()) : nullptr;
    // A missing gun prints as -1 with "inf", and testing it first keeps gun->ammo from being read
    // through null. The temporary ammo string lives until the call ends, so its c_str is valid
    // here. A PlayTime of 125 prints as 02:05, and text too long for the buffer is cut short.
    std::snprintf(
        line, sizeof line, "HP %d\nGun %d  ammo %s\nGrenades %d\nCoins %d\nTime %02d:%02d\nZone %d%s", hp,
        gun ? gun->id : -1, !gun || zivad->isUsingNormalGun ? "inf" : std::to_string(gun->ammo).c_str(),
        zivad ? zivad->numberOfGrenade : 0, campaign ? campaign->coinCollected : 0, game->PlayTime / 60,
        game->PlayTime % 60, map ? map->CurrentZoneId : 0, game->IsPausedByMenu() ? "\nPAUSED" : "");
    label->SetText(line);
}

void BuildGamePlayScene(Scene&) {
    // Stage data already in memory means the game was entered the usual way and nothing is loaded
    // again. A failed load is logged and the build carries on.
    if (!GameData::staticCampaignStageData)
        if (Status loaded = PlayerRecordsLoader::LoadForSceneStartedAlone(); !loaded)
            DebugCustom::LogError("the stage could not load the game data: " + loaded.error());
    // With no stage chosen, stage "0.1" at normal difficulty is played. This must be settled
    // before the quests and the mode controller are made, as the quests are looked up by this id.
    if (GameData::currentStage.id.empty()) GameData::currentStage = {"0.1", Difficulty::Normal};
    SoundManager::Instance();
    EffectController::Instance();
    PoolingController::Instance().InitPool();
    UnitRegistry::Instance();

    // The HUD first: the soldier and the mode talk to it as they are made.
    GameObject::Create("UIController")->AddComponent<UIController>();
    GameObject::Create("Stage Overlay")->AddComponent<StageDebugOverlay>();
    if (GameData::mode == GameMode::Campaign) CreateStageQuests(GameData::currentStage.id);

    GameObject* root = GameObject::Create("GameController");
    auto* game = root->AddComponent<GameController>();
    auto* campaign = GameObject::Create("CampaignModeController", &root->transform())
                         ->AddComponent<CampaignModeController>();
    // Kept disabled until SelectMode picks it, so it does not run while the scene is still being
    // put together.
    campaign->SetEnabled(false);
    // Set before SelectMode so that the hook is in place by the time InitMode runs. The answer
    // callback is moved on to the advert controller, which reports the result through it.
    campaign->showInterstitial = [](std::function<void(ShowResult)> answer) {
        IronSrcAdController::Instance().ShowInterstitialAd(std::move(answer));
    };
    // SelectMode reads the wrapper at once, so the slot has to be filled first or the campaign
    // would find no controller.
    game->modeControllerWrapper.campaignModeController = campaign;
    game->SelectMode(GameData::mode);
    GameObject::Create("Controls")->AddComponent<ButtonsToEvents>();

    if (Engine::Current().headless() || GamePlayOptions::confirmBoostersAtOnce || !HasAnyBooster()) {
        // Posted after SelectMode has run InitMode, so listeners registered there can hear it.
        // Sent earlier, the event would pass them by.
        PostEvent(game, EventID::SelectBoosterDone);
    } else {
        HudSelectBooster* boosters = HudSelectBooster::Create(nullptr);
        // The HUD is looked up when the button is pressed, not captured now, so a HUD that has
        // gone by then is simply skipped. The handler is attached before the menu opens.
        boosters->SetHomeHandler([] {
            if (UIController* hud = UIController::Current()) hud->BackToMainMenu();
        });
        boosters->Open();
    }
}

}  // namespace zivad
