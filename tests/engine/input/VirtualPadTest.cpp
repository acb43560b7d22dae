// A real SDL game controller, plugged in and out: SDL's virtual joystick
// driver stands in for the hardware (no window needed). Skipped where SDL
// cannot make one.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"

namespace zivad::test {
namespace {

// Runs the input system against a joystick that SDL itself simulates, to cover opening, closing
// and counting pads. The test holds its own joystick handle to set buttons and axes; SDL turns
// those changes into controller events, Pump passes them to the input system, and a frame makes
// them readable. The fixture covers a pad that appears after the system exists, the separate test
// at the end one that was there before it.
class VirtualPad : public ::testing::Test {
protected:
    Engine engine{EngineConfig{}};
    InputSystem* input = nullptr;
    int device = -1;
    SDL_Joystick* stick = nullptr;

    void SetUp() override {
        InputOptions options;
        options.gamepads = InputOptions::Gamepads::ON;
        // Assigned before the first possible skip, because TearDown also runs after a skipped
        // SetUp and its Pump uses this pointer.
        input = engine.AddSystem(std::make_unique<InputSystem>(options));
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no controller subsystem";
        // As many axes and buttons as SDL's controller enums have, so their values can be used
        // directly as joystick indices. The last argument means no hats.
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
        stick = SDL_JoystickOpen(device);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (stick) SDL_JoystickClose(stick);
        // A test that pulls the pad out itself sets stick to null, which keeps the device from
        // being detached a second time here.
        if (device >= 0 && stick) SDL_JoystickDetachVirtual(device);
        // Empties SDL's process-wide event queue, so the removal does not reach the next test.
        Pump();
    }
    // What the window's event pump does each frame.
    void Pump() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input->HandleSdlEvent(e);
    }
    void Frame() {
        Pump();
        engine.RunFrame();
    }
};

TEST_F(VirtualPad, PluggedInItPressesButtonsAndPullingItOutReleasesThem) {
    // This frame delivers the device-added event, on which the input system opens the pad.
    Frame();
    EXPECT_EQ(input->gamepadCount(), 1);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
    // The far end of the signed range, one step beyond -32767. The axis is still expected to read
    // -1 and not slightly more.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Shoot"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.f);

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    stick = nullptr;
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Shoot"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(input->gamepadCount(), 0);
}

TEST(VirtualPadAtStart, APadPluggedInBeforeTheGameStartsIsOpenedOnce) {
    // Started by the test itself, so the pad can exist before any engine does. SDL counts these
    // calls, so each path that got past this line ends with a matching quit.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    }
    {
        // The inner scope destroys the engine and its input system before the device is detached
        // and the subsystem released.
        Engine engine{EngineConfig{}};
        InputOptions options;
        options.gamepads = InputOptions::Gamepads::ON;
        auto* input = engine.AddSystem(std::make_unique<InputSystem>(options));
        // Checked before any event is pumped, so the pad must have been found while the system was
        // being added.
        EXPECT_EQ(input->gamepadCount(), 1);
        SDL_Joystick* stick = SDL_JoystickOpen(device);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input->HandleSdlEvent(e);  // its ADDED event comes too
        engine.RunFrame();
        // The queued added event names a pad that is already open, so the count must stay at 1.
        EXPECT_EQ(input->gamepadCount(), 1);
        EXPECT_TRUE(Input::GetButtonDown("Pause"));
        SDL_JoystickClose(stick);
    }
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace zivad::test
