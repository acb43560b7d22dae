/*
 * Resolves button and axis names to table indices and passes reads and writes on to the active
 * InputSystem, which holds the state. Getters return what InputSystem::PollInput worked out for
 * the frame, while setters change a source that the next poll takes in. A call needs both a system
 * and a known name: lacking either, reads give zero or false and writes do nothing. Unknown names
 * are reported through the system, so without one they pass silently.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace zivad {

namespace {

// A typo in a button name would otherwise read as "never pressed" forever.
int ButtonOrReport(std::string_view button) {
    // The -1 goes back to the caller, which must test it before indexing. ReportOnce compares
    // message text, so a bad name read every frame is reported a single time.
    int index = Input::ButtonIndex(button);
    if (index < 0)
        if (InputSystem* s = InputSystem::Active())
            s->ReportOnce("unknown button '" + std::string(button) + "'");
    return index;
}

int AxisOrReport(std::string_view axis) {
    int index = Input::AxisIndex(axis);
    if (index < 0)
        if (InputSystem* s = InputSystem::Active()) s->ReportOnce("unknown axis '" + std::string(axis) + "'");
    return index;
}

}  // namespace

// The match is exact and case-sensitive: "Jump" gives 1, "jump" gives -1. The index is also the
// slot in the per-button arrays of InputBindings and InputSystem.
int Input::ButtonIndex(std::string_view button) {
    for (int i = 0; i < BUTTON_COUNT; ++i)
        if (BUTTON_NAMES[i] == button) return i;
    return -1;
}

int Input::AxisIndex(std::string_view axis) {
    for (int i = 0; i < AXIS_COUNT; ++i)
        if (AXIS_NAMES[i] == axis) return i;
    return -1;
}

bool Input::HasSystem() {
    return InputSystem::Active() != nullptr;
}

float Input::GetAxis(std::string_view axis) {
    InputSystem* s = InputSystem::Active();
    int i = AxisOrReport(axis);
    return s && i >= 0 ? s->Axis(i) : 0.f;
}

bool Input::GetButton(std::string_view button) {
    InputSystem* s = InputSystem::Active();
    int i = ButtonOrReport(button);
    return s && i >= 0 && s->Held(i);
}

bool Input::GetButtonDown(std::string_view button) {
    InputSystem* s = InputSystem::Active();
    int i = ButtonOrReport(button);
    return s && i >= 0 && s->Down(i);
}

bool Input::GetButtonUp(std::string_view button) {
    InputSystem* s = InputSystem::Active();
    int i = ButtonOrReport(button);
    return s && i >= 0 && s->Up(i);
}

void Input::SetVirtualAxis(std::string_view axis, float value) {
    InputSystem* s = InputSystem::Active();
    int i = AxisOrReport(axis);
    if (s && i >= 0) s->SetVirtualAxis(i, value);
}

void Input::SetVirtualButton(std::string_view button, bool held) {
    InputSystem* s = InputSystem::Active();
    int i = ButtonOrReport(button);
    if (s && i >= 0) s->SetVirtualButton(i, held);
}

void Input::SetScriptedAxis(std::string_view axis, float value) {
    InputSystem* s = InputSystem::Active();
    int i = AxisOrReport(axis);
    if (s && i >= 0) s->SetScriptedAxis(i, value);
}

void Input::SetScriptedButton(std::string_view button, bool held) {
    InputSystem* s = InputSystem::Active();
    int i = ButtonOrReport(button);
    if (s && i >= 0) s->SetScriptedButton(i, held);
}

ScriptedInput& Input::Script() {
    if (InputSystem* s = InputSystem::Active()) return s->script();
    // Without a system nothing polls the script; hand out a scratch one so
    // callers need no check.
    static ScriptedInput unused;
    // The scratch object is shared between such callers, so it is cleared on each call.
    unused.Clear();
    return unused;
}

std::span<const Pointer> Input::Pointers() {
    if (InputSystem* s = InputSystem::Active()) return s->pointers();
    return {};
}

// The result points into the frame's pointer list, which the next PollInput rebuilds, so don't
// keep it across frames. Null means the id is not in that list.
const Pointer* Input::GetPointer(int64_t id) {
    for (const Pointer& p : Pointers())
        if (p.id == id) return &p;
    return nullptr;
}

Vec2 Input::mouseScrollDelta() {
    InputSystem* s = InputSystem::Active();
    return s ? s->scrollDelta() : Vec2{};
}

}  // namespace zivad
