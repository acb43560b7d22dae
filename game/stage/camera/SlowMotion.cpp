#include "game/stage/camera/SlowMotion.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/stage/camera/CameraFollow.h"

namespace zivad {

void SlowMotion::Show(float duration, std::function<void()> callback) {
    // The one waiting is run rather than dropped: a death just after the
    // final kill must not leave the stage without its end.
    std::function<void()> pending = std::move(endSlowMotionCallback_);
    endSlowMotionCallback_ = std::move(callback);
    duration_ = std::isfinite(duration) && duration > 0.f ? duration : 0.f;
    timer_ = 0.f;
    isShowing_ = true;
    if (auto* camera = GetComponent<CameraFollow>()) camera->flagSlowMotion = true;
    if (!isHeld_) Time::SetTimeScale(SLOW_TIME_SCALE);
    Time::SetFixedDeltaTime(SLOW_TIME_SCALE * NORMAL_FIXED_STEP);
    if (pending) pending();
}

void SlowMotion::Reset() {
    if (auto* camera = GetComponent<CameraFollow>()) camera->ResetCameraToPlayer();
}

void SlowMotion::PauseHold(bool isHeld) {
    isHeld_ = isHeld;
    Time::SetTimeScale(isHeld ? 0.f : (isShowing_ ? SLOW_TIME_SCALE : 1.f));
}

void SlowMotion::Update() {
    if (isHeld_) {
        // Kept at 0 while held: a focus change that brings back the slow
        // scale must not run the game behind the pause menu.
        if (Time::timeScale() != 0.f) Time::SetTimeScale(0.f);
        return;
    }
    if (!isShowing_) return;
    // Paused by someone else: the slow motion waits too.
    if (Time::timeScale() <= 0.f) return;
    Time::SetFixedDeltaTime(Time::timeScale() * NORMAL_FIXED_STEP);
    // Real seconds: the slowed game clock would make it last five times as long.
    timer_ += Time::unscaledDeltaTime();
    if (timer_ >= duration_) Finish();
}

void SlowMotion::Finish() {
    isShowing_ = false;
    if (!isHeld_) Time::SetTimeScale(1.f);
    Time::SetFixedDeltaTime(NORMAL_FIXED_STEP);
    if (auto* camera = GetComponent<CameraFollow>()) camera->flagSlowMotion = false;
    std::function<void()> callback = std::move(endSlowMotionCallback_);
    endSlowMotionCallback_ = nullptr;
    if (callback) callback();
}

void SlowMotion::OnDestroy() {
    // The slowed clock is global: it must not outlive the stage.
    if (!isShowing_) return;
    isShowing_ = false;
    endSlowMotionCallback_ = nullptr;
    if (!isHeld_) Time::SetTimeScale(1.f);
    Time::SetFixedDeltaTime(NORMAL_FIXED_STEP);
}

}  // namespace zivad
