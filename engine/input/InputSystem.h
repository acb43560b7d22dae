#pragma once
// Gathers SDL events (keyboard, game controllers, mouse, touch), the HUD's
// virtual controls and scripted input, and turns them once per frame into
// the snapshot that Input serves. The window's event pump hands each event
// to HandleSdlEvent; events that arrive between two polls count for the next
// frame. Add the system after the window's so its pump runs first.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/ScriptedInput.h"

namespace zivad {

struct InputOptions {
    // Open game controllers (initialises SDL's controller subsystem). Auto:
    // yes unless the engine runs headless.
    enum class Gamepads { AUTO, ON, OFF } gamepads = Gamepads::AUTO;
    float stickDeadZone = 0.2f;  // radial, on the left stick
};

class InputSystem : public EngineSystem {
public:
    InputSystem();
    explicit InputSystem(InputOptions options);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The one Input reads; the most recent live system.
    static InputSystem* Active() { return active_; }

    void PollInput() override;
    void HandleSdlEvent(const SDL_Event& event);

    // Bindings. Changing them re-reads the keys held right now.
    const InputBindings& bindings() const { return bindings_; }
    void SetBindings(InputBindings bindings);
    // Defaults plus a settings file (see InputBindings.h); problems are
    // reported and also returned.
    std::vector<std::string> LoadBindingsFile(const std::filesystem::path& settingsFile);

    // Window size in pixels, for touch positions (SDL gives them 0..1).
    void SetScreenSize(int width, int height);
    void SetStickDeadZone(float deadZone);

    // The frame's snapshot.
    float Axis(int index) const { return axes_[index]; }
    bool Held(int index) const { return held_[index]; }
    bool Down(int index) const { return down_[index]; }
    bool Up(int index) const { return up_[index]; }
    std::span<const Pointer> pointers() const { return pointerSnapshot_; }
    Vec2 scrollDelta() const { return scrollSnapshot_; }

    void SetVirtualAxis(int index, float value);
    void SetVirtualButton(int index, bool held);
    void SetScriptedAxis(int index, float value);
    void SetScriptedButton(int index, bool held);
    ScriptedInput& script() { return script_; }

    int gamepadCount() const { return static_cast<int>(pads_.size()); }
    uint64_t polledFrames() const { return polledFrames_; }

    // Problems seen so far (bad settings, unknown names); each is also
    // written to stderr.
    const std::vector<std::string>& problems() const { return problems_; }
    // Reports once per distinct message.
    void ReportOnce(const std::string& message);
    void Report(const std::string& message);

private:
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* handle = nullptr;  // null for a pad we only hear about
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
        std::array<int16_t, SDL_CONTROLLER_AXIS_MAX> axes{};
        std::array<bool, 4> stickDirection{};  // left, right, down, up as menu presses
    };
    struct LivePointer {
        int64_t id = MOUSE_POINTER_ID;
        bool isMouse = true;
        Vec2 position{};
        Vec2 pressPosition{};
        bool pressed = false;     // live state
        bool pressLatch = false;  // went down since the last poll
        bool held = false;        // frame state
    };
    struct Latch {
        bool live = false;        // any source holds it now
        bool pressLatch = false;  // went from no source to some source since the last poll
    };

    void Refresh();
    bool LiveHeld(int button) const;
    float KeyboardAxis(int axis) const;
    float PadAxis(int axis) const;
    Vec2 StickValue(const Pad& pad) const;
    void UpdateStickDirections(Pad& pad);
    Pad* FindPad(SDL_JoystickID id, bool create);
    void OpenPad(int deviceIndex);
    void RemovePad(SDL_JoystickID id);
    void ReleaseAllDevices();
    LivePointer& FindPointer(int64_t id, bool isMouse);
    void PointerPress(int64_t id, bool isMouse, Vec2 position);
    void PointerMove(int64_t id, bool isMouse, Vec2 position);
    void PointerRelease(int64_t id, bool isMouse, Vec2 position);
    Vec2 TouchToPixels(const SDL_TouchFingerEvent& finger);

    InputOptions options_;
    bool ownsControllerSubsystem_ = false;
    InputBindings bindings_;

    std::vector<SDL_Keycode> heldKeys_;
    std::vector<Pad> pads_;
    std::array<float, AXIS_COUNT> virtualAxes_{};
    std::array<bool, BUTTON_COUNT> virtualButtons_{};
    std::array<float, AXIS_COUNT> scriptedAxes_{};
    std::array<bool, BUTTON_COUNT> scriptedButtons_{};
    ScriptedInput script_;

    std::array<Latch, BUTTON_COUNT> latches_{};
    std::array<bool, BUTTON_COUNT> held_{};
    std::array<bool, BUTTON_COUNT> down_{};
    std::array<bool, BUTTON_COUNT> up_{};
    std::array<float, AXIS_COUNT> axes_{};

    std::vector<LivePointer> livePointers_;
    std::vector<Pointer> pointerSnapshot_;
    Vec2 scrollAccumulated_{};
    Vec2 scrollSnapshot_{};
    int screenWidth_ = 0;
    int screenHeight_ = 0;

    uint64_t polledFrames_ = 0;
    std::vector<std::string> problems_;
    std::set<std::string> reported_;

    static inline InputSystem* active_ = nullptr;
    InputSystem* previousActive_ = nullptr;
};

}  // namespace zivad
