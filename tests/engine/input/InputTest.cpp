// Input: per-frame edges, several sources on one button, axes, pointers and
// hot-plugged pads, all fed with hand-made SDL events (no window needed).
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"

namespace zivad::test {
namespace {

// Pins down how raw SDL events turn into the per-frame state that game code reads. Small builders
// make the events, HandleSdlEvent takes them in, and the next RunFrame publishes buttons, axes and
// pointers through the static Input functions. The order send, run a frame, read therefore matters
// throughout. Tests on the shared fixture use one engine per test, while the two table tests for
// edges and axes build a fresh one per case so that no held state leaks between rows.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// Takes an int so callers can pass scaled values such as int(full * 0.6f). The value must lie
// within -32768 to 32767, or the narrowing cast changes it.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

SDL_Event PadRemoved(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

// The which argument tells a real mouse (0 here) from mouse events that SDL makes out of touches,
// which carry SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Positions are fractions of the window from 0 to 1, as SDL reports touches, not pixels. The
// touchId of 1 stands for an ordinary touch device; a test that needs a mirrored event overwrites
// it.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// For a size change, a and b are the new width and height. Focus events leave them at zero.
SDL_Event Window(SDL_WindowEventID what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

// The three reads of one button in one frame, compared as a unit so that a failure shows the whole
// state. A tap's first frame is {true, true, false} and the frame after it {false, false, true}.
struct Edges {
    bool down, held, up;
    bool operator==(const Edges&) const = default;
};
// GoogleTest finds this operator when it prints a failed comparison; without it the values would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
    return os << "{down " << e.down << ", held " << e.held << ", up " << e.up << "}";
}
Edges Read(std::string_view button) {
    return {Input::GetButtonDown(button), Input::GetButton(button), Input::GetButtonUp(button)};
}

// One engine with one input system, built anew for each test. The engine owns the system, and
// input must stay declared after engine because its initializer uses it.
class InputFixture : public ::testing::Test {
protected:
    Engine engine{EngineConfig{}};
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());

    void Send(const SDL_Event& e) { input->HandleSdlEvent(e); }
    void Frame() { engine.RunFrame(); }
};

// ------------------------------------------------------------------ edges

TEST(InputEdges, EachPressGivesOneDownAndOneUpInTheirOwnFrames) {
    // Events sent before each frame, and what "Jump" reads in that frame.
    struct Step {
        // May be empty, which means a frame in which nothing arrives and the earlier state carries
        // on.
        std::vector<SDL_Event> events;
        Edges expect;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The repeat event is what SDL sends while a key stays down. It is a key-down with the repeat
    // flag set and must not count as a new press.
    const SDL_Event press = Key(SDLK_k, true), release = Key(SDLK_k, false), repeat = Key(SDLK_k, true, true);
    // A frame shows at most one edge per button, and extra edges wait for the next frame. With
    // Jump held, release, press, release in one batch reads as Up in that frame, Down and held in
    // the next, and Up in the one after, so the quick tap is not lost.
    const Case cases[] = {
        {"press, hold, release",
         {{{press}, {true, true, false}},
          {{}, {false, true, false}},
          {{repeat, repeat}, {false, true, false}},
          {{release}, {false, false, true}},
          {{}, {false, false, false}}}},
        {"a tap inside one frame holds for that frame",
         {{{press, release}, {true, true, false}}, {{}, {false, false, true}}, {{}, {false, false, false}}}},
        {"release and a new tap inside one frame: the release, then the tap",
         {{{press}, {true, true, false}},
          {{release, press, release}, {false, false, true}},
          {{}, {true, true, false}},
          {{}, {false, false, true}}}},
        {"a release with no press is nothing", {{{release}, {false, false, false}}}},
    };
    for (const Case& c : cases) {
        // A new engine and system for each case, destroyed at the end of the iteration, so that no
        // key or waiting edge carries over.
        Engine fresh{EngineConfig{}};
        auto* system = fresh.AddSystem(std::make_unique<InputSystem>());
        int frame = 0;
        for (const Step& s : c.steps) {
            for (const SDL_Event& e : s.events) system->HandleSdlEvent(e);
            fresh.RunFrame();
            EXPECT_EQ(Read("Jump"), s.expect) << c.name << ", frame " << frame;
            ++frame;
        }
    }
}

TEST_F(InputFixture, EdgesStayPutForTheWholeFrame) {
    // Readers late in the frame see the same Down as the first one.
    Send(Key(SDLK_j, true));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Shoot"));
    Send(Key(SDLK_j, false));  // arrives mid-frame: counts from the next poll
    EXPECT_TRUE(Input::GetButtonDown("Shoot"));
    EXPECT_TRUE(Input::GetButton("Shoot"));
    Frame();
    // The frame boundary is what takes in the release: Down and held drop together, and Up
    // appears.
    EXPECT_EQ(Read("Shoot"), (Edges{false, false, true}));
}

// A button is held while at least one source holds it. Here a key, a pad and the virtual button
// overlap, so Down comes once with the first source and Up once with the last, with no edges in
// between.
TEST_F(InputFixture, AButtonHeldFromSeveralSourcesLetsGoWhenTheLastOneDoes) {
    Send(Key(SDLK_j, true));
    Frame();
    EXPECT_EQ(Read("Shoot"), (Edges{true, true, false}));
    // Pad events are accepted under an id that had no device-added event before, so pads can be
    // simulated without hardware.
    Send(PadButton(3, SDL_CONTROLLER_BUTTON_X, true));
    Input::SetVirtualButton("Shoot", true);
    Frame();
    EXPECT_EQ(Read("Shoot"), (Edges{false, true, false})) << "a second source is no second press";
    Send(Key(SDLK_j, false));
    Send(PadButton(3, SDL_CONTROLLER_BUTTON_X, false));
    Frame();
    EXPECT_EQ(Read("Shoot"), (Edges{false, true, false})) << "the HUD button still holds it";
    Input::SetVirtualButton("Shoot", false);
    Frame();
    EXPECT_EQ(Read("Shoot"), (Edges{false, false, true}));
}

TEST_F(InputFixture, OneKeyCanPressSeveralButtonsAndEveryDefaultKeyWorks) {
    struct Case {
        SDL_Keycode key;
        std::vector<std::string_view> buttons;
    };
    const Case cases[] = {
        {SDLK_j, {"Shoot"}},       {SDLK_k, {"Jump"}},       {SDLK_l, {"Grenade"}},
        {SDLK_q, {"SwitchGun"}},   {SDLK_e, {"Skill"}},      {SDLK_ESCAPE, {"Pause", "Cancel"}},
        {SDLK_RETURN, {"Submit"}}, {SDLK_SPACE, {"Submit"}}, {SDLK_BACKSPACE, {"Cancel"}},
        {SDLK_UP, {"Up"}},         {SDLK_s, {"Down"}},       {SDLK_a, {"Left"}},
        {SDLK_RIGHT, {"Right"}},
    };
    for (const Case& c : cases) {
        Send(Key(c.key, true));
        Frame();
        // Walks all button names, not just the expected ones, so a key that also pressed an
        // unrelated button would fail too.
        for (std::string_view name : BUTTON_NAMES) {
            bool expected = std::find(c.buttons.begin(), c.buttons.end(), name) != c.buttons.end();
            EXPECT_EQ(Input::GetButtonDown(name), expected) << SDL_GetKeyName(c.key) << " -> " << name;
        }
        // The release needs a frame of its own. Return and Space both press Submit, and if Return
        // were still down, Space would be a second source on a held button and give no Down.
        Send(Key(c.key, false));
        Frame();
    }
}

TEST_F(InputFixture, GamepadDefaultsAndHotPlug) {
    struct Case {
        SDL_GameControllerButton button;
        std::vector<std::string_view> buttons;
    };
    // One pad button may drive a game action and a menu action together: A gives Jump and Submit,
    // B gives Grenade and Cancel.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, {"Jump", "Submit"}},    {SDL_CONTROLLER_BUTTON_X, {"Shoot"}},
        {SDL_CONTROLLER_BUTTON_B, {"Grenade", "Cancel"}}, {SDL_CONTROLLER_BUTTON_Y, {"SwitchGun"}},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {"Skill"}}, {SDL_CONTROLLER_BUTTON_START, {"Pause"}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {"Up"}},
    };
    for (const Case& c : cases) {
        Send(PadButton(7, c.button, true));
        Frame();
        for (std::string_view name : BUTTON_NAMES) {
            bool expected = std::find(c.buttons.begin(), c.buttons.end(), name) != c.buttons.end();
            EXPECT_EQ(Input::GetButton(name), expected) << "pad button " << c.button << " -> " << name;
        }
        // Lets go before the next case, or the buttons of this one would still read as held there.
        Send(PadButton(7, c.button, false));
        Frame();
    }

    // Unplugging a pad lets go of what it held.
    Send(PadButton(7, SDL_CONTROLLER_BUTTON_X, true));
    Send(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Frame();
    EXPECT_TRUE(Input::GetButton("Shoot"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    // No button-up or stick-centre event is sent. The removal alone must produce the Up edge and
    // bring the axis back to 0, or a pulled pad would leave the player running and shooting.
    Send(PadRemoved(7));
    Frame();
    EXPECT_EQ(Read("Shoot"), (Edges{false, false, true}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(input->gamepadCount(), 0);
}

TEST_F(InputFixture, LosingFocusReleasesKeysAndPads) {
    Send(Key(SDLK_j, true));
    Send(Key(SDLK_d, true));
    Send(PadButton(1, SDL_CONTROLLER_BUTTON_A, true));
    Frame();
    // The loss of focus itself releases what is held: no key-up or pad-up event has been sent at
    // this point, yet both buttons show a normal Up edge.
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Shoot"));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    Send(Key(SDLK_j, false));  // the late release of a key already let go is harmless
    Frame();
    // The release was already reported in the focus frame, so the late key-up must not give a
    // second Up.
    EXPECT_EQ(Read("Shoot"), (Edges{false, false, false}));
}

// ------------------------------------------------------------------ axes

TEST(InputAxes, AxesFromKeysSticksDpadAndTheHudJoystick) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        // Fed through SetVirtualAxis rather than as an event. Zero stands for an untouched HUD
        // joystick.
        float virtualHorizontal;
        float horizontal, vertical;
    };
    const int full = 32767;
    // Sources are compared by size, not added up: a stick at 0.5 against a HUD value of -0.9 gives
    // -0.9. Opposite keys cancel, and two left keys count once, so Left, A and D together give 0
    // and not -1. A tenth of full travel lies inside the 0.2 dead zone and reads 0.
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0},
        {"left arrow", {Key(SDLK_LEFT, true)}, 0, -1, 0},
        {"D and W", {Key(SDLK_d, true), Key(SDLK_w, true)}, 0, 1, 1},
        {"left and right cancel", {Key(SDLK_LEFT, true), Key(SDLK_d, true), Key(SDLK_a, true)}, 0, 0, 0},
        {"S is down", {Key(SDLK_s, true)}, 0, 0, -1},
        {"stick inside the dead zone", {PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, full / 10)}, 0, 0, 0},
        {"stick full right", {PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, full)}, 0, 1, 0},
        {"stick full left", {PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -32768)}, 0, -1, 0},
        // 0.6 of travel with a 0.2 dead zone reads (0.6 - 0.2) / 0.8.
        {"stick part way", {PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, int(full * 0.6f))}, 0, 0.5f, 0},
        {"stick pushed up (SDL y is negative)", {PadAxis(2, SDL_CONTROLLER_AXIS_LEFTY, -full)}, 0, 0, 1},
        {"d-pad",
         {PadButton(2, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
          PadButton(2, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)},
         0,
         -1,
         -1},
        {"HUD joystick", {}, 0.3f, 0.3f, 0},
        {"the strongest source wins",
         {PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, int(full * 0.6f))},
         -0.9f,
         -0.9f,
         0},
        {"a key beats a weak stick",
         {PadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, int(full * 0.6f)), Key(SDLK_a, true)},
         0,
         -1,
         0},
    };
    for (const Case& c : cases) {
        Engine fresh{EngineConfig{}};
        auto* system = fresh.AddSystem(std::make_unique<InputSystem>());
        for (const SDL_Event& e : c.events) system->HandleSdlEvent(e);
        // Has to come after AddSystem, since writes made while there is no input system are
        // dropped.
        Input::SetVirtualAxis("Horizontal", c.virtualHorizontal);
        fresh.RunFrame();
        // A tolerance is needed because int(full * 0.6f) cuts off the fraction, so the result is a
        // hair away from 0.5.
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-3) << c.name;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-3) << c.name;
    }
}

// The stick acts as a button with separate press and release points. Full travel presses Down,
// 0.55 still holds it and 0.3 lets go, so the release point lies between 0.3 and 0.55. With a
// single threshold, a stick trembling around it would send a stream of presses through a menu.
TEST_F(InputFixture, TheStickAlsoStepsThroughMenusWithoutFlicker) {
    const int full = 32767;
    Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, full));  // pushed down
    Frame();
    EXPECT_EQ(Read("Down"), (Edges{true, true, false}));
    // Eases back, but stays past the release point.
    Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, int(full * 0.55f)));
    Frame();
    EXPECT_EQ(Read("Down"), (Edges{false, true, false}));
    Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, int(full * 0.3f)));
    Frame();
    EXPECT_EQ(Read("Down"), (Edges{false, false, true}));
}

TEST_F(InputFixture, VirtualAxisValuesAreClampedAndNotANumberReadsZero) {
    Input::SetVirtualAxis("Vertical", 7.f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    // NaN compares false with everything, so a plain range clamp may let it through. It also
    // replaces the earlier 7, so a reading of 0 shows that the old value did not linger.
    Input::SetVirtualAxis("Vertical", std::nanf(""));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(InputFixture, UnknownNamesReadNeutralAndAreReportedOnce) {
    Frame();
    EXPECT_FALSE(Input::GetButton("Shot"));
    EXPECT_FALSE(Input::GetButtonDown("Shot"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0.f);
    // The third use of the wrong name, after two reads. Reads and writes share the once-per-name
    // report, which keeps a misspelling in per-frame code from filling the list.
    Input::SetVirtualButton("Shot", true);
    int mentions = 0;
    // Each comparison adds 0 or 1. The quotes in the pattern match the name exactly as the report
    // prints it.
    for (const std::string& p : input->problems()) mentions += p.find("'Shot'") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST(InputWithoutSystem, ReadsAreNeutralAndWritesAreDropped) {
    // Needs the engines of earlier tests to be gone, because the static Input functions reach
    // whichever system is registered.
    ASSERT_FALSE(Input::HasSystem());
    Input::SetVirtualButton("Jump", true);
    // Script() must return something usable even with no system, so that callers can chain steps
    // without checking first.
    Input::Script().Hold("Jump", 3);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_TRUE(Input::Pointers().empty());
}

// ------------------------------------------------------------------ pointers

TEST_F(InputFixture, MousePointerFollowsTheLeftButton) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 40;
    move.motion.y = 50;
    Send(move);
    Frame();
    // Stops the test if the mouse is not listed, since the next lines dereference the result.
    ASSERT_NE(Input::GetPointer(MOUSE_POINTER_ID), nullptr);
    EXPECT_EQ(Input::GetPointer(MOUSE_POINTER_ID)->position, (Vec2{40, 50}));
    EXPECT_FALSE(Input::GetPointer(MOUSE_POINTER_ID)->held);

    Send(MouseButton(true, 41, 51));
    // Same rule as for buttons: the press frame shows down and held, and the release waits for the
    // frame after. The press position stays at (41, 51), where the button went down, while the
    // pointer ends at (60, 70).
    Send(MouseButton(false, 60, 70));  // a click inside one frame
    Frame();
    const Pointer* m = Input::GetPointer(MOUSE_POINTER_ID);
    EXPECT_TRUE(m->down && m->held && !m->up);
    EXPECT_EQ(m->pressPosition, (Vec2{41, 51}));
    Frame();
    // Looked up again after the frame instead of trusting a pointer obtained before it.
    m = Input::GetPointer(MOUSE_POINTER_ID);
    EXPECT_TRUE(!m->down && !m->held && m->up);
    EXPECT_EQ(m->position, (Vec2{60, 70}));
    Frame();
    // The mouse stays listed with no button down, unlike a touch, which disappears after it lifts.
    EXPECT_FALSE(Input::GetPointer(MOUSE_POINTER_ID)->up);
}

TEST_F(InputFixture, TouchesAreSeparatePointersInWindowPixels) {
    // Sets the scale for touch fractions: 0.25 of 800 and 0.5 of 600 put the first finger at (200,
    // 300).
    input->SetScreenSize(800, 600);
    Send(Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f));
    Frame();
    ASSERT_EQ(Input::Pointers().size(), 2u);
    EXPECT_EQ(Input::GetPointer(11)->position, (Vec2{200, 300}));
    EXPECT_TRUE(Input::GetPointer(12)->down);
    EXPECT_FALSE(Input::GetPointer(12)->isMouse);

    Send(Finger(SDL_FINGERMOTION, 12, 0.5f, 0.25f));
    Send(Finger(SDL_FINGERUP, 11, 0.3f, 0.5f));
    // Sent after the motion but before the frame. Finger 12 still reads (400, 150), which is 0.5
    // of 800 and 0.25 of 600, so fractions are turned into pixels when the event arrives, not when
    // the frame runs.
    Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 1000));
    Frame();
    EXPECT_TRUE(Input::GetPointer(11)->up) << "a lifted touch is listed in the frame it lifts";
    EXPECT_EQ(Input::GetPointer(12)->position, (Vec2{400, 150}));
    Frame();
    EXPECT_EQ(Input::GetPointer(11), nullptr) << "and gone after it";
    Send(Finger(SDL_FINGERMOTION, 12, 0.5f, 0.5f));
    Frame();
    // The same conversion with the new size: 0.5 of 1000 on both axes.
    EXPECT_EQ(Input::GetPointer(12)->position, (Vec2{500, 500})) << "the new window size applies";
}

TEST_F(InputFixture, EventsSdlCopiesFromOtherDevicesAreIgnored) {
    // SDL mirrors touches as mouse events (and the other way round); counting
    // both would click twice.
    input->SetScreenSize(100, 100);
    Send(MouseButton(true, 5, 5, SDL_TOUCH_MOUSEID));
    SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // Marks the touch as one SDL made from a mouse. With the builder's own touchId it would count
    // as a real finger and appear in the list.
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    Send(fromMouse);
    Frame();
    EXPECT_TRUE(Input::Pointers().empty());
}

}  // namespace
}  // namespace zivad::test
