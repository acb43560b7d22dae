#pragma once
// What the stage's screens (pause menu, revive offer) need from the HUD that
// holds them. The HUD sets these when it starts and clears them when it goes;
// with a hook unset the screens do without: the pause menu loads "Menu" or
// "GamePlay" itself, and the in-play controls are left as they are.
#include <functional>

namespace zivad {

struct HudHooks {
    HudHooks() = delete;

    // The HUD's way out to the main menu, and its restart of the stage.
    static inline std::function<void()> backToMainMenu;
    static inline std::function<void()> retry;
    // Shows (true) or hides the in-play controls.
    static inline std::function<void(bool)> showIngameControls;
    // Whether the player is logged in to a social account (a survival score
    // can then be kept when he quits). Unset: a guest.
    static inline std::function<bool()> isSocialLoggedIn;

    static void Clear() {
        backToMainMenu = nullptr;
        retry = nullptr;
        showIngameControls = nullptr;
        isSocialLoggedIn = nullptr;
    }
};

}  // namespace zivad
