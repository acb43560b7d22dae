/*
 * Turns chained calls into steps with frame numbers and plays them back one frame at a time. Hold
 * and SetAxis add a step at the cursor without moving it, so calls between two Waits start
 * together. Advance fills the button and axis arrays for the current frame, then drops the steps
 * that have ended.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/InputSystem.h"

namespace zivad {

namespace {
void ReportBadStep(const std::string& message) {
    if (InputSystem* s = InputSystem::Active()) s->ReportOnce("scripted input: " + message);
}
}  // namespace

uint64_t ScriptedInput::Cursor() const {
    return std::max(cursor_, now_);
}

ScriptedInput& ScriptedInput::Hold(std::string_view button, int frames) {
    int index = Input::ButtonIndex(button);
    if (index < 0) {
        ReportBadStep("unknown button '" + std::string(button) + "'");
        return *this;
    }
    if (frames <= 0) return *this;
    // With now_ at 5 and no Wait pending, 3 frames give start 5 and end 8: held in frames 5, 6 and
    // 7.
    uint64_t start = Cursor();
    steps_.push_back({false, index, 1.f, start, start + static_cast<uint64_t>(frames)});
    return *this;
}

ScriptedInput& ScriptedInput::SetAxis(std::string_view axis, float value, int frames) {
    int index = Input::AxisIndex(axis);
    if (index < 0) {
        ReportBadStep("unknown axis '" + std::string(axis) + "'");
        return *this;
    }
    if (frames <= 0) return *this;
    // std::clamp would let a NaN through, so it has to stop here.
    if (!std::isfinite(value)) {
        ReportBadStep("axis '" + std::string(axis) + "' given a value that is not a number");
        return *this;
    }
    uint64_t start = Cursor();
    steps_.push_back(
        {true, index, std::clamp(value, -1.f, 1.f), start, start + static_cast<uint64_t>(frames)});
    return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    cursor_ = Cursor() + static_cast<uint64_t>(std::max(frames, 0));
    return *this;
}

void ScriptedInput::Clear() {
    steps_.clear();
    // Without this an earlier Wait would still delay the next step.
    cursor_ = now_;
    buttons_.fill(false);
    axes_.fill(0.f);
}

bool ScriptedInput::Finished() const {
    return steps_.empty();
}

void ScriptedInput::Advance() {
    buttons_.fill(false);
    axes_.fill(0.f);
    for (const Step& s : steps_) {
        if (s.start > now_ || now_ >= s.end) continue;
        if (s.isAxis)
            axes_[s.index] = s.value;
        else
            buttons_[s.index] = true;
    }
    ++now_;
    // now_ is already the next frame, so a step with end 8 goes right after frame 7 is applied.
    std::erase_if(steps_, [this](const Step& s) { return s.end <= now_; });
}

}  // namespace zivad
