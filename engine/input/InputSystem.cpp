/*
 * Merges keyboard, gamepads, mouse, touches, on-screen controls and scripted input into one
 * snapshot per frame. HandleSdlEvent and the setters update live source state as things happen,
 * and Refresh then recomputes each button and latches new presses. PollInput, meant to run once
 * per frame after that frame's events, turns live state and latches into held, down and up flags,
 * axis values and a pointer list. The latches carry a press across to the poll even when it was
 * released in between. Code that changes a button source must therefore call Refresh before the
 * source can change back.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zivad {

namespace {

constexpr float STICK_PRESS = 0.5f;     // stick past this presses a menu direction
constexpr float STICK_RELEASE = 0.35f;  // and it lets go below this, so it does not flicker
// SDL triggers run from 0 to 32767, so this is just past half travel.
constexpr int16_t TRIGGER_PRESS = 16384;

// NaN and infinities become 0 first, because clamp would let a NaN through.
float Sanitize(float value) {
    return std::isfinite(value) ? std::clamp(value, -1.f, 1.f) : 0.f;
}

// Of several sources pushing one axis, the strongest wins.
float Strongest(std::initializer_list<float> values) {
    // The sign is kept, so 0.3 against -0.8 gives -0.8. The comparison is strict, so on a tie such
    // as -1 against 1 the earlier value in the list stays.
    float best = 0.f;
    for (float v : values)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return best;
}

bool Contains(const std::vector<SDL_Keycode>& keys, SDL_Keycode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

int MenuDirection(std::string_view name) {
    return Input::ButtonIndex(name);
}

}  // namespace

InputSystem::InputSystem() : InputSystem(InputOptions{}) {}

InputSystem::InputSystem(InputOptions options) : options_(options), bindings_(InputBindings::Defaults()) {
    // The upper limit stays below 1 because StickValue divides by 1 - dead zone.
    options_.stickDeadZone = std::clamp(options_.stickDeadZone, 0.f, 0.95f);
    bool headless = Engine::HasCurrent() && Engine::Current().headless();
    bool wantPads = options_.gamepads == InputOptions::Gamepads::ON ||
                    (options_.gamepads == InputOptions::Gamepads::AUTO && !headless);
    // The subsystem is started here just when nobody else has done so, and the flag records that
    // the destructor must shut it down. A failure is reported and input goes on without gamepads.
    if (wantPads && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            ownsControllerSubsystem_ = true;
        else
            Report(std::string("gamepads unavailable: ") + SDL_GetError());
    }
    // Pads plugged in before we started; later ones arrive as events.
    if (wantPads && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
    pointerSnapshot_.reserve(8);
    livePointers_.reserve(8);
    // The newest system becomes the active one and remembers its predecessor, which the destructor
    // puts back.
    previousActive_ = active_;
    active_ = this;
}

InputSystem::~InputSystem() {
    // Controllers are closed before the subsystem behind them shuts down. The handle is null for a
    // pad known just from its events.
    for (Pad& p : pads_)
        if (p.handle) SDL_GameControllerClose(p.handle);
    pads_.clear();
    if (ownsControllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (active_ == this) active_ = previousActive_;
}

void InputSystem::Report(const std::string& message) {
    std::fprintf(stderr, "zivad: input: %s\n", message.c_str());
    problems_.push_back(message);
}

void InputSystem::ReportOnce(const std::string& message) {
    if (reported_.insert(message).second) Report(message);
}

// ------------------------------------------------------------------ bindings

void InputSystem::SetBindings(InputBindings bindings) {
    // Refresh applies the new lists to keys already down: if J moves from Shoot to Jump while
    // held, Shoot is let go and Jump is pressed at the next poll.
    bindings_ = std::move(bindings);
    Refresh();
}

std::vector<std::string> InputSystem::LoadBindingsFile(const std::filesystem::path& settingsFile) {
    // The zivad:: prefix is needed, as the plain name would find this member function. Loading
    // starts from the defaults, so bindings set earlier are replaced, not merged.
    LoadedBindings loaded = zivad::LoadBindingsFile(settingsFile);
    for (const std::string& p : loaded.problems) Report(p);
    SetBindings(std::move(loaded.bindings));
    return loaded.problems;
}

void InputSystem::SetScreenSize(int width, int height) {
    // Zero stands for "size not known", which makes TouchToPixels ask the window instead.
    screenWidth_ = std::max(width, 0);
    screenHeight_ = std::max(height, 0);
}

void InputSystem::SetStickDeadZone(float deadZone) {
    options_.stickDeadZone = std::isfinite(deadZone) ? std::clamp(deadZone, 0.f, 0.95f) : 0.2f;
    // The rescaled stick value depends on the dead zone, so a stick that hasn't moved can still
    // cross a press or release threshold here.
    for (Pad& p : pads_) UpdateStickDirections(p);
    Refresh();
}

// ------------------------------------------------------------------ sources

void InputSystem::SetVirtualAxis(int index, float value) {
    // No Refresh is needed, since axes have no press latch and are sampled in PollInput. The index
    // is not checked here; Input has already rejected unknown names.
    virtualAxes_[index] = Sanitize(value);
}
void InputSystem::SetScriptedAxis(int index, float value) {
    scriptedAxes_[index] = Sanitize(value);
}

void InputSystem::SetVirtualButton(int index, bool held) {
    virtualButtons_[index] = held;
    Refresh();
}

void InputSystem::SetScriptedButton(int index, bool held) {
    scriptedButtons_[index] = held;
    Refresh();
}

// A button is held while at least one source holds it. Pressing a second source adds no new press,
// and letting go of one does not release the button while another still holds it.
bool InputSystem::LiveHeld(int button) const {
    if (virtualButtons_[button] || scriptedButtons_[button] || script_.ButtonHeld(button)) return true;
    for (SDL_Keycode k : bindings_.keys[button])
        if (Contains(heldKeys_, k)) return true;
    for (const Pad& pad : pads_) {
        for (const PadInput& in : bindings_.pad[button]) {
            if (in.kind == PadInput::BUTTON && pad.buttons[in.code]) return true;
            if (in.kind == PadInput::TRIGGER && pad.axes[in.code] >= TRIGGER_PRESS) return true;
        }
        // Stick directions press the menu buttons whatever the bindings say. The order left,
        // right, down, up must match the values array in UpdateStickDirections.
        for (int d = 0; d < 4; ++d) {
            static const int directions[4] = {MenuDirection("Left"), MenuDirection("Right"),
                                              MenuDirection("Down"), MenuDirection("Up")};
            if (pad.stickDirection[d] && directions[d] == button) return true;
        }
    }
    return false;
}

void InputSystem::Refresh() {
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        bool now = LiveHeld(b);
        // A press is a change from not live to live, noted here because the button may be up again
        // before the next poll. The latch stays set until PollInput takes it.
        if (now && !latches_[b].live) latches_[b].pressLatch = true;
        latches_[b].live = now;
    }
}

float InputSystem::KeyboardAxis(int axis) const {
    // Axis 0 uses slots 0 and 1, axis 1 slots 2 and 3, in AxisHalf order. Opposite keys held
    // together cancel to 0.
    const auto& negative = bindings_.axisKeys[axis * 2];
    const auto& positive = bindings_.axisKeys[axis * 2 + 1];
    bool anyNegative = false, anyPositive = false;
    for (SDL_Keycode k : heldKeys_) {
        anyNegative = anyNegative || Contains(negative, k);
        anyPositive = anyPositive || Contains(positive, k);
    }
    return (anyPositive ? 1.f : 0.f) - (anyNegative ? 1.f : 0.f);
}

Vec2 InputSystem::StickValue(const Pad& pad) const {
    // SDL's y grows downwards; the game's grows upwards.
    Vec2 raw{std::max(pad.axes[SDL_CONTROLLER_AXIS_LEFTX] / 32767.f, -1.f),
             -std::max(pad.axes[SDL_CONTROLLER_AXIS_LEFTY] / 32767.f, -1.f)};
    // The dead zone is applied to the length of the stick vector, not to x and y separately, so a
    // slight tilt keeps its direction. With a dead zone of 0.2, a length of 0.6 becomes (0.6 -
    // 0.2) / 0.8 = 0.5.
    float length = raw.Length();
    const float dz = options_.stickDeadZone;
    // Since the dead zone is at least 0, this also catches a centred stick before the division by
    // length below.
    if (length <= dz) return {};
    // Rescale so the edge of the dead zone reads 0 and full travel reads 1.
    float scaled = std::min((length - dz) / (1.f - dz), 1.f);
    return raw / length * scaled;
}

float InputSystem::PadAxis(int axis) const {
    float best = 0.f;
    for (const Pad& pad : pads_) {
        Vec2 stick = StickValue(pad);
        float dpad = 0.f;
        if (axis == 0)
            dpad = (pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] ? 1.f : 0.f) -
                   (pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT] ? 1.f : 0.f);
        else
            dpad = (pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] ? 1.f : 0.f) -
                   (pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN] ? 1.f : 0.f);
        // Stick and d-pad compete instead of adding up, and so do several pads: a stick at 0.4
        // with the opposite d-pad button held reads -1.
        best = Strongest({best, axis == 0 ? stick.x : stick.y, dpad});
    }
    return best;
}

void InputSystem::UpdateStickDirections(Pad& pad) {
    Vec2 s = StickValue(pad);
    const float values[4] = {-s.x, s.x, -s.y, s.y};  // left, right, down, up
    for (int d = 0; d < 4; ++d) {
        // Between the two thresholds the old state stays. With a dead zone of 0.2 that means a
        // press at 0.6 of raw travel and a release below 0.48.
        if (!pad.stickDirection[d] && values[d] >= STICK_PRESS) pad.stickDirection[d] = true;
        if (pad.stickDirection[d] && values[d] < STICK_RELEASE) pad.stickDirection[d] = false;
    }
}

// ------------------------------------------------------------------ gamepads

InputSystem::Pad* InputSystem::FindPad(SDL_JoystickID id, bool create) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    // Button and axis events pass create as true, so a pad that was not opened here still gets an
    // entry, with no handle.
    if (!create) return nullptr;
    Pad pad;
    pad.id = id;
    pads_.push_back(pad);
    return &pads_.back();
}

void InputSystem::OpenPad(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex)) return;
    // The same pad is announced again by the ADDED event that follows start-up.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // An entry without a handle came from an earlier event, so opening goes on and fills the
    // handle in.
    if (Pad* known = FindPad(id, false); known && known->handle) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Report(std::string("a gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    FindPad(id, true)->handle = handle;
}

void InputSystem::RemovePad(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    if (it->handle) SDL_GameControllerClose(it->handle);
    pads_.erase(it);  // what it held is released with it
    Refresh();
}

// Clears keys, pads and pointers but leaves on-screen and scripted controls as set. Press latches
// also stay, so a press made just before this is still reported. A stick reads as centred until
// its next motion event.
void InputSystem::ReleaseAllDevices() {
    heldKeys_.clear();
    for (Pad& p : pads_) {
        p.buttons.fill(false);
        p.axes.fill(0);
        p.stickDirection.fill(false);
    }
    for (LivePointer& p : livePointers_) p.pressed = false;
    Refresh();
}

// ------------------------------------------------------------------ pointers

InputSystem::LivePointer& InputSystem::FindPointer(int64_t id, bool isMouse) {
    // Id and kind must both match, so a finger whose id equals MOUSE_POINTER_ID is not taken for
    // the mouse.
    for (LivePointer& p : livePointers_)
        if (p.id == id && p.isMouse == isMouse) return p;
    LivePointer p;
    p.id = id;
    p.isMouse = isMouse;
    livePointers_.push_back(p);
    return livePointers_.back();
}

void InputSystem::PointerPress(int64_t id, bool isMouse, Vec2 position) {
    LivePointer& p = FindPointer(id, isMouse);
    p.position = position;
    // A repeated press without a release in between just updates the position; the press point and
    // latch belong to the first one.
    if (!p.pressed) {
        p.pressed = true;
        p.pressLatch = true;
        p.pressPosition = position;
    }
}

void InputSystem::PointerMove(int64_t id, bool isMouse, Vec2 position) {
    // A touch we never saw go down (it began before we started) is ignored.
    if (!isMouse) {
        for (LivePointer& p : livePointers_)
            if (p.id == id && !p.isMouse) p.position = position;
        return;
    }
    FindPointer(id, isMouse).position = position;
}

void InputSystem::PointerRelease(int64_t id, bool isMouse, Vec2 position) {
    // An unknown pointer is ignored, not created. The press position is kept, so a reader can
    // still compare start and end in the frame that reports the release.
    for (LivePointer& p : livePointers_)
        if (p.id == id && p.isMouse == isMouse) {
            p.position = position;
            p.pressed = false;
        }
}

Vec2 InputSystem::TouchToPixels(const SDL_TouchFingerEvent& finger) {
    // SDL gives finger positions as fractions of the window, so 0.5 across an 800 pixel width
    // becomes 400.
    int w = screenWidth_, h = screenHeight_;
    if ((w == 0 || h == 0) && SDL_WasInit(SDL_INIT_VIDEO))
        if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) SDL_GetWindowSize(window, &w, &h);
    if (w == 0 || h == 0) ReportOnce("touch input before the screen size is known; positions read as 0..1");
    float sx = w > 0 ? static_cast<float>(w) : 1.f, sy = h > 0 ? static_cast<float>(h) : 1.f;
    return {finger.x * sx, finger.y * sy};
}

// ------------------------------------------------------------------ events

void InputSystem::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            // Auto-repeat is not a new press. Skipping it also keeps a key that was cleared on
            // lost focus from coming back before it is really pressed again.
            if (event.key.repeat) return;
            SDL_Keycode k = event.key.keysym.sym;
            if (!Contains(heldKeys_, k)) heldKeys_.push_back(k);
            Refresh();
            return;
        }
        case SDL_KEYUP:
            std::erase(heldKeys_, event.key.keysym.sym);
            Refresh();
            return;

        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index in the added event but an instance id in the removed one,
            // hence the different parameters of OpenPad and RemovePad.
            OpenPad(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemovePad(event.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // The number indexes a fixed array, so values beyond SDL's known buttons are dropped;
            // axes get the same check below.
            if (event.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return;
            Pad* pad = FindPad(event.cbutton.which, true);
            pad->buttons[event.cbutton.button] = event.type == SDL_CONTROLLERBUTTONDOWN;
            Refresh();
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return;
            Pad* pad = FindPad(event.caxis.which, true);
            pad->axes[event.caxis.axis] = event.caxis.value;
            UpdateStickDirections(*pad);
            Refresh();
            return;
        }

        // SDL also turns touches into mouse events and back; keep only the originals.
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            PointerMove(MOUSE_POINTER_ID, true, {float(event.motion.x), float(event.motion.y)});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                PointerPress(MOUSE_POINTER_ID, true, {float(event.button.x), float(event.button.y)});
            else
                PointerRelease(MOUSE_POINTER_ID, true, {float(event.button.x), float(event.button.y)});
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            // Wheel steps add up until the poll takes them: events of 1 and 0.5 within a frame
            // read as 1.5.
            scrollAccumulated_ += Vec2{event.wheel.preciseX, event.wheel.preciseY} * flip;
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            Vec2 at = TouchToPixels(event.tfinger);
            int64_t id = static_cast<int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN)
                PointerPress(id, false, at);
            else if (event.type == SDL_FINGERMOTION)
                PointerMove(id, false, at);
            else
                PointerRelease(id, false, at);
            return;
        }

        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SetScreenSize(event.window.data1, event.window.data2);
            // Releases that happen while another window has focus never reach
            // us; let go of everything rather than leave a key stuck down.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllDevices();
            return;
        default:
            return;
    }
}

// ------------------------------------------------------------------ the frame

void InputSystem::PollInput() {
    ++polledFrames_;
    // The script moves on first, so that Refresh sees its buttons for this frame and latches their
    // presses before the loop reads them.
    script_.Advance();
    Refresh();

    for (int b = 0; b < BUTTON_COUNT; ++b) {
        Latch& latch = latches_[b];
        bool previous = held_[b];
        bool pressed = latch.pressLatch;
        // The latch is used up here, and is set again below just for a press that has to wait a
        // frame. A tap between two polls thus reads down on the first and up on the second.
        latch.pressLatch = false;
        bool now;
        if (previous) {
            now = latch.live;
            // Released, pressed and released again since the last poll: this
            // frame shows the release, the next one the new press.
            if (!now && pressed) latch.pressLatch = true;
        } else {
            // A tap shorter than a frame still holds for one frame.
            now = latch.live || pressed;
        }
        // Both edges compare with the previous poll, so held_ must be overwritten after them.
        down_[b] = now && !previous;
        up_[b] = previous && !now;
        held_[b] = now;
    }

    for (int a = 0; a < AXIS_COUNT; ++a)
        axes_[a] = Sanitize(Strongest(
            {KeyboardAxis(a), PadAxis(a), virtualAxes_[a], scriptedAxes_[a], script_.AxisValue(a)}));

    // Pointers follow the same rules as buttons.
    pointerSnapshot_.clear();
    // The mouse entry stays in the list once created, while a touch is included up to the frame
    // that reports its release.
    for (LivePointer& p : livePointers_) {
        bool previous = p.held;
        bool pressed = p.pressLatch;
        p.pressLatch = false;
        bool now;
        if (previous) {
            now = p.pressed;
            if (!now && pressed) p.pressLatch = true;
        } else {
            now = p.pressed || pressed;
        }
        p.held = now;
        pointerSnapshot_.push_back(
            {p.id, p.isMouse, p.position, p.pressPosition, now && !previous, now, previous && !now});
    }
    // A touch that has lifted and been reported gone leaves the list.
    std::erase_if(livePointers_,
                  [](const LivePointer& p) { return !p.isMouse && !p.held && !p.pressed && !p.pressLatch; });

    // Clearing the sum after the copy makes the scroll a per-frame amount, back to zero when the
    // wheel rests.
    scrollSnapshot_ = scrollAccumulated_;
    scrollAccumulated_ = {};
}

}  // namespace zivad
