#include "game/hud/HudPause.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/popup/Popup.h"
#include "game/hud/HudHooks.h"
#include "game/profile/ProfileManager.h"
#include "game/stage/GameController.h"
#include "game/store/IronSrcAdController.h"
#include "game/units/UnitRegistry.h"

namespace zivad {
namespace {

constexpr Vec2 WINDOW_CAMPAIGN{640.f, 530.f};
constexpr Vec2 WINDOW_SURVIVAL{640.f, 420.f};
constexpr Vec2 BUTTON_SIZE{420.f, 92.f};
constexpr float BUTTON_FONT = 40.f;
constexpr float FIRST_BUTTON_TOP = 190.f;
constexpr float BUTTON_STEP = 108.f;
constexpr float FRAME = 5.f;

// The scene change without the HUD: the same steps the HUD takes.
void LoadSceneAlone(const char* scene) {
    Time::SetTimeScale(1.f);
    if (UnitRegistry* registry = UnitRegistry::Current()) registry->SetActiveAllUnits(false);
    SoundManager::Instance().StopMusic();
    SceneFading::Instance().FadeOutAndLoadScene(scene, true, HudPause::FADE_RATE);
}

void GoToMainMenu() {
    // A copy: the hook may end the HUD that holds it.
    if (std::function<void()> hook = HudHooks::backToMainMenu) {
        hook();
        return;
    }
    LoadSceneAlone(StaticValue::SCENE_MENU);
}

void GoToRetry() {
    if (std::function<void()> hook = HudHooks::retry) {
        hook();
        return;
    }
    LoadSceneAlone(StaticValue::SCENE_GAME_PLAY);
}

// The pause hold is let go so no frozen clock (slow motion's hold keeps
// forcing 0) outlives the scene, but the stage stays marked held: the round
// timer stops and a trip to the background does not reopen the menu. Every
// unit is switched off so nothing plays on behind the advert or the fade.
void LetGoForLeaving() {
    if (GameController* game = GameController::Current()) {
        game->ResumeGame();
        game->IsPaused = true;
    }
    if (UnitRegistry* registry = UnitRegistry::Current()) registry->SetActiveAllUnits(false);
    Time::SetTimeScale(1.f);
}

bool IsRemoveAds() {
    return ProfileManager::IsLoaded() && ProfileManager::Profile().isRemoveAds.Get();
}

UiButton* MakeButton(Transform& parent, const char* name, const char* text, Color color, int row) {
    UiButton* button = UiKit::CreateButton(parent, name, text, color, BUTTON_FONT);
    GetRectTransform(*button->gameObject())
        .Place({0.5f, 0.f}, {0.f, FIRST_BUTTON_TOP + BUTTON_STEP * static_cast<float>(row)}, BUTTON_SIZE);
    return button;
}

}  // namespace

HudPause* HudPause::Create(Transform& parent) {
    GameObject* object = CreateUiObject("HudPause", &parent);
    GetRectTransform(*object).Stretch();
    auto* pause = object->AddComponent<HudPause>();
    pause->Build();
    return pause;
}

std::string HudPause::StageTitle(const StageData& stage) {
    return "STAGE " + stage.id + " - " + ToUpperUtf8(EnumName(stage.difficulty));
}

void HudPause::Build() {
    // Above the HUD and its other screens, below the pop-ups and adverts.
    Canvas* canvas = UiKit::CreateCanvas("PauseCanvas", &transform(), UiLayer::Menus, 10, true);
    popupPause_ = canvas->gameObject();
    Transform& c = canvas->transform();
    UiKit::CreateDimmer(c);

    // The window sits in a warm frame, as the game's other windows do.
    UiPanel* frame = UiKit::CreatePanel(c, "Frame", UiKit::PANEL_EDGE, 28.f + FRAME);
    GetRectTransform(*frame->gameObject())
        .Place({0.5f, 0.5f}, {0.f, 0.f}, WINDOW_CAMPAIGN + Vec2{2.f * FRAME, 2.f * FRAME});
    frame_ = frame->gameObject();
    UiPanel* window = UiKit::CreatePanel(c, "Window", UiKit::PANEL, 28.f);
    GetRectTransform(*window->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, WINDOW_CAMPAIGN);
    window_ = window->gameObject();
    Transform& w = window->gameObject()->transform();

    UiLabel* heading = UiKit::CreateLabel(w, "Title", "PAUSED", 64.f, UiAlign::Center, UiKit::TITLE);
    GetRectTransform(*heading->gameObject()).Place({0.5f, 0.f}, {0.f, 30.f}, {580.f, 80.f});
    UiLabel* stage = UiKit::CreateLabel(w, "StageName", "", 38.f, UiAlign::Center, UiKit::TEXT);
    stage->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
    GetRectTransform(*stage->gameObject()).Place({0.5f, 0.f}, {0.f, 112.f}, {580.f, 50.f});
    stageNameId_ = stage;

    auto connect = [this](UiButton* button, void (HudPause::*action)()) {
        button->onClick.Connect(this, [this, action] {
            SoundManager::Instance().PlaySfxClick();
            (this->*action)();
        });
    };

    GameObject* campaign = CreateUiObject("Campaign", &w);
    GetRectTransform(*campaign).Stretch();
    Transform& cg = campaign->transform();
    campaignResume_ = MakeButton(cg, "BtnResume", "RESUME", UiKit::CONFIRM, 0);
    retry_ = MakeButton(cg, "BtnRetry", "RETRY", UiKit::NEUTRAL, 1);
    campaignLeave_ = MakeButton(cg, "BtnQuit", "QUIT STAGE", UiKit::DECLINE, 2);
    connect(campaignResume_.Get(), &HudPause::Resume);
    connect(retry_.Get(), &HudPause::Retry);
    connect(campaignLeave_.Get(), &HudPause::Leave);
    popupPauseCampaign_ = campaign;

    GameObject* survival = CreateUiObject("Survival", &w);
    GetRectTransform(*survival).Stretch();
    Transform& sg = survival->transform();
    survivalResume_ = MakeButton(sg, "BtnResume", "RESUME", UiKit::CONFIRM, 0);
    survivalLeave_ = MakeButton(sg, "BtnQuit", "QUIT", UiKit::DECLINE, 1);
    connect(survivalResume_.Get(), &HudPause::Resume);
    connect(survivalLeave_.Get(), &HudPause::Leave);
    popupPauseSurvival_ = survival;

    SetVariant(false);
    canvas->gameObject()->SetActive(false);
}

void HudPause::SetVariant(bool isSurvival) {
    isSurvival_ = isSurvival;
    popupPauseCampaign_->SetActive(!isSurvival);
    popupPauseSurvival_->SetActive(isSurvival);
    const Vec2 size = isSurvival ? WINDOW_SURVIVAL : WINDOW_CAMPAIGN;
    GetRectTransform(*window_.Get()).sizeDelta = size;
    GetRectTransform(*frame_.Get()).sizeDelta = size + Vec2{2.f * FRAME, 2.f * FRAME};
    stageNameId_->SetText(isSurvival ? std::string(SURVIVAL_TITLE) : StageTitle(GameData::currentStage));
    popupPause_->GetComponent<Canvas>()->SetDefaultFocus(resumeButton());
}

bool HudPause::CanOpen() const {
    GameController* game = GameController::Current();
    if (!game) return true;
    // The application's trip to the background holds the game before it opens us.
    if (game->IsPausedByMenu()) return true;
    return game->IsGameStarted && !game->IsPaused;
}

void HudPause::Open() {
    if (isOpen_ || isLeaving_ || !CanOpen()) return;
    SetVariant(GameData::mode == GameMode::Survival);
    isOpen_ = true;
    popupPause_->SetActive(true);
    Pause();
}

void HudPause::Pause() {
    if (!isOpen_) return;
    GameController* game = GameController::Current();
    if (!game) {
        Time::SetTimeScale(0.f);
        return;
    }
    game->PauseGame();
    // Held already (a second call): the clock is put back to 0 all the same.
    if (game->IsPausedByMenu()) Time::SetTimeScale(0.f);
}

void HudPause::Resume() {
    if (!isOpen_ || isLeaving_ || isAsking_) return;
    isOpen_ = false;
    popupPause_->SetActive(false);
    if (GameController* game = GameController::Current())
        game->ResumeGame();
    else
        Time::SetTimeScale(1.f);
}

void HudPause::Leave() {
    if (!isOpen_ || isLeaving_ || isAsking_) return;
    if (!isSurvival_) {
        isLeaving_ = true;
        LetGoForLeaving();
        LeaveThroughAdvert(&GoToMainMenu);
        return;
    }
    const bool loggedIn = HudHooks::isSocialLoggedIn && HudHooks::isSocialLoggedIn();
    if (!loggedIn) {
        isLeaving_ = true;
        LetGoForLeaving();
        GoToMainMenu();
        return;
    }
    // The game stays held while the player reads the question: time only runs
    // again once he has chosen to go.
    isAsking_ = true;
    Ref<HudPause> self(this);
    Popup::Instance().Show(
        LEAVE_SURVIVAL_QUESTION, LEAVE_SURVIVAL_TITLE, PopupType::YesNo,
        [self] {
            if (HudPause* pause = self.Get()) pause->OnLeaveAnswered(true);
        },
        [self] {
            if (HudPause* pause = self.Get()) pause->OnLeaveAnswered(false);
        });
}

void HudPause::OnLeaveAnswered(bool isYes) {
    if (!isAsking_) return;
    isAsking_ = false;
    answeredFrame_ = Time::frameCount();
    if (!isYes) {
        Pause();
        return;
    }
    isLeaving_ = true;
    LetGoForLeaving();
    PostEvent(this, EventID::QuitSurvivalSession);
}

void HudPause::Retry() {
    if (!isOpen_ || isLeaving_ || isAsking_ || isSurvival_) return;
    isLeaving_ = true;
    LetGoForLeaving();
    LeaveThroughAdvert(&GoToRetry);
}

void HudPause::LeaveThroughAdvert(void (*then)()) {
    if (IsRemoveAds()) {
        then();
        return;
    }
    // Whatever the advert answers the player goes; an answer that comes after
    // this screen is gone (the scene changed some other way) is dropped.
    Ref<HudPause> self(this);
    IronSrcAdController::Instance().ShowInterstitialAd([self, then](ShowResult) {
        if (self.Get()) then();
    });
}

void HudPause::Update() {
    if (isLeaving_ || isAsking_ || !Input::GetButtonDown(PAUSE_BUTTON)) return;
    if (Time::frameCount() == answeredFrame_) return;
    if (isOpen_)
        Resume();
    else
        Open();
}

void HudPause::OnDestroy() {
    if (isOpen_ && !isLeaving_) Time::SetTimeScale(1.f);
}

}  // namespace zivad
