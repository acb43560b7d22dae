#pragma once
// Work handed to the main thread by worker threads (web completions and the
// like). The frame loop drains it first thing every frame; nothing posted here
// ever runs on the thread that posted it.
#include <functional>
#include <mutex>
#include <vector>

namespace zivad {

class MainThreadQueue {
public:
    void Post(std::function<void()> job) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(job));
    }

    // Runs everything posted so far, in posting order. Jobs posted while
    // draining wait for the next drain.
    void Drain() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (pending_.empty()) return;
            running_.swap(pending_);
        }
        for (auto& job : running_) job();
        running_.clear();
    }

    size_t PendingCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace zivad
