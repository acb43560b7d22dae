#pragma once
// Game time as the frame loop sees it. Read anywhere with Time::deltaTime()
// and friends; only the engine writes it.
#include <cstdint>

namespace zivad {

class Time {
public:
    // Scaled seconds of this frame; inside FixedUpdate and the physics step,
    // the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale() { return timeScale_; }
    // Negative values are taken as 0 (a paused game).
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    // Slow motion shortens the step; values under 0.0001 s are raised to it.
    static void SetFixedDeltaTime(float seconds);
    // Longest frame the game clock will take in one go.
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float seconds);

    static double time();  // scaled seconds since start-up (fixed time inside a fixed step)
    static double unscaledTime();
    static double timeSinceLevelLoad();
    static double realtimeSinceStartup() { return realtimeSinceStartup_; }
    static uint64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class Engine;
    static void Reset();

    static inline float deltaTime_ = 0.f;
    static inline float unscaledDeltaTime_ = 0.f;
    static inline float timeScale_ = 1.f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float maximumDeltaTime_ = 1.f / 3.f;
    static inline double time_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double levelLoadTime_ = 0.0;
    static inline double realtimeSinceStartup_ = 0.0;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

// Where real time comes from: the steady clock in a window, a virtual clock
// that the frame loop advances in headless runs and tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;  // seconds
};

class SteadyClock : public Clock {
public:
    SteadyClock();
    double Now() const override;

private:
    double origin_;
};

class VirtualClock : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace zivad
