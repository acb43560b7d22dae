#pragma once
// Slow motion: the game runs at a fifth of its speed for a while of real
// time, then calls back. Boss deaths, the soldier's death and the final kill
// of a stage use it.
//
// A pause during slow motion: the pause menu calls PauseHold(true), which
// sets the time scale to 0 and keeps it there while held, putting it back
// if anyone else changes it (the timer stands still too); PauseHold(false)
// brings back 0.2 if the slow motion still runs, else 1.
#include <functional>

#include "engine/core/GameObject.h"

namespace zivad {

class SlowMotion : public Component {
public:
    static constexpr float SLOW_TIME_SCALE = 0.2f;
    static constexpr float NORMAL_FIXED_STEP = 0.02f;

    // Slows time for duration real seconds, then calls callback once. A slow
    // motion already showing has its callback run now (once), so no end is
    // lost. A negative or non-finite duration is taken as 0 (ends next frame).
    void Show(float duration, std::function<void()> callback = {});
    // Follows the soldier again (the camera's reset); time is left alone.
    void Reset();
    bool IsShowing() const { return isShowing_; }
    float Duration() const { return duration_; }
    // Real seconds shown so far.
    float Timer() const { return timer_; }

    void PauseHold(bool isHeld);
    bool IsHeld() const { return isHeld_; }

    void Update() override;
    void OnDestroy() override;

private:
    void Finish();

    std::function<void()> endSlowMotionCallback_;
    float duration_ = 0.f;
    float timer_ = 0.f;
    bool isShowing_ = false;
    bool isHeld_ = false;
};

}  // namespace zivad
