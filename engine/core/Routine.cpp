/*
 * Runs coroutines through one shared state per started routine. The wait types call SetWait, which
 * stores in that state the innermost suspended frame and what it waits for; the two phase
 * functions scan the states and pass those that are due to Resume. A routine awaited from another
 * borrows the outer one's state, and control moves between their frames by direct handle transfer.
 * Stopping just sets a flag, and Compact destroys the frames later.
 */
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace zivad {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // If the child threw, the parent is not resumed. The no-op handle returns control to Resume,
    // which sees failed and marks the whole routine stopped.
    if (p.parent && p.state && !p.state->failed) {
        p.state->leaf = Routine::Handle::from_address(p.parent.address());
        return p.parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A routine must not throw; if one does, it ends here and the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zivad: a routine threw and was stopped: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "zivad: a routine threw and was stopped\n");
    }
    if (state) state->failed = true;
}

// The child still stands at its initial suspend. It gets the outer routine's state and a way back
// to it, and returning its handle starts it in place of the outer frame without deepening the
// stack.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> outer) noexcept {
    auto& child = handle_.promise();
    child.state = outer.promise().state;
    child.parent = outer;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

namespace detail {
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds,
             std::function<bool()> predicate) {
    RoutineState* s = h.promise().state;
    // A frame that Start never adopted, directly or through a parent, has no state to record into.
    if (!s) return;
    s->leaf = h;
    s->wait = kind;
    s->predicate = std::move(predicate);
    s->waitFrame = Time::frameCount();
    // A deadline, not a countdown: a 0.5 s wait begun at time 10.0 is due in the first frame phase
    // where time() is at least 10.5.
    if (kind == WaitKind::Seconds) s->until = Time::time() + seconds;
    if (kind == WaitKind::SecondsRealtime) s->until = Time::realtimeSinceStartup() + seconds;
    if (auto* sched = RoutineScheduler::Current()) sched->NoteWait(*s);
}
}  // namespace detail

RoutineScheduler::RoutineScheduler() { current_ = this; }

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    Compact();
    if (current_ == this) current_ = nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = ++nextId_;
    state->owner = owner;
    state->root = routine.Release();
    // Must precede the first resume, since SetWait and nested awaits find the state through the
    // promise.
    state->root.promise().state = state.get();
    state->leaf = state->root;
    // Stays valid if the routine starts others and states_ reallocates, because the state itself
    // lives on the heap.
    RoutineState& s = *state;
    states_.push_back(std::move(state));
    // Runs at once up to its first wait, as the caller expects.
    Resume(s);
    // Taken before Compact, which frees the state if the routine has already finished. The handle
    // is then still Valid(), but IsRunning returns false for it.
    RoutineHandle handle{s.id};
    if (phaseDepth_ == 0) Compact();
    return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
    // The old wait is cleared before resuming because the body records its next one during
    // resume().
    s.wait = WaitKind::None;
    s.predicate = nullptr;
    s.running = true;
    // Keeps a Start or Stop made from inside the routine from compacting states_ under a running
    // frame or a phase loop.
    ++phaseDepth_;
    s.leaf.resume();
    --phaseDepth_;
    s.running = false;
    if (s.failed) s.stopped = true;
}

static bool Finished(const RoutineState& s) { return s.stopped || !s.root || s.root.done(); }

// A routine may stop itself: its body runs on to its next suspension and is not resumed after
// that.
void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle.Valid()) return;
    for (auto& s : states_)
        if (s->id == handle.id) s->stopped = true;
    if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& s : states_)
        if (s->owner == owner) s->stopped = true;
    if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::StopEverything() {
    for (auto& s : states_) s->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& s : states_)
        if (s->id == handle.id) return !Finished(*s);
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& s : states_) n += Finished(*s) ? 0 : 1;
    return n;
}

void RoutineScheduler::ResumeFramePhase() {
    const uint64_t frame = Time::frameCount();
    // Waits begun during this phase get a higher serial and are skipped. With serial_ at 7 here, a
    // routine that waits again gets 8 and is left for a later phase.
    const uint64_t limit = serial_;
    ++phaseDepth_;
    // Index loop: routines started meanwhile are appended and wait for later.
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        // The frame test makes a wait begun in frame 5 come due in frame 6 at the earliest, even
        // for zero seconds.
        if (Finished(s) || s.running || s.waitSerial > limit || s.waitFrame >= frame) continue;
        bool due = false;
        switch (s.wait) {
            case WaitKind::Seconds: due = Time::time() >= s.until; break;
            case WaitKind::SecondsRealtime: due = Time::realtimeSinceStartup() >= s.until; break;
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::Until: due = !s.predicate || s.predicate(); break;
            case WaitKind::EndOfFrame:
            case WaitKind::None: break;
        }
        // The predicate is outside code and may have stopped this very routine, so the flag is
        // read again.
        if (due && !s.stopped) Resume(*states_[i]);
    }
    --phaseDepth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFramePhase() {
    const uint64_t limit = serial_;
    ++phaseDepth_;
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        // There is no waitFrame test here, so a wait begun earlier in this frame still ends in it.
        // The serial limit holds back routines started during this pass.
        if (Finished(s) || s.running || s.waitSerial > limit || s.wait != WaitKind::EndOfFrame) continue;
        Resume(s);
    }
    --phaseDepth_;
    Compact();
}

void RoutineScheduler::Compact() {
    // Frames are destroyed only here, never while one of them runs.
    std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) {
        if (s->running || !Finished(*s)) return false;
        // Destroying the root also destroys the objects in its frame, including a child Routine
        // being awaited there as a temporary.
        if (s->root) s->root.destroy();
        return true;
    });
}

}  // namespace zivad
