/*
 * Loads the game's data and shows the title screen whose play button leads to the menu. Awake
 * loads before it builds and merely records a failure; Start then acts on it, through onStop in an
 * unattended run or a popup that quits otherwise. Update presses the button when autoPlay is set,
 * and PlayAsGuest uses isStarting_ to ask for the scene change once.
 */
#include "game/menus/Login.h"

#include "engine/core/Engine.h"
#include "game/core/Root.h"
#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/Utility.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/online/MasterInfo.h"
#include "game/core/popup/Popup.h"
#include "game/data/StaticTables.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/ProfileManager.h"

namespace zivad {

void Login::Awake() {
    // A failure is kept in loadError_ instead of being handled here, because the scene builder
    // assigns autoPlay and onStop after AddComponent, too late for Awake to count on them.
    LoadData();

    Canvas* canvas = UiKit::CreateCanvas("LoginCanvas", &transform(), UiLayer::Menus);
    Transform& c = canvas->transform();
    GetRectTransform(*UiKit::CreatePanel(c, "Background", UiKit::BACKGROUND)->gameObject()).Stretch();
    UiLabel* title = UiKit::CreateLabel(c, "Title", "ZIVAD", 120.f, UiAlign::Center, UiKit::TITLE);
    GetRectTransform(*title->gameObject()).Place({0.5f, 0.f}, {0.f, 140.f}, {900.f, 150.f});
    UiLabel* subtitle =
        UiKit::CreateLabel(c, "Subtitle", "RUN. GUN. SURVIVE.", 30.f, UiAlign::Center, UiKit::TEXT_DIM);
    GetRectTransform(*subtitle->gameObject()).Place({0.5f, 0.f}, {0.f, 290.f}, {900.f, 44.f});

    UiButton* play = UiKit::CreateButton(c, "BtnPlay", "PLAY", UiKit::ACCENT, 40.f);
    GetRectTransform(*play->gameObject()).Place({0.5f, 1.f}, {0.f, -170.f}, {320.f, 96.f});
    play->onClick.Connect(this, [this] { PlayAsGuest(); });
    canvas->SetDefaultFocus(play);
    playButton_ = play;

    UiLabel* version = UiKit::CreateLabel(c, "Version", "", 24.f, UiAlign::BottomRight, UiKit::TEXT_DIM);
    GetRectTransform(*version->gameObject()).Place({1.f, 1.f}, {-24.f, -16.f}, {300.f, 36.f});
    versionLabel_ = version;
}

void Login::LoadData() {
    // The tables are read once per process; the records again on every
    // visit (a restored cloud copy comes back through here).
    Status loaded = LoadStaticTables();
    // Records are read only after the tables loaded and when a profile is present. Without a
    // profile this step is skipped and does not count as a failure.
    if (loaded && ProfileManager::IsLoaded()) loaded = PlayerRecordsLoader::LoadAll();
    if (loaded) return;
    loadError_ = loaded.error();
    DebugCustom::LogError("the game data could not be loaded: " + loadError_);
}

void Login::Start() {
    if (!loadError_.empty()) {
        // Playing on would lose progress or break a stage: stop here.
        const std::string message = "the game data could not be loaded: " + loadError_;
        // Disabling the button also holds back autoPlay, because Update checks IsInteractable
        // before it submits.
        playButton_->SetInteractable(false);
        if (autoPlay && onStop) {
            onStop(Root::EXIT_CANNOT_START, message);
            return;
        }
        Popup::Instance().Show("The game data could not be loaded: " + loadError_, LOAD_FAILED_TITLE,
                               PopupType::Ok, [] { Engine::Current().Quit(); });
    }
    const MasterInfo* info = MasterInfo::Current();
    // Without master info the version falls back to the default held by a fresh Settings, so the
    // label is still filled.
    const int version = info ? info->Version() : MasterInfo::Settings{}.version;
    versionLabel_->SetText(VersionText(version));
}

void Login::Update() {
    if (!autoPlay || isStarting_) return;
    UiButton* play = playButton_.Get();
    // Waits until the button can really be used, trying again on later frames.
    if (play && play->IsInteractable() && play->gameObject()->activeInHierarchy()) play->OnSubmit();
}

void Login::PlayAsGuest() {
    if (isStarting_) return;
    // Set before the fade begins, so presses during the transition are ignored. It is not reset
    // here: this screen starts the game once.
    isStarting_ = true;
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE, 0.f);
    SceneFading::Instance().FadeOutAndLoadScene(StaticValue::SCENE_MENU, true, FADE_RATE);
    FirebaseAnalyticsHelper::LogEventFirstDay("loading_start",
                                              {FirebaseAnalyticsHelper::SecondsSinceStartup()});
}

}  // namespace zivad
