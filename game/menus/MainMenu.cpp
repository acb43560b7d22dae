#include "game/menus/MainMenu.h"

#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/Utility.h"
#include "game/core/popup/Popup.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/ProfileManager.h"

namespace zivad {

namespace {

constexpr Vec2 MENU_BUTTON{360.f, 84.f};

bool StoredOn(float volume) {
    return volume > 0.f;
}

}  // namespace

void MainMenu::Awake() {
    Canvas* canvas = UiKit::CreateCanvas("MenuCanvas", &transform(), UiLayer::Menus);
    Transform& c = canvas->transform();
    GetRectTransform(*UiKit::CreatePanel(c, "Background", UiKit::BACKGROUND)->gameObject()).Stretch();
    UiLabel* title = UiKit::CreateLabel(c, "Title", "ZIVAD", 96.f, UiAlign::Center, UiKit::TITLE);
    GetRectTransform(*title->gameObject()).Place({0.5f, 0.f}, {0.f, 90.f}, {900.f, 120.f});

    UiButton* campaign = UiKit::CreateButton(c, "BtnCampaign", "CAMPAIGN", UiKit::ACCENT, 34.f);
    GetRectTransform(*campaign->gameObject()).Place({0.5f, 0.5f}, {0.f, -40.f}, MENU_BUTTON);
    // No world map to open yet: shown, but greyed and untouchable.
    UiKit::SetButtonEnabled(*campaign, false);
    campaignButton_ = campaign;

    UiButton* settings = UiKit::CreateButton(c, "BtnSettings", "SETTINGS", UiKit::NEUTRAL, 34.f);
    GetRectTransform(*settings->gameObject()).Place({0.5f, 0.5f}, {0.f, 64.f}, MENU_BUTTON);
    settings->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        OpenSettings();
    });
    settingsButton_ = settings;

    UiButton* quit = UiKit::CreateButton(c, "BtnQuit", "QUIT", UiKit::DECLINE, 34.f);
    GetRectTransform(*quit->gameObject()).Place({0.5f, 0.5f}, {0.f, 168.f}, MENU_BUTTON);
    quit->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        AskQuit();
    });
    canvas->SetDefaultFocus(settings);

    // Settings: a modal panel over the menu.
    Canvas* panelCanvas = UiKit::CreateCanvas("SettingsCanvas", &transform(), UiLayer::Menus, 10, true);
    UiKit::CreateDimmer(panelCanvas->transform());
    UiPanel* window = UiKit::CreatePanel(panelCanvas->transform(), "Window", UiKit::PANEL, 24.f);
    GetRectTransform(*window->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, {620.f, 420.f});
    Transform& w = window->gameObject()->transform();
    UiLabel* heading = UiKit::CreateLabel(w, "Title", "SETTINGS", 40.f, UiAlign::Center, UiKit::TITLE);
    GetRectTransform(*heading->gameObject()).Place({0.5f, 0.f}, {0.f, 26.f}, {560.f, 52.f});
    musicToggle_ = CreateSwitch(w, "Music", "MUSIC", 130.f);
    soundToggle_ = CreateSwitch(w, "Sound", "SOUND", 220.f);
    UiButton* close = UiKit::CreateButton(w, "BtnClose", "CLOSE", UiKit::CONFIRM);
    GetRectTransform(*close->gameObject()).Place({0.5f, 1.f}, {0.f, -30.f}, {240.f, 72.f});
    close->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        CloseSettings();
    });
    panelCanvas->onCancel.Connect(this, [this] { CloseSettings(); });
    panelCanvas->SetDefaultFocus(musicToggle_.Get());
    musicToggle_->onValueChanged.Connect(this, [this](bool on) { SetMusicOn(on); });
    soundToggle_->onValueChanged.Connect(this, [this](bool on) { SetSoundOn(on); });
    panelCanvas->gameObject()->SetActive(false);
    settings_ = panelCanvas->gameObject();
    Popup::Instance().SetSettingPanel(panelCanvas->gameObject());

    if (UiSystem* ui = UiSystem::Find()) ui->onCancelUnhandled.Connect(this, [this] { OnBack(); });
}

UiToggle* MainMenu::CreateSwitch(Transform& parent, const char* name, const char* text, float y) {
    UiLabel* label = UiKit::CreateLabel(parent, std::string(name) + "Label", text, 32.f, UiAlign::Left);
    GetRectTransform(*label->gameObject()).Place({0.f, 0.f}, {60.f, y}, {300.f, 60.f});

    GameObject* object = CreateUiObject(std::string(name) + "Toggle", &parent);
    GetRectTransform(*object).Place({1.f, 0.f}, {-60.f, y + 8.f}, {110.f, 48.f});
    auto* toggle = object->AddComponent<UiToggle>();
    toggle->cornerRadius = 24.f;
    toggle->SetColors(Color(0.25f, 0.27f, 0.32f, 1.f), Color(0.32f, 0.35f, 0.41f, 1.f),
                      Color(0.2f, 0.21f, 0.25f, 1.f), Color(0.25f, 0.27f, 0.32f, 0.5f));
    // On shows through the knob; the track itself keeps one colour.
    toggle->selectedLook = toggle->normalLook;
    UiPanel* knob = UiKit::CreatePanel(object->transform(), "On", UiKit::CONFIRM, 20.f);
    GetRectTransform(*knob->gameObject()).Stretch(6.f, 6.f, 6.f, 6.f);
    knob->raycastTarget = false;
    UiLabel* onText = UiKit::CreateLabel(knob->gameObject()->transform(), "Text", "ON", 22.f);
    GetRectTransform(*onText->gameObject()).Stretch();
    toggle->SetCheckmark(knob->gameObject());
    return toggle;
}

void MainMenu::Start() {
    SoundManager::Instance().PlayMusic(StaticValue::SOUND_MUSIC_MENU, 0.f);
    if (!GameData::flagLoadingEnd) {
        GameData::flagLoadingEnd = true;
        FirebaseAnalyticsHelper::LogEventFirstDay("loading_end",
                                                  {FirebaseAnalyticsHelper::SecondsSinceStartup()});
    }
}

void MainMenu::OpenSettings() {
    GameObject* panel = settings_.Get();
    if (!panel) return;
    const bool musicOn = !ProfileManager::IsLoaded() || StoredOn(ProfileManager::Profile().musicVolume.Get());
    const bool soundOn = !ProfileManager::IsLoaded() || StoredOn(ProfileManager::Profile().soundVolume.Get());
    musicToggle_->SetIsOnWithoutNotify(musicOn);
    soundToggle_->SetIsOnWithoutNotify(soundOn);
    panel->SetActive(true);
}

void MainMenu::CloseSettings() {
    if (GameObject* panel = settings_.Get()) panel->SetActive(false);
}

bool MainMenu::isSettingsOpen() const {
    GameObject* panel = settings_.Get();
    return panel && panel->activeSelf();
}

void MainMenu::SetMusicOn(bool on) {
    const float volume = on ? 1.f : 0.f;
    if (ProfileManager::IsLoaded()) {
        (void)ProfileManager::Profile().musicVolume.Set(volume);
        if (auto saved = ProfileManager::SaveAll(); !saved) DebugCustom::LogError(saved.error());
    }
    SoundManager::Instance().AdjustMusicVolume(volume);
}

void MainMenu::SetSoundOn(bool on) {
    const float volume = on ? 1.f : 0.f;
    if (ProfileManager::IsLoaded()) {
        (void)ProfileManager::Profile().soundVolume.Set(volume);
        if (auto saved = ProfileManager::SaveAll(); !saved) DebugCustom::LogError(saved.error());
    }
    SoundManager::Instance().AdjustSoundVolume(volume);
}

void MainMenu::AskQuit() {
    Popup::Instance().Show(QUIT_QUESTION, QUIT_TITLE, PopupType::YesNo, [] { Engine::Current().Quit(); });
}

void MainMenu::OnBack() {
    if (isSettingsOpen())
        CloseSettings();
    else
        AskQuit();
}

}  // namespace zivad
