// The app shell wires input into the UI: a mouse press and release over a
// button clicks it, a touch too, and Enter presses the focused button.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/platform/AppShell.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"

namespace zivad::test {
namespace {

class Shell : public ::testing::Test {
protected:
    Engine engine{EngineConfig{}};
    AppShell shell = *InstallAppShell(engine);
    UiButton* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        GameObject* b = GameObject::Create("Button", &canvas->transform());
        // 200x100 at the top left of a 1280x720 screen, as laid out by the canvas.
        b->AddComponent<RectTransform>()->Place({0.f, 0.f}, {0.f, 0.f}, {200.f, 100.f});
        button = b->AddComponent<UiButton>();
        button->onClick.Connect(button, [this] { ++clicks; });
        canvas->GetComponent<Canvas>()->SetDefaultFocus(button);
        engine.RunFrame();
    }
    void Send(SDL_Event e) {
        shell.input->HandleSdlEvent(e);
        engine.RunFrame();
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = 0;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        return e;
    }
};

TEST_F(Shell, HeadlessHasEverySystemButAWindow) {
    EXPECT_EQ(shell.window, nullptr);
    const void* systems[] = {shell.render, shell.input, shell.audio, shell.ui,
                                     shell.tweens, shell.animation, shell.physics};
    for (const void* s : systems)
        EXPECT_NE(s, nullptr);
}

TEST_F(Shell, MouseClickOverAButtonClicksItAndOffItDoesNot) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
    Send(Mouse(SDL_MOUSEBUTTONUP, 50, 50));
    EXPECT_EQ(clicks, 1);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 600, 500));
    Send(Mouse(SDL_MOUSEBUTTONUP, 600, 500));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Shell, TouchTapClicks) {
    shell.input->SetScreenSize(1280, 720);
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    down.tfinger.x = 60.f / 1280.f;
    down.tfinger.y = 40.f / 720.f;
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    Send(down);
    Send(up);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Shell, EnterPressesTheFocusedButton) {
    // The first key only shows where the focus is; the next one acts.
    Send(Key(SDL_KEYDOWN, SDLK_RETURN));
    Send(Key(SDL_KEYUP, SDLK_RETURN));
    Send(Key(SDL_KEYDOWN, SDLK_RETURN));
    Send(Key(SDL_KEYUP, SDLK_RETURN));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zivad::test
