#pragma once
// The main menu as far as the game has come: the title, the campaign entry
// (greyed out until the world map exists), the settings panel with music and
// sound switches kept in the profile, and leaving the game.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiToggle.h"

namespace zivad {

class MainMenu : public Component {
public:
    static constexpr const char* QUIT_QUESTION = "Do you want to leave the game?";
    static constexpr const char* QUIT_TITLE = "QUIT";

    void Awake() override;
    // Menu music, and the first-day "loading_end" once per run.
    void Start() override;

    void OpenSettings();
    void CloseSettings();
    bool isSettingsOpen() const;
    // Full volume or silence, stored in the profile and applied at once.
    void SetMusicOn(bool on);
    void SetSoundOn(bool on);
    // Asks first; yes ends the run.
    void AskQuit();

    UiButton* campaignButton() const { return campaignButton_.Get(); }
    UiButton* settingsButton() const { return settingsButton_.Get(); }
    UiToggle* musicToggle() const { return musicToggle_.Get(); }
    UiToggle* soundToggle() const { return soundToggle_.Get(); }

private:
    UiToggle* CreateSwitch(Transform& parent, const char* name, const char* text, float y);
    void OnBack();

    Ref<UiButton> campaignButton_, settingsButton_;
    Ref<GameObject> settings_;
    Ref<UiToggle> musicToggle_, soundToggle_;
};

}  // namespace zivad
