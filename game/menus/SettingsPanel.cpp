/*
 * Builds the settings window and carries each slider change to the profile, the sound service and
 * the percent label. A change marks the profile unsaved; the write to disk waits until neither
 * slider is held, or until the panel closes. Reset takes a separate path: it replaces the profile,
 * applies the stored volumes again and reloads the menu scene. Build has to run before Open or the
 * volume setters, since they use the sliders without a null check.
 */
#include "game/menus/SettingsPanel.h"

#include <cmath>
#include <string>

#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/Utility.h"
#include "game/core/popup/Popup.h"
#include "game/core/GameData.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/ProfileManager.h"

namespace zivad {

namespace {

constexpr Vec2 WINDOW_SIZE{720.f, 520.f};
constexpr Vec2 SLIDER_SIZE{300.f, 26.f};
constexpr Vec2 ROW_BUTTON{280.f, 68.f};

}  // namespace

// ---------------------------------------------------------------- slider

void SettingsSlider::OnPointerDown(const UiPointerEvent& e) {
    // Set before the base class handles the press, so a value change raised by the press itself
    // already counts as part of a drag and is not saved yet.
    held_ = true;
    UiSlider::OnPointerDown(e);
}

void SettingsSlider::OnPointerUp(const UiPointerEvent& e) {
    // The reverse order of the press: the base finishes while the slider still counts as held,
    // then the flag drops, and only then do listeners hear of it. SaveIfReleased checks isHeld, so
    // emitting earlier would make it skip the write.
    UiSlider::OnPointerUp(e);
    held_ = false;
    onReleased.Emit();
}

// ---------------------------------------------------------------- building

SettingsPanel* SettingsPanel::Create(Transform* parent, UiLayer layer, int sortOrder) {
    auto* panel = UiKit::CreateModalPanel<SettingsPanel>("SettingsCanvas", parent, layer, sortOrder);
    panel->credits_ = CreditsPanel::Create(&panel->transform(), layer, sortOrder + 1);
    return panel;
}

void SettingsPanel::Build() {
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    UiKit::ModalWindow modal = UiKit::CreateModalWindow(transform(), WINDOW_SIZE, "SETTINGS", 40.f, 26.f);
    Transform& w = *modal.window;

    musicSlider_ = CreateVolumeRow(w, "Music", "MUSIC", 120.f, musicValue_);
    soundSlider_ = CreateVolumeRow(w, "Sound", "SOUND", 200.f, soundValue_);
    // Dragging and calls from code share the same setters, so clamping, storing and labelling
    // happen in one place.
    musicSlider_->onValueChanged.Connect(this, [this](float v) { SetMusicVolume(v); });
    soundSlider_->onValueChanged.Connect(this, [this](float v) { SetSoundVolume(v); });
    musicSlider_->onReleased.Connect(this, [this] { SaveIfReleased(); });
    soundSlider_->onReleased.Connect(this, [this] { SaveIfReleased(); });

    UiButton* credits = UiKit::CreateButton(w, "BtnCredits", "CREDITS", UiKit::NEUTRAL);
    GetRectTransform(*credits->gameObject()).Place({0.5f, 0.f}, {-155.f, 300.f}, ROW_BUTTON);
    credits->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        OpenCredits();
    });
    creditsButton_ = credits;
    UiButton* reset = UiKit::CreateButton(w, "BtnReset", "RESET PROFILE", UiKit::DECLINE);
    GetRectTransform(*reset->gameObject()).Place({0.5f, 0.f}, {155.f, 300.f}, ROW_BUTTON);
    reset->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        AskReset();
    });
    resetButton_ = reset;
    // Checked once, while building: switching developerMode later neither adds nor removes the
    // button. It resets at once, without the yes/no question.
    if (GameData::developerMode) {
        // Every stage passed and every weapon at its cap, for trying things out.
        UiButton* max = UiKit::CreateButton(w, "BtnMaxProfile", "MAX PROFILE", UiKit::NEUTRAL);
        GetRectTransform(*max->gameObject()).Place({0.5f, 0.f}, {155.f, 390.f}, ROW_BUTTON);
        max->onClick.Connect(this, [this] {
            SoundManager::Instance().PlaySfxClick();
            ResetProfile(true);
        });
    }

    UiButton* close = UiKit::CreateButton(w, "BtnClose", "CLOSE", UiKit::CONFIRM);
    GetRectTransform(*close->gameObject()).Place({0.5f, 1.f}, {0.f, -30.f}, {240.f, 72.f});
    close->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        Close();
    });
    closeButton_ = close;
    canvas->onCancel.Connect(this, [this] { Close(); });
    canvas->SetDefaultFocus(musicSlider_.Get());
}

// Builds one row of label, slider and percent text, with y as the top of the row. The percent
// label is handed back through value, while the caller keeps the returned slider and connects its
// signals.
SettingsSlider* SettingsPanel::CreateVolumeRow(Transform& window, const char* name, const char* text, float y,
                                               Ref<UiLabel>& value) {
    UiLabel* label = UiKit::CreateLabel(window, std::string(name) + "Label", text, 32.f, UiAlign::Left);
    GetRectTransform(*label->gameObject()).Place({0.f, 0.f}, {60.f, y}, {200.f, 52.f});

    GameObject* object = CreateUiObject(std::string(name) + "Slider", &window);
    // The slider is 26 high and the row 52, so 13 more centres it: the music row at y 120 spans
    // 120 to 172 and its slider 133 to 159.
    GetRectTransform(*object).Place({0.f, 0.f}, {250.f, y + 13.f}, SLIDER_SIZE);
    auto* slider = object->AddComponent<SettingsSlider>();
    // Half the height, 13 here, gives the bar fully round ends.
    slider->cornerRadius = SLIDER_SIZE.y / 2.f;
    slider->SetColors(Color(0.25f, 0.27f, 0.32f, 1.f), Color(0.32f, 0.35f, 0.41f, 1.f),
                      Color(0.2f, 0.21f, 0.25f, 1.f), Color(0.25f, 0.27f, 0.32f, 0.5f));
    slider->fillColor = UiKit::CONFIRM;
    slider->handleLook.color = UiKit::TEXT;
    slider->handleSize = {22.f, 40.f};
    slider->SetRange(0.f, 1.f);
    // Matches the "100%" text below until Open puts in the stored volume.
    slider->SetValueWithoutNotify(1.f);

    UiLabel* percent = UiKit::CreateLabel(window, std::string(name) + "Value", "100%", 28.f, UiAlign::Right,
                                          UiKit::TEXT_DIM);
    GetRectTransform(*percent->gameObject()).Place({1.f, 0.f}, {-50.f, y}, {100.f, 52.f});
    value = percent;
    return slider;
}

// ---------------------------------------------------------------- showing

void SettingsPanel::Open() {
    // Without a loaded profile both sliders show full volume.
    const bool stored = ProfileManager::IsLoaded();
    const float music = stored ? ProfileManager::Profile().musicVolume.Get() : 1.f;
    const float sound = stored ? ProfileManager::Profile().soundVolume.Get() : 1.f;
    // Set silently, because a notification would run SetMusicVolume, which marks the profile
    // unsaved and writes it to disk merely for opening the panel.
    musicSlider_->SetValueWithoutNotify(music);
    soundSlider_->SetValueWithoutNotify(sound);
    ShowPercent(musicValue_.Get(), musicSlider_->value());
    ShowPercent(soundValue_.Get(), soundSlider_->value());
    if (CreditsPanel* credits = credits_.Get()) credits->Close();
    gameObject()->SetActive(true);
}

void SettingsPanel::Close() {
    if (CreditsPanel* credits = credits_.Get()) credits->Close();
    // Catches a drag cut short, for example by the cancel key: the slider is still held then, so
    // SaveIfReleased would not write.
    if (unsaved_) Save();
    gameObject()->SetActive(false);
}

void SettingsPanel::OpenCredits() {
    if (CreditsPanel* credits = credits_.Get()) credits->Open();
}

void SettingsPanel::ShowPercent(UiLabel* label, float volume) {
    // Rounds instead of truncating: a volume of 0.456 gives 45.6 and shows as 46%.
    if (label) label->SetText(std::to_string(static_cast<int>(std::lround(volume * 100.f))) + "%");
}

// ---------------------------------------------------------------- volumes

void SettingsPanel::SetMusicVolume(float volume) {
    // Has to come before the clamp, since comparisons with NaN are false and clamping cannot be
    // relied on to remove it.
    if (std::isnan(volume)) return;
    volume = Mathf::Clamp01(volume);
    // With no profile open the volume is still heard and shown, but nothing is marked for saving.
    if (ProfileManager::IsLoaded()) {
        (void)ProfileManager::Profile().musicVolume.Set(volume);
        unsaved_ = true;
    }
    SoundManager::Instance().AdjustMusicVolume(volume);
    // Moves the handle when the call came from code, and does so silently so that the change does
    // not call this method again.
    musicSlider_->SetValueWithoutNotify(volume);
    ShowPercent(musicValue_.Get(), volume);
    // During a drag this runs for every move, so the write is left to onReleased. A change without
    // a press, such as a call from code, is saved right here.
    if (!musicSlider_->isHeld()) SaveIfReleased();
}

// Follows the same steps as SetMusicVolume and shares unsaved_ with it, so one write covers both
// volumes.
void SettingsPanel::SetSoundVolume(float volume) {
    if (std::isnan(volume)) return;
    volume = Mathf::Clamp01(volume);
    if (ProfileManager::IsLoaded()) {
        (void)ProfileManager::Profile().soundVolume.Set(volume);
        unsaved_ = true;
    }
    SoundManager::Instance().AdjustSoundVolume(volume);
    soundSlider_->SetValueWithoutNotify(volume);
    ShowPercent(soundValue_.Get(), volume);
    if (!soundSlider_->isHeld()) SaveIfReleased();
}

void SettingsPanel::SaveIfReleased() {
    // Both sliders must be free: if two are held at once, letting go of the first writes nothing
    // and letting go of the second saves both.
    if (unsaved_ && !musicSlider_->isHeld() && !soundSlider_->isHeld()) Save();
}

void SettingsPanel::Save() {
    // Cleared before the attempt, so a failed write is logged once and not tried again until
    // another volume change sets the flag.
    unsaved_ = false;
    if (!ProfileManager::IsLoaded()) return;
    if (auto saved = ProfileManager::SaveAll(); !saved)
        DebugCustom::LogError("the volume could not be saved: " + saved.error());
}

// ---------------------------------------------------------------- reset

void SettingsPanel::AskReset() {
    // The pop-up outlives this scene and keeps its callbacks: hold the panel
    // weakly, so a late answer after a reload reaches nothing.
    Ref<SettingsPanel> self = this;
    Popup::Instance().Show(RESET_QUESTION, RESET_TITLE, PopupType::YesNo, [self] {
        if (SettingsPanel* panel = self.Get()) panel->ResetProfile();
    });
}

void SettingsPanel::ResetProfile(bool toMax) {
    if (!ProfileManager::IsLoaded()) {
        Popup::Instance().Show(NO_PROFILE, RESET_TITLE, PopupType::Ok);
        return;
    }
    // A pending volume belongs to the profile being replaced; dropping it keeps Close below from
    // writing to disk again.
    unsaved_ = false;
    auto reset = toMax ? PlayerRecordsLoader::ResetProfileToMax() : PlayerRecordsLoader::ResetProfile();
    // A failed write does not stop the reset: the volumes, the closing and the reload below still
    // follow.
    if (!reset) {
        DebugCustom::LogError("the reset profile could not be saved: " + reset.error());
        // The popup outlives the reload, so the player still reads this.
        Popup::Instance().Show(RESET_SAVE_FAILED, RESET_TITLE, PopupType::Ok);
    }
    // Runs after the reset so that the sound service picks up the new profile's volumes instead of
    // the old ones.
    SoundManager::Instance().ApplyStoredVolumes();
    Close();
    // Loading the menu scene again rebuilds its screens from the reset profile.
    SceneFading::Instance().FadeOutAndLoadScene(StaticValue::SCENE_MENU, false, RELOAD_FADE_RATE);
}

}  // namespace zivad
