#pragma once
// The log-in screen: the game's name, the build's version and the play
// button that starts a guest session through the loading screen.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"

namespace zivad {

class Login : public Component {
public:
    // Fade rate handed to the scene change (the loading screen leaves it unused).
    static constexpr float FADE_RATE = 2.f;

    static constexpr const char* LOAD_FAILED_TITLE = "CANNOT START";

    // Loads the static tables and the player's records (a first start
    // writes the starting records), then builds the screen.
    void Awake() override;
    // The version label: "v" and the build's version number.
    void Start() override;
    // With autoPlay, presses play on the first frame the screen is up.
    void Update() override;

    // A run with nobody at the controls (headless) starts the game by itself,
    // through the button like a player would.
    bool autoPlay = false;
    // A headless start that cannot go on: the exit code and why.
    std::function<void(int exitCode, const std::string& message)> onStop;

    // The play button: an explosion sound, the loading screen for "Menu",
    // and the first-day "loading_start" event. Later presses do nothing.
    void PlayAsGuest();

    static std::string VersionText(int version) {
        // Appended rather than "v" + text: GCC 12 at -O3 warns falsely on that form.
        std::string text = "v";
        text += std::to_string(version);
        return text;
    }

    UiButton* playButton() const { return playButton_.Get(); }
    UiLabel* versionLabel() const { return versionLabel_.Get(); }
    bool isStarting() const { return isStarting_; }

    // Why the data could not be loaded; empty when it was.
    const std::string& loadError() const { return loadError_; }

private:
    void LoadData();

    Ref<UiButton> playButton_;
    Ref<UiLabel> versionLabel_;
    bool isStarting_ = false;
    std::string loadError_;
};

}  // namespace zivad
