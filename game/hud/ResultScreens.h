#pragma once
// What the win and lose screens share: the hooks to systems outside the
// stage, the ways out of the stage, and their look.
#include <functional>
#include <string>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/core/UiKit.h"

namespace zivad {

struct ResultHooks {
    ResultHooks() = delete;

    // Daily quests and achievements ready to claim. Those systems are not
    // built yet: until they set these, nothing is ready and no dot shows.
    static inline std::function<int()> numberReadyQuest;
    static inline std::function<int()> numberReadyAchievement;

    static bool HasSomethingToClaim() {
        const int quests = numberReadyQuest ? numberReadyQuest() : 0;
        const int achievements = numberReadyAchievement ? numberReadyAchievement() : 0;
        return quests > 0 || achievements > 0;
    }
    static void Clear() {
        numberReadyQuest = nullptr;
        numberReadyAchievement = nullptr;
    }
};

namespace ResultScreens {

inline constexpr float FADE_RATE = 2.f;
inline constexpr float FRAME = 5.f;
inline constexpr Color NOTIFICATION{0.93f, 0.16f, 0.14f, 1.f};

// The HUD's way to "Menu" (units off, music stopped, the loading screen);
// without a HUD the same steps here. No click: the callers play it.
void GoToMenu();
// The HUD's restart (it plays the click); without a HUD the same steps here.
void GoToRetry();
// Hides (false) or shows the in-play controls through the HUD.
void ShowIngameControls(bool isShow);

// A framed window centred on parent; returns the window's transform.
Transform& CreateWindow(Transform& parent, Vec2 size, const std::string& title, Color titleColor,
                        UiLabel** titleOut, UiLabel** subtitleOut);
UiButton* CreateButton(Transform& parent, const std::string& name, const std::string& text, Color color,
                       Vec2 centre, Vec2 size, float fontSize = 30.f);
// The red dot at a button's top right corner, hidden.
GameObject* CreateNotificationDot(UiButton& button);
// "STAGE 1.4 - HARD".
std::string StageLine();

}  // namespace ResultScreens
}  // namespace zivad
