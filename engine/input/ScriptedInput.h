#pragma once
// A timeline of held buttons and axis values, counted in frames, for tests and
// the autoplay bot. Steps are placed at a cursor that never lies in the past:
// scheduling starts at the next polled frame, Wait moves the cursor on.
//
//   Input::Script().SetAxis("Horizontal", 1, 60).Hold("Jump", 10).Wait(30).Hold("Shoot", 5);
//
// moves right for 60 frames, jumps during the first 10 and shoots in frames 30..34.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace zivad {

class ScriptedInput {
public:
    ScriptedInput& Hold(std::string_view button, int frames);
    ScriptedInput& Press(std::string_view button) { return Hold(button, 1); }
    ScriptedInput& SetAxis(std::string_view axis, float value, int frames);
    ScriptedInput& Wait(int frames);
    // Drops everything scheduled and puts the cursor at the next frame.
    void Clear();

    // Nothing is scheduled for the next frame or later.
    bool Finished() const;
    // Frames polled since this script was made.
    uint64_t frame() const { return now_; }

    // The input system calls this once per frame before it reads the values
    // below.
    void Advance();
    bool ButtonHeld(int index) const { return buttons_[index]; }
    // Value for this frame (0 when nothing is scheduled); the last step
    // scheduled wins where steps overlap.
    float AxisValue(int index) const { return axes_[index]; }

private:
    struct Step {
        bool isAxis;
        int index;
        float value;
        uint64_t start;  // first frame, inclusive
        uint64_t end;    // exclusive
    };
    uint64_t Cursor() const;

    std::vector<Step> steps_;
    uint64_t now_ = 0;     // the frame the next Advance will apply
    uint64_t cursor_ = 0;  // where the next step starts, unless that is past
    std::array<bool, BUTTON_COUNT> buttons_{};
    std::array<float, AXIS_COUNT> axes_{};
};

}  // namespace zivad
