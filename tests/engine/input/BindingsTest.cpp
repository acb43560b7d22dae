// Rebinding keys and pad buttons from settings.json, and what a broken file does.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/InputSystem.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

// Checks that key and pad bindings read from a JSON file take effect, and that bad content falls
// back to the defaults. The fixture writes the text to a file in a temporary folder, the input
// system loads it and returns a list of problems, and hand-made key events then show which keys
// press which buttons. Events become visible through the static Input reads after the engine has
// run a frame, so a check sends, runs a frame and then reads.
SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

class Rebinding : public ::testing::Test {
protected:
    TempDir dir{"zivad-input"};
    Engine engine{EngineConfig{}};
    // The engine owns the system and this is a plain pointer into it. It must stay declared after
    // engine, since its initializer uses that member.
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());

    std::filesystem::path Write(const std::string& text) {
        auto file = dir.path() / "settings.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed on. Each call overwrites the same settings.json.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // Whether pressing the key alone presses the button.
    bool Presses(SDL_Keycode key, std::string_view button) {
        // Reads while the key is down, then releases it and runs a second frame, so the next call
        // starts with that key up.
        input->HandleSdlEvent(Key(key, true));
        engine.RunFrame();
        bool held = Input::GetButton(button);
        input->HandleSdlEvent(Key(key, false));
        engine.RunFrame();
        return held;
    }
};

TEST_F(Rebinding, AGoodFileReplacesOnlyTheEntriesItNames) {
    auto problems = input->LoadBindingsFile(
        Write(R"({"volume": 3, "bindings": {"Shoot": ["Left Ctrl", "z"], "MoveLeft": ["H"]},
                  "gamepadBindings": {"Shoot": ["righttrigger"]}})"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(Presses(SDLK_LCTRL, "Shoot"));
    EXPECT_TRUE(Presses(SDLK_z, "Shoot")) << "names are not case sensitive";
    EXPECT_FALSE(Presses(SDLK_j, "Shoot")) << "the list replaces the old keys";
    EXPECT_TRUE(Presses(SDLK_k, "Jump")) << "untouched entries keep their defaults";

    // Sent by hand because the axis has to be read while H is still down. The release below is
    // taken in by the same frame as the trigger.
    input->HandleSdlEvent(Key(SDLK_h, true));
    engine.RunFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.f);
    input->HandleSdlEvent(Key(SDLK_h, false));

    SDL_Event trigger{};
    trigger.type = SDL_CONTROLLERAXISMOTION;
    trigger.caxis.which = 0;
    trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // About 0.92 of the trigger's travel (30000 of 32767). Shoot was released by the earlier
    // Presses calls, so this gives a fresh Down.
    trigger.caxis.value = 30000;
    input->HandleSdlEvent(trigger);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetButtonDown("Shoot"));
}

TEST_F(Rebinding, BadEntriesAreReportedAndKeepTheirDefaults) {
    struct Case {
        const char* entry;
        const char* mentioned;  // the report names the entry
    };
    const Case cases[] = {
        {R"("Shoot": ["Jx"])", "Shoot"},
        {R"("Shoot": "J")", "Shoot"},
        {R"("Shoot": [])", "Shoot"},
        {R"("Shoot": [7])", "Shoot"},
        {R"("Shoot": ["J", "NoSuchKey"])", "Shoot"},
        {R"("Shoot": [""])", "Shoot"},
        {R"("Shooot": ["P"])", "Shooot"},
        {R"("Shoot": {"key": "P"})", "Shoot"},
    };
    for (const Case& c : cases) {
        // Each entry is spliced in after a valid one, giving for example {"bindings": {"Jump":
        // ["P"], "Shoot": ["Jx"]}}. This shows that a bad entry costs neither the file nor its
        // neighbour.
        auto problems =
            input->LoadBindingsFile(Write(std::string(R"({"bindings": {"Jump": ["P"], )") + c.entry + "}}"));
        // Must stop the test on failure, because problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u) << c.entry;
        EXPECT_NE(problems[0].find(c.mentioned), std::string::npos) << problems[0];
        EXPECT_TRUE(Presses(SDLK_j, "Shoot")) << c.entry;
        EXPECT_TRUE(Presses(SDLK_p, "Jump")) << "the good entry beside it still applies: " << c.entry;
    }
}

TEST_F(Rebinding, ABrokenOrMissingFileLeavesTheDefaults) {
    // Start from changed bindings so a reset to the defaults is visible.
    input->LoadBindingsFile(Write(R"({"bindings": {"Shoot": ["P"]}})"));
    ASSERT_FALSE(Presses(SDLK_j, "Shoot"));

    struct Case {
        const char* name;
        // A function, so the file is written when its case runs. The cases share one path, and
        // writing them while the table is built would leave just the last text.
        std::function<std::filesystem::path()> file;
        // A missing file is the one case that reports nothing: having no settings is normal.
        bool reported;
    };
    const Case cases[] = {
        {"not JSON", [&] { return Write(R"({"bindings": {"Shoot": ["P"])"); }, true},
        {"empty", [&] { return Write(""); }, true},
        {"a list at the top", [&] { return Write("[1, 2]"); }, true},
        {"bindings not an object", [&] { return Write(R"({"bindings": ["P"]})"); }, true},
        {"a folder", [&] { return dir.path(); }, true},
        {"missing", [&] { return dir.path() / "nothing.json"; }, false},
    };
    for (const Case& c : cases) {
        // Moves Shoot to P again before each case. Otherwise the defaults restored by the previous
        // case would make this one pass without a reset.
        input->LoadBindingsFile(Write(R"({"bindings": {"Shoot": ["P"]}})"));
        auto problems = input->LoadBindingsFile(c.file());
        EXPECT_EQ(!problems.empty(), c.reported) << c.name;
        EXPECT_TRUE(Presses(SDLK_j, "Shoot")) << c.name;
        EXPECT_FALSE(Presses(SDLK_p, "Shoot")) << c.name;
    }
}

TEST_F(Rebinding, AKeyHeldWhileTheBindingsChangeFollowsTheNewBindings) {
    input->HandleSdlEvent(Key(SDLK_p, true));
    engine.RunFrame();
    EXPECT_FALSE(Input::GetButton("Shoot"));
    // No new key event follows. The Down in the next frame comes from P still being held, so held
    // keys are matched against the bindings in force at the frame, not those at the time of the
    // press.
    input->LoadBindingsFile(Write(R"({"bindings": {"Shoot": ["P"]}})"));
    engine.RunFrame();
    EXPECT_TRUE(Input::GetButtonDown("Shoot"));
    input->HandleSdlEvent(Key(SDLK_p, false));
    engine.RunFrame();
    EXPECT_TRUE(Input::GetButtonUp("Shoot"));
}

}  // namespace
}  // namespace zivad::test
