#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink(Component* self) {
//       for (int i = 0; i < 3; ++i) {
//           co_await WaitForSeconds(0.2f);
//           ...
//       }
//   }
//   handle = StartRoutine(Blink(this));
//
// A routine runs at once up to its first co_await, then is resumed by the
// frame loop. It ends when its body returns, when it is stopped, or when its
// owner is deactivated or destroyed. A routine may co_await another Routine;
// the inner one runs inside the same slot and the outer resumes when it ends.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace zivad {

enum class WaitKind : uint8_t { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Until };

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from a routine runs it as a sub-routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> outer) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Identifies one started routine so that it can be stopped on its own.
struct RoutineHandle {
    uint64_t id = 0;
    bool Valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Records what the innermost running routine waits for.
void SetWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds,
             std::function<bool()> predicate);
}  // namespace detail

// Waits this many seconds of game time (scaled; stands still while the time
// scale is 0).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, WaitKind::Seconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, WaitKind::SecondsRealtime, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, WaitKind::NextFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(h, WaitKind::EndOfFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase, from the next frame on, in which the
// condition holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::SetWait(h, WaitKind::Until, 0, std::move(condition));
    }
    void await_resume() const noexcept {}
};

inline WaitUntil WaitWhile(std::function<bool()> c) {
    return WaitUntil([c = std::move(c)] { return !c(); });
}

}  // namespace zivad
