#pragma once
// A list of callbacks that can die with their owners. Connect with the
// component (or other engine object) the callback belongs to: once that
// object is destroyed the callback is never called again and its slot is
// dropped. Callbacks run in connection order; one connected while the signal
// is being emitted runs from the next Emit on.
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/Ref.h"

namespace zivad {

struct Connection {
    uint64_t id = 0;
    bool Valid() const { return id != 0; }
};

template <typename... Args>
class Signal {
public:
    Connection Connect(const Object* owner, std::function<void(Args...)> callback) {
        slots_.push_back(Slot{LifeGuard(owner), std::move(callback), ++nextId_, false});
        return Connection{nextId_};
    }
    // A callback with no owner lives until it is disconnected.
    Connection Connect(std::function<void(Args...)> callback) { return Connect(nullptr, std::move(callback)); }

    void Disconnect(Connection c) {
        for (auto& s : slots_)
            if (s.id == c.id) s.removed = true;
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& s : slots_) s.removed = true;
        if (depth_ == 0) Compact();
    }

    void Emit(Args... args) {
        size_t count = slots_.size();  // slots added during the emit wait for the next one
        ++depth_;
        for (size_t i = 0; i < count; ++i) {
            Slot& s = slots_[i];
            if (s.removed) continue;
            if (!s.guard.Alive()) {
                s.removed = true;
                continue;
            }
            // A deque keeps this slot in place if the callback connects more.
            s.callback(args...);
        }
        --depth_;
        if (depth_ == 0) Compact();
    }

    size_t Count() const {
        size_t n = 0;
        for (auto& s : slots_) n += (!s.removed && s.guard.Alive()) ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        LifeGuard guard;
        std::function<void(Args...)> callback;
        uint64_t id;
        bool removed;
    };
    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return s.removed || !s.guard.Alive(); });
    }
    std::deque<Slot> slots_;
    uint64_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace zivad
