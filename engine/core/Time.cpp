/*
 * Answers time queries from static values, choosing the fixed-step figures while a fixed step
 * runs, and supplies the steady clock's reading.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace zivad {

float Time::deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
float Time::unscaledDeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : unscaledDeltaTime_; }
double Time::time() { return inFixedStep_ ? fixedTime_ : time_; }
double Time::unscaledTime() { return unscaledTime_; }
double Time::timeSinceLevelLoad() { return time() - levelLoadTime_; }

void Time::SetTimeScale(float scale) { timeScale_ = std::max(0.f, scale); }
// The floor keeps the step above zero, so 0 becomes 0.0001.
void Time::SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = std::max(0.0001f, seconds); }
void Time::SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = std::max(0.001f, seconds); }

// Restores the defaults declared in the class, including the settings a game may have changed.
void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.f;
    timeScale_ = 1.f;
    fixedDeltaTime_ = 0.02f;
    maximumDeltaTime_ = 1.f / 3.f;
    time_ = fixedTime_ = unscaledTime_ = levelLoadTime_ = realtimeSinceStartup_ = 0.0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

static double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Now() counts from construction, as the steady clock's own epoch is arbitrary.
SteadyClock::SteadyClock() : origin_(SteadySeconds()) {}
double SteadyClock::Now() const { return SteadySeconds() - origin_; }

}  // namespace zivad
