/*
 * Builds the default key and gamepad tables and lays a JSON settings document over them.
 * LoadBindingsFile starts from Defaults, parses the file and hands the root to Apply, which checks
 * one entry at a time with ReadList and a key or gamepad name parser. An entry is replaced whole
 * or left alone, so one bad name cannot leave a half-filled list. Problems are collected as text
 * instead of thrown, and the caller gets usable bindings in every case.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zivad {

namespace {

// The flag tells which table the returned index belongs to: "Left" is a button and gives 12 with
// the flag false, "MoveLeft" is an axis half and gives 0 with it true. Read the flag before using
// the index.
int ButtonOrAxisHalf(std::string_view name, bool& isAxisHalf) {
    isAxisHalf = false;
    if (int b = Input::ButtonIndex(name); b >= 0) return b;
    for (int i = 0; i < AXIS_HALF_COUNT; ++i)
        if (AXIS_HALF_NAMES[i] == name) {
            isAxisHalf = true;
            return i;
        }
    return -1;
}

std::vector<SDL_Keycode> Keys(std::initializer_list<SDL_Keycode> keys) {
    return keys;
}

std::vector<PadInput> Buttons(std::initializer_list<SDL_GameControllerButton> buttons) {
    std::vector<PadInput> out;
    for (auto b : buttons) out.push_back({PadInput::BUTTON, b});
    return out;
}

// Reads a list of names with the given parser; false (and why) if the value
// is not a non-empty array of known names.
template <typename T, typename Parse>
bool ReadList(const Json& value, Parse parse, std::vector<T>& out, std::string& why) {
    if (!value.is_array()) {
        why = "expected a list of names";
        return false;
    }
    if (value.empty()) {
        // A button with nothing bound could never be pressed again from the keyboard.
        why = "an empty list would leave it unbound";
        return false;
    }
    // Names are gathered in a local list and moved to out after the last one parses, so a failure
    // halfway leaves the existing binding untouched.
    std::vector<T> parsed;
    for (const Json& item : value) {
        if (!item.is_string()) {
            why = "every entry must be a name in quotes";
            return false;
        }
        std::string name = item.get<std::string>();
        T code{};
        if (!parse(name, code)) {
            why = "unknown name '" + name + "'";
            return false;
        }
        // Repeats are dropped by code, not by spelling: "J" and "j" both parse to SDLK_j and give
        // one entry.
        if (std::find(parsed.begin(), parsed.end(), code) == parsed.end()) parsed.push_back(code);
    }
    out = std::move(parsed);
    return true;
}

bool ParseKey(const std::string& name, SDL_Keycode& code) {
    if (name.empty()) return false;
    code = SDL_GetKeyFromName(name.c_str());
    return code != SDLK_UNKNOWN;
}

bool ParsePadInput(const std::string& name, PadInput& input) {
    // SDL treats triggers as axes, so its button lookup doesn't know these two names and they must
    // be handled first. The stored code is then an axis number, and kind says how to read it.
    if (name == "lefttrigger" || name == "righttrigger") {
        input = {PadInput::TRIGGER,
                 name == "lefttrigger" ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
        return true;
    }
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
    input = {PadInput::BUTTON, b};
    return true;
}

}  // namespace

// A key may serve several entries, since each button is tested against its own list: Escape drives
// both Pause and Cancel, and the arrows drive the menu buttons as well as the axes.
InputBindings InputBindings::Defaults() {
    InputBindings b;
    auto key = [&](std::string_view button, std::vector<SDL_Keycode> keys) {
        // The name must be in BUTTON_NAMES; a misspelt one would give -1 and index outside the
        // array.
        b.keys[Input::ButtonIndex(button)] = std::move(keys);
    };
    key("Shoot", Keys({SDLK_j}));
    key("Jump", Keys({SDLK_k}));
    key("Grenade", Keys({SDLK_l}));
    key("SwitchGun", Keys({SDLK_q}));
    key("Skill", Keys({SDLK_e}));
    key("AutoFire", Keys({SDLK_f}));
    key("BoosterHp", Keys({SDLK_h}));
    key("Pause", Keys({SDLK_ESCAPE}));
    key("Submit", Keys({SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}));
    key("Cancel", Keys({SDLK_ESCAPE, SDLK_BACKSPACE}));
    key("Up", Keys({SDLK_UP, SDLK_w}));
    key("Down", Keys({SDLK_DOWN, SDLK_s}));
    key("Left", Keys({SDLK_LEFT, SDLK_a}));
    key("Right", Keys({SDLK_RIGHT, SDLK_d}));
    // The slot order matters: InputSystem::KeyboardAxis finds the negative half of axis n at 2n
    // and the positive half at 2n + 1.
    b.axisKeys[static_cast<int>(AxisHalf::HORIZONTAL_NEGATIVE)] = Keys({SDLK_LEFT, SDLK_a});
    b.axisKeys[static_cast<int>(AxisHalf::HORIZONTAL_POSITIVE)] = Keys({SDLK_RIGHT, SDLK_d});
    b.axisKeys[static_cast<int>(AxisHalf::VERTICAL_NEGATIVE)] = Keys({SDLK_DOWN, SDLK_s});
    b.axisKeys[static_cast<int>(AxisHalf::VERTICAL_POSITIVE)] = Keys({SDLK_UP, SDLK_w});

    auto pad = [&](std::string_view button, std::vector<PadInput> inputs) {
        b.pad[Input::ButtonIndex(button)] = std::move(inputs);
    };
    pad("Jump", Buttons({SDL_CONTROLLER_BUTTON_A}));
    pad("Shoot", Buttons({SDL_CONTROLLER_BUTTON_X}));
    pad("Grenade", Buttons({SDL_CONTROLLER_BUTTON_B}));
    pad("SwitchGun", Buttons({SDL_CONTROLLER_BUTTON_Y}));
    pad("Skill", Buttons({SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}));
    pad("AutoFire", Buttons({SDL_CONTROLLER_BUTTON_LEFTSHOULDER}));
    pad("BoosterHp", Buttons({SDL_CONTROLLER_BUTTON_LEFTSTICK}));
    pad("Pause", Buttons({SDL_CONTROLLER_BUTTON_START}));
    pad("Submit", Buttons({SDL_CONTROLLER_BUTTON_A}));
    pad("Cancel", Buttons({SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}));
    pad("Up", Buttons({SDL_CONTROLLER_BUTTON_DPAD_UP}));
    pad("Down", Buttons({SDL_CONTROLLER_BUTTON_DPAD_DOWN}));
    pad("Left", Buttons({SDL_CONTROLLER_BUTTON_DPAD_LEFT}));
    pad("Right", Buttons({SDL_CONTROLLER_BUTTON_DPAD_RIGHT}));
    return b;
}

std::vector<std::string> InputBindings::Apply(const Json& settings) {
    std::vector<std::string> problems;
    if (!settings.is_object()) {
        problems.push_back("settings: expected an object at the top");
        return problems;
    }
    auto section = [&](const char* sectionName, bool keyboard) {
        auto it = settings.find(sectionName);
        // A section left out of the document is no problem; its bindings stay as they are.
        if (it == settings.end()) return;
        if (!it->is_object()) {
            problems.push_back(std::string("settings: \"") + sectionName +
                               "\" must be an object of name: [keys]");
            return;
        }
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            const std::string& name = entry.key();
            bool isAxisHalf = false;
            int index = ButtonOrAxisHalf(name, isAxisHalf);
            std::string where = std::string(sectionName) + "." + name;
            if (index < 0) {
                problems.push_back("settings: " + where + ": no such button or axis; ignored");
                continue;
            }
            // An axis-half index must not reach the pad table, which is indexed by button:
            // "MoveLeft" is 0 here and would overwrite the list for Shoot.
            if (isAxisHalf && !keyboard) {
                problems.push_back("settings: " + where + ": the stick and d-pad drive the axes; ignored");
                continue;
            }
            std::string why;
            // The new list replaces the old one instead of adding to it, so "Shoot": ["Space"]
            // also unbinds the default J.
            bool ok = keyboard ? ReadList(*entry, ParseKey, isAxisHalf ? axisKeys[index] : keys[index], why)
                               : ReadList(*entry, ParsePadInput, pad[index], why);
            if (!ok) problems.push_back("settings: " + where + ": " + why + "; the default stays");
        }
    };
    section("bindings", true);
    section("gamepadBindings", false);
    return problems;
}

LoadedBindings LoadBindingsFile(const std::filesystem::path& file) {
    LoadedBindings out{InputBindings::Defaults(), {}};
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return out;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // The regular-file test matters because opening a directory as a stream can succeed on some
    // platforms.
    if (in && std::filesystem::is_regular_file(file, ec)) text << in.rdbuf();
    if (!in || in.bad() || !std::filesystem::is_regular_file(file, ec)) {
        out.problems.push_back("settings " + file.string() + ": cannot be read; default bindings in use");
        return out;
    }
    // With exceptions off, a syntax error comes back as a discarded value, which the next test
    // turns into a problem message.
    Json root = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        out.problems.push_back("settings " + file.string() + ": not valid JSON; default bindings in use");
        return out;
    }
    // Valid entries have already taken effect by the time the problems of the others are copied
    // out here.
    for (std::string& p : out.bindings.Apply(root)) out.problems.push_back(file.string() + ": " + p);
    return out;
}

}  // namespace zivad
