// Scripted input: a frame timeline and held values, as tests and the autoplay bot use them.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"

namespace zivad::test {
namespace {

// Drives buttons and axes from a script instead of a device and checks the result frame by frame.
// Steps are queued on Input::Script() relative to a cursor, and each RunFrame plays one frame of
// the timeline into the same state that real keys feed. Trace turns a button's state over several
// frames into a short string, so a whole timeline can be compared at once. Script state and key
// state last for the fixture's lifetime, so a second Trace goes on where the first one stopped.
class Scripted : public ::testing::Test {
protected:
    Engine engine{EngineConfig{}};
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());

    // One character per frame: D down, H held, U up, . nothing.
    std::string Trace(std::string_view button, int frames) {
        std::string out;
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame();
            char c = '.';
            // Down is tested first because the button also reads as held in its press frame, and H
            // would hide the edge.
            if (Input::GetButtonDown(button))
                c = 'D';
            else if (Input::GetButtonUp(button))
                c = 'U';
            else if (Input::GetButton(button))
                c = 'H';
            out += c;
        }
        return out;
    }
};

TEST_F(Scripted, TimelinesHoldAndWaitFrameByFrame) {
    struct Case {
        const char* name;
        std::function<void(ScriptedInput&)> script;
        const char* jump;
    };
    // Hold does not move the cursor; only Wait does. Hold 2, Wait 2, Hold 1 covers frames 0 and 1
    // and then frame 2, with no gap, so it reads as one press, DHHU. Hold 1, Wait 3, Hold 1 covers
    // frames 0 and 3 and gives DU.DU. with two separate presses.
    const Case cases[] = {
        {"hold three frames", [](ScriptedInput& s) { s.Hold("Jump", 3); }, "DHHU.."},
        {"press", [](ScriptedInput& s) { s.Press("Jump"); }, "DU...."},
        {"wait, then hold", [](ScriptedInput& s) { s.Wait(2).Hold("Jump", 2); }, "..DHU."},
        {"two holds back to back merge", [](ScriptedInput& s) { s.Hold("Jump", 2).Wait(2).Hold("Jump", 1); },
         "DHHU.."},
        {"a release between two holds", [](ScriptedInput& s) { s.Hold("Jump", 1).Wait(3).Hold("Jump", 1); },
         "DU.DU."},
        {"zero frames does nothing", [](ScriptedInput& s) { s.Hold("Jump", 0); }, "......"},
        {"unknown names are skipped", [](ScriptedInput& s) { s.Hold("Jumpp", 3).Hold("Jump", 1); }, "DU...."},
    };
    for (const Case& c : cases) {
        // Drops the steps and cursor of the previous case, so each timeline starts at the next
        // frame.
        Input::Script().Clear();
        c.script(Input::Script());
        EXPECT_EQ(Trace("Jump", 6), c.jump) << c.name;
        EXPECT_TRUE(Input::Script().Finished()) << c.name;
    }
}

TEST_F(Scripted, StepsRunInParallelAndAxesReturnToRest) {
    // Both axes and the button share one timeline. Horizontal covers frames 0 to 2, Shoot frames 0
    // and 1, and Vertical just frame 1, because of the Wait before it. Once a step ends, its axis
    // goes back to 0 by itself.
    Input::Script().SetAxis("Horizontal", 1.f, 3).Hold("Shoot", 2).Wait(1).SetAxis("Vertical", -0.5f, 1);
    std::vector<std::pair<float, float>> axes;
    std::string shoot;
    for (int i = 0; i < 4; ++i) {
        engine.RunFrame();
        axes.push_back({Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")});
        shoot += Input::GetButton("Shoot") ? 'H' : '.';
    }
    EXPECT_EQ(axes, (std::vector<std::pair<float, float>>{{1.f, 0.f}, {1.f, -0.5f}, {1.f, 0.f}, {0.f, 0.f}}));
    EXPECT_EQ(shoot, "HH..");
}

TEST_F(Scripted, StepsAddedMidRunStartAtTheNextFrame) {
    // The bot decides each frame; its cursor must not lie in the past.
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    // Ten frames have passed with an empty script. If the cursor still stood at the first frame,
    // this hold would already be over and nothing would be pressed.
    Input::Script().Hold("Grenade", 2);
    EXPECT_EQ(Trace("Grenade", 4), "DHU.");
    // The wait counts from the next frame, not from the end of the earlier hold, hence one idle
    // frame and then the press.
    Input::Script().Wait(1).Hold("Grenade", 1);
    EXPECT_EQ(Trace("Grenade", 4), ".DU.");
}

TEST_F(Scripted, HeldScriptedValuesStayUntilChangedAndMixWithRealKeys) {
    Input::SetScriptedButton("Skill", true);
    Input::SetScriptedAxis("Horizontal", -0.25f);
    EXPECT_EQ(Trace("Skill", 3), "DHH");
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_e;
    // The key goes down in the same frame in which the script lets go. The button changes source
    // without an edge, so the trace shows H and neither U nor D.
    input->HandleSdlEvent(e);
    Input::SetScriptedButton("Skill", false);
    EXPECT_EQ(Trace("Skill", 1), "H") << "the key still holds it";
    e.type = SDL_KEYUP;
    input->HandleSdlEvent(e);
    EXPECT_EQ(Trace("Skill", 2), "U.");
}

TEST_F(Scripted, ClearDropsWhatIsScheduledAndReleasesAtOnce) {
    Input::Script().Hold("Shoot", 100);
    EXPECT_EQ(Trace("Shoot", 2), "DH");
    Input::Script().Clear();
    // The cancelled hold ends with a normal Up in the next frame, so game code waiting for a
    // release still gets one.
    EXPECT_EQ(Trace("Shoot", 2), "U.");
    EXPECT_TRUE(Input::Script().Finished());
}

TEST_F(Scripted, BadAxisValuesAreRefused) {
    // Without a Wait between them both steps start in the same frame, so one RunFrame covers both.
    // NaN leaves its axis at 0, and 3 reads as 1.
    Input::Script().SetAxis("Vertical", std::nanf(""), 2).SetAxis("Horizontal", 3.f, 1);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    EXPECT_FALSE(input->problems().empty());
}

}  // namespace
}  // namespace zivad::test
