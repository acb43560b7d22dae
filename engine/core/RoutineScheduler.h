#pragma once
// Keeps every started routine and resumes it when what it waits for has come.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace zivad {

class Component;

struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;  // valid while the routine is not stopped
    Routine::Handle root;
    Routine::Handle leaf;  // innermost running routine
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> predicate;
    uint64_t waitFrame = 0;  // frame in which the wait began
    uint64_t waitSerial = 0;
    bool running = false;
    bool stopped = false;
    bool failed = false;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // After Update: seconds, real-time seconds, next frame and conditions.
    void ResumeFramePhase();
    // After drawing: end-of-frame waits, including ones begun this frame.
    void ResumeEndOfFramePhase();

    static RoutineScheduler* Current() { return current_; }
    void NoteWait(RoutineState& state) { state.waitSerial = ++serial_; }

private:
    void Resume(RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> states_;
    uint64_t nextId_ = 0;
    uint64_t serial_ = 0;
    int phaseDepth_ = 0;
    static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace zivad
