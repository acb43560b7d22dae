/*
 * Builds a pause button on a HUD canvas and a hidden modal window, then turns clicks and the Pause
 * key into holding or releasing the game. Pausing, resuming and leaving all go through HoldGame,
 * which asks the current game controller or, when there is none, sets the time scale itself.
 * isPaused_ records that this menu owns the hold, and isLeaving_, once set, shuts out further
 * input for as long as the component lives.
 */
#include "game/menus/PauseMenu.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameData.h"
#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/stage/GameController.h"

namespace zivad {

void PauseMenu::Awake() {
    Canvas* hud = UiKit::CreateCanvas("PlayHud", &transform(), UiLayer::Hud);
    Transform& h = hud->transform();
    UiButton* pause = UiKit::CreateButton(h, "BtnPause", "PAUSE", UiKit::NEUTRAL, 26.f);
    GetRectTransform(*pause->gameObject()).Place({1.f, 0.f}, {-24.f, 24.f}, {160.f, 64.f});
    pause->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        Pause();
    });
    pauseButton_ = pause;

    Canvas* menu = UiKit::CreateCanvas("PauseCanvas", &transform(), UiLayer::Menus, 0, true);
    UiKit::CreateDimmer(menu->transform());
    UiPanel* window = UiKit::CreatePanel(menu->transform(), "Window", UiKit::PANEL, 24.f);
    GetRectTransform(*window->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, {520.f, 380.f});
    Transform& w = window->gameObject()->transform();
    UiLabel* paused = UiKit::CreateLabel(w, "Title", "PAUSED", 44.f, UiAlign::Center, UiKit::TITLE);
    GetRectTransform(*paused->gameObject()).Place({0.5f, 0.f}, {0.f, 30.f}, {460.f, 60.f});
    UiButton* resume = UiKit::CreateButton(w, "BtnResume", "RESUME", UiKit::CONFIRM, 30.f);
    GetRectTransform(*resume->gameObject()).Place({0.5f, 0.5f}, {0.f, -10.f}, {300.f, 76.f});
    resume->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        Resume();
    });
    UiButton* home = UiKit::CreateButton(w, "BtnMenu", "MAIN MENU", UiKit::DECLINE, 30.f);
    GetRectTransform(*home->gameObject()).Place({0.5f, 0.5f}, {0.f, 90.f}, {300.f, 76.f});
    home->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        BackToMenu();
    });
    menu->SetDefaultFocus(resume);
    menu->gameObject()->SetActive(false);
    panel_ = menu->gameObject();
    resumeButton_ = resume;
    menuButton_ = home;
}

void PauseMenu::Update() {
    if (isLeaving_ || !Input::GetButtonDown(PAUSE_BUTTON)) return;
    if (isPaused_)
        Resume();
    else
        Pause();
}

void PauseMenu::OnDestroy() {
    // The time scale is global and outlives this component, so a hold still owned here has to be
    // undone. When this menu holds nothing, the scale is left as it is.
    if (isPaused_) Time::SetTimeScale(1.f);
}

// In a stage the game controller holds and releases the game (slow motion
// keeps its own rule); it refuses while the stage holds itself (boosters,
// a death, the end).
bool PauseMenu::HoldGame(bool isHeld) {
    GameController* game = GameController::Current();
    if (!game) {
        Time::SetTimeScale(isHeld ? 0.f : 1.f);
        return true;
    }
    if (isHeld) {
        // A hold that something else already owns is not taken over, or Resume would later release
        // it.
        if (!game->IsGameStarted || game->IsPaused) return false;
        game->PauseGame();
        // The controller may decline the request, so its state is read back; false keeps the
        // window closed.
        return game->IsPausedByMenu();
    }
    game->ResumeGame();
    return true;
}

void PauseMenu::Pause() {
    // HoldGame comes last because it has a side effect: a repeated call, or one made while
    // leaving, stops before touching the game.
    if (isPaused_ || isLeaving_ || !HoldGame(true)) return;
    isPaused_ = true;
    if (GameObject* panel = panel_.Get()) panel->SetActive(true);
}

void PauseMenu::Resume() {
    // Without this check a stray call could release a hold this menu never took.
    if (!isPaused_) return;
    isPaused_ = false;
    HoldGame(false);
    if (GameObject* panel = panel_.Get()) panel->SetActive(false);
}

void PauseMenu::BackToMenu() {
    if (isLeaving_) return;
    // Set before anything else, so a second click cannot start another scene load during the fade.
    isLeaving_ = true;
    // The stage lets go of its hold, so the fade and the menu run.
    if (isPaused_) HoldGame(false);
    isPaused_ = false;
    // Applies even when the menu was not holding the game, for example when called during slow
    // motion.
    Time::SetTimeScale(1.f);
    SceneFading::Instance().FadeOutAndLoadScene(StaticValue::SCENE_MENU, false, FADE_RATE);
}

}  // namespace zivad
