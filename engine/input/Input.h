#pragma once
// What the game reads: two axes, named buttons and the pointers (mouse and
// touches). Every source (keyboard, gamepads, the HUD's on-screen controls,
// scripted input) feeds the same names. Values are a snapshot taken once per
// frame by InputSystem::PollInput, so every reader in a frame sees the same
// thing and each press gives exactly one Down and one Up.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace zivad {

class ScriptedInput;

// Axis names.
inline constexpr std::string_view AXIS_HORIZONTAL = "Horizontal";
inline constexpr std::string_view AXIS_VERTICAL = "Vertical";
inline constexpr std::string_view AXIS_NAMES[] = {AXIS_HORIZONTAL, AXIS_VERTICAL};
inline constexpr int AXIS_COUNT = 2;

// Button names: play, then menu navigation.
inline constexpr std::string_view BUTTON_NAMES[] = {
    "Shoot",  "Jump",   "Grenade", "SwitchGun", "Skill", "AutoFire", "BoosterHp", "Pause",
    "Submit", "Cancel", "Up",      "Down",      "Left",  "Right",
};
inline constexpr int BUTTON_COUNT = static_cast<int>(std::size(BUTTON_NAMES));

// Pointer id of the mouse; touches use their finger ids.
inline constexpr int64_t MOUSE_POINTER_ID = -1;

struct Pointer {
    int64_t id = MOUSE_POINTER_ID;
    bool isMouse = true;
    Vec2 position{};       // window pixels, origin at the top left
    Vec2 pressPosition{};  // where the current or last press began
    bool down = false;     // went down this frame
    bool held = false;     // is down this frame
    bool up = false;       // went up this frame
};

class Input {
public:
    // -1..1; 0 for an unknown name (reported once).
    static float GetAxis(std::string_view axis);
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);

    // The HUD's on-screen joystick and buttons. They stay as set until set again.
    static void SetVirtualAxis(std::string_view axis, float value);
    static void SetVirtualButton(std::string_view button, bool held);
    // Tests and the autoplay bot: held values that stay until changed, and a
    // frame-by-frame timeline.
    static void SetScriptedAxis(std::string_view axis, float value);
    static void SetScriptedButton(std::string_view button, bool held);
    static ScriptedInput& Script();

    // Pointers this frame: the mouse once it has been seen, and every touch
    // that is down or went up this frame.
    static std::span<const Pointer> Pointers();
    static const Pointer* GetPointer(int64_t id);
    // Wheel steps this frame (positive: away from the player / right).
    static Vec2 mouseScrollDelta();

    // Index into BUTTON_NAMES / AXIS_NAMES, or -1.
    static int ButtonIndex(std::string_view button);
    static int AxisIndex(std::string_view axis);

    // False while no InputSystem exists: reads give neutral values and
    // writes are dropped.
    static bool HasSystem();
};

}  // namespace zivad
