// A gamepad as SDL itself reports one: a virtual device plugged in, pressed
// and pulled out through SDL's joystick layer, so the opening, the controller
// mapping and the events are SDL's own and not hand-made.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace zivad::test {
namespace {

class GamepadDevice : public ::testing::Test {
protected:
    void SetUp() override {
        InputOptions options;
        options.gamepads = InputOptions::Gamepads::ON;
        input = engine.AddSystem(std::make_unique<InputSystem>(options));
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no controller subsystem: " << SDL_GetError();
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
    }

    // What the window's poll does each frame, then the frame itself.
    void Frame() {
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event)) input->HandleSdlEvent(event);
        engine.RunFrame();
    }
    void PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(device);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
    }
    void Press(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0);
    }

    Engine engine{EngineConfig{}};
    InputSystem* input = nullptr;
    int device = -1;
    SDL_Joystick* pad = nullptr;
};

TEST_F(GamepadDevice, APadPluggedInWhilePlayingDrivesTheGameAndLetsGoWhenPulled) {
    Frame();
    const int before = input->gamepadCount();
    PlugIn();
    if (HasFatalFailure()) return;
    Frame();
    ASSERT_EQ(input->gamepadCount(), before + 1) << "the pad was not opened as a game controller";

    Press(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Press(SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));

    // Held fire and the stick pushed right, as a player runs and shoots.
    Press(SDL_CONTROLLER_BUTTON_X, true);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frame();
    Frame();
    EXPECT_TRUE(Input::GetButton("Shoot"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);

    // Pulled out mid-run: nothing stays held.
    SDL_JoystickClose(pad);
    pad = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Frame();
    EXPECT_EQ(input->gamepadCount(), before);
    EXPECT_FALSE(Input::GetButton("Shoot"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

}  // namespace
}  // namespace zivad::test
