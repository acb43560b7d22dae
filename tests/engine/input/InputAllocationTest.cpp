// Reading and feeding input in a warm frame allocates nothing.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "support/AllocationCounter.h"

namespace zivad::test {
namespace {

// Guards the rule that input handling stays off the heap once its buffers have grown. Each frame
// toggles a key, a pad button, a stick, a finger and the virtual controls, runs the engine, then
// reads the buttons, axes and pointers back. The allocation count is taken halfway through and
// compared at the end.
TEST(InputAllocations, AWarmFrameOfEventsAndReadsAllocatesNothing) {
    Engine engine{EngineConfig{}};
    auto* input = engine.AddSystem(std::make_unique<InputSystem>());
    input->SetScreenSize(640, 480);

    SDL_Event key{}, pad{}, stick{}, finger{};
    key.key.keysym.sym = SDLK_j;
    pad.cbutton.which = 0;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    finger.tfinger.fingerId = 5;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;

    uint64_t before = 0;
    float sink = 0.f;
    for (int frame = 0; frame < 200; ++frame) {
        // The first 100 frames may allocate while containers reach their working size. Frames 100
        // to 199 are measured.
        if (frame == 100) before = AllocationCount();
        bool press = frame % 2 == 0;
        key.type = press ? SDL_KEYDOWN : SDL_KEYUP;
        pad.type = press ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        stick.caxis.value = static_cast<Sint16>(press ? 30000 : -30000);
        finger.type = press ? SDL_FINGERDOWN : SDL_FINGERUP;
        for (const SDL_Event* e : {&key, &pad, &stick, &finger}) input->HandleSdlEvent(*e);
        Input::SetVirtualButton("Grenade", press);
        Input::SetVirtualAxis("Vertical", press ? 0.5f : 0.f);
        // A three-frame hold every ten frames lets the script run out and be refilled ten times
        // within the measured half.
        if (frame % 10 == 0) Input::Script().Hold("Skill", 3);
        engine.RunFrame();
        for (std::string_view b : BUTTON_NAMES)
            sink += Input::GetButton(b) + Input::GetButtonDown(b) + Input::GetButtonUp(b);
        sink += Input::GetAxis("Horizontal") + Input::GetAxis("Vertical");
        for (const Pointer& p : Input::Pointers()) sink += p.position.x;
    }
    EXPECT_EQ(AllocationCount() - before, 0u);
    // Uses the sum so the reads are not dropped as unused, and shows that they returned something
    // other than neutral values.
    EXPECT_NE(sink, 0.f);
}

}  // namespace
}  // namespace zivad::test
