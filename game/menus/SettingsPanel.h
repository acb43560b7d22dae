#pragma once
// The settings panel of the main menu, on its own modal canvas: music and
// sound volume sliders (0..1) kept in the profile and heard at once, the
// profile reset behind a yes/no question, and the credits.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSlider.h"
#include "game/menus/CreditsPanel.h"

namespace zivad {

// A slider that tells when the press holding it ends, so a drag is written
// to disk once on release instead of on every move.
class SettingsSlider : public UiSlider {
public:
    Signal<> onReleased;
    bool isHeld() const { return held_; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;

private:
    bool held_ = false;
};

class SettingsPanel : public Component {
public:
    static constexpr const char* RESET_TITLE = "RESET PROFILE";
    static constexpr const char* RESET_QUESTION =
        "Delete all progress and settings on this device and start over? This cannot be undone.";
    static constexpr const char* RESET_SAVE_FAILED =
        "The profile was reset, but it could not be written to disk. Old progress may come back on the next "
        "start.";
    static constexpr const char* NO_PROFILE = "The profile is not open, so there is nothing to reset.";
    // Fade rate of the reload after a reset (to black and back in a second).
    static constexpr float RELOAD_FADE_RATE = 2.f;

    // Builds the panel, hidden, on a modal canvas under parent; the credits
    // panel sits above it.
    static SettingsPanel* Create(Transform* parent, UiLayer layer, int sortOrder);
    // Makes the widgets; Create calls it.
    void Build();

    // The sliders show the stored volumes.
    void Open();
    // Closes the credits too, and writes a volume still unsaved.
    void Close();
    bool isOpen() const { return gameObject()->activeSelf(); }

    // 0..1, clamped; a NaN changes nothing. Stored in the profile (when one
    // is open), applied to the sound service, and saved unless a slider is
    // still being dragged (then on its release).
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);

    // The yes/no question; yes resets.
    void AskReset();
    // Deletes every stored value, writes the starting records and the
    // default settings to disk, applies the default volumes, closes and
    // reloads the menu through a fade. toMax (a developer button, shown with
    // GameData::developerMode) then fills the records from the "max" data.
    void ResetProfile(bool toMax = false);

    void OpenCredits();

    SettingsSlider* musicSlider() const { return musicSlider_.Get(); }
    SettingsSlider* soundSlider() const { return soundSlider_.Get(); }
    UiLabel* musicValue() const { return musicValue_.Get(); }
    UiLabel* soundValue() const { return soundValue_.Get(); }
    UiButton* resetButton() const { return resetButton_.Get(); }
    UiButton* creditsButton() const { return creditsButton_.Get(); }
    UiButton* closeButton() const { return closeButton_.Get(); }
    CreditsPanel* credits() const { return credits_.Get(); }

private:
    SettingsSlider* CreateVolumeRow(Transform& window, const char* name, const char* text, float y,
                                    Ref<UiLabel>& value);
    // Writes the profile to disk; a failure is logged (the values stay in
    // memory for this run).
    void Save();
    void SaveIfReleased();
    static void ShowPercent(UiLabel* label, float volume);

    Ref<SettingsSlider> musicSlider_, soundSlider_;
    Ref<UiLabel> musicValue_, soundValue_;
    Ref<UiButton> resetButton_, creditsButton_, closeButton_;
    Ref<CreditsPanel> credits_;
    bool unsaved_ = false;
};

}  // namespace zivad
