#pragma once
// Which keys and gamepad buttons press which named button, and which keys
// push the axes. The defaults are built in; a settings file may replace the
// list of any entry:
//
//   {"bindings": {"Shoot": ["J", "Left Ctrl"], "MoveLeft": ["A", "Left"]},
//    "gamepadBindings": {"Shoot": ["x", "righttrigger"]}}
//
// Keyboard names are SDL key names ("J", "Space", "Return", "Left Shift"),
// gamepad names SDL's button names ("a", "start", "leftshoulder") plus
// "lefttrigger" and "righttrigger". Entries are the button names, and for the
// axes "MoveLeft", "MoveRight", "MoveDown", "MoveUp".
#include <SDL2/SDL.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/resources/Resources.h"

namespace zivad {

// Keyboard axis halves, in the order of the names below.
enum class AxisHalf { HORIZONTAL_NEGATIVE, HORIZONTAL_POSITIVE, VERTICAL_NEGATIVE, VERTICAL_POSITIVE };
inline constexpr std::string_view AXIS_HALF_NAMES[] = {"MoveLeft", "MoveRight", "MoveDown", "MoveUp"};
inline constexpr int AXIS_HALF_COUNT = 4;

// A gamepad input that acts as a button: a real button or a trigger past
// half travel.
struct PadInput {
    enum Kind { BUTTON, TRIGGER } kind = BUTTON;
    int code = 0;  // SDL_GameControllerButton or SDL_GameControllerAxis
    bool operator==(const PadInput&) const = default;
};

struct InputBindings {
    std::array<std::vector<SDL_Keycode>, BUTTON_COUNT> keys;
    std::array<std::vector<SDL_Keycode>, AXIS_HALF_COUNT> axisKeys;
    std::array<std::vector<PadInput>, BUTTON_COUNT> pad;

    static InputBindings Defaults();

    // Applies the "bindings" and "gamepadBindings" objects of a settings
    // document over these bindings. Each bad entry (unknown name, not a
    // non-empty list of known key names) is left as it was and described in
    // the returned list; the rest still apply.
    std::vector<std::string> Apply(const Json& settings);
};

// Reads a settings file and applies it over the defaults. A missing file
// gives the defaults and no problems; an unreadable or malformed one gives
// the defaults and says why.
struct LoadedBindings {
    InputBindings bindings;
    std::vector<std::string> problems;
};
LoadedBindings LoadBindingsFile(const std::filesystem::path& file);

}  // namespace zivad
