#pragma once
// The stage's pause until its own HUD arrives: a pause button (and the Pause
// key) that holds the game and offers to resume or to go back to the main
// menu, so a player is never stuck in a stage.
#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"

namespace zivad {

class PauseMenu : public Component {
public:
    static constexpr const char* PAUSE_BUTTON = "Pause";
    static constexpr float FADE_RATE = 2.f;

    void Awake() override;
    // The Pause key opens the menu, or closes it again.
    void Update() override;
    // Leaving the scene never leaves the game frozen.
    void OnDestroy() override;

    void Pause();
    void Resume();
    // Game time runs again, and the menu scene comes through a black fade.
    void BackToMenu();
    bool isPaused() const { return isPaused_; }

private:
    // False when the stage will not be held now.
    bool HoldGame(bool isHeld);

public:

    UiButton* pauseButton() const { return pauseButton_.Get(); }
    UiButton* menuButton() const { return menuButton_.Get(); }
    UiButton* resumeButton() const { return resumeButton_.Get(); }

private:
    Ref<GameObject> panel_;
    Ref<UiButton> pauseButton_, menuButton_, resumeButton_;
    bool isPaused_ = false;
    bool isLeaving_ = false;
};

}  // namespace zivad
