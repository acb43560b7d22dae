#pragma once
// One animation playing (or queued) on a track, and the handle callers keep
// to it. A handle is weak: it reads as empty once its entry has left the
// track for good, so keeping one around is always safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Object.h"

namespace zivad {

class TrackEntry;

namespace detail {
struct TrackEntryData {
    uint32_t serial = 1;
    const Animation* animation = nullptr;
    int track = 0;
    bool loop = false;
    bool empty = false;  // an empty animation: fades the track out
    float timeScale = 1.f;
    float mixDuration = 0.f;
    float alpha = 1.f;
    // Queued: starts when the entry before it reaches this track time. Current
    // but not started: seconds still to wait.
    float delay = 0.f;
    double trackTime = 0.0;   // seconds of animation time since the start
    double eventTime = -1.0;  // events and completes are reported up to here
    double mixTime = 0.0;     // seconds since the fade from mixingFrom began
    bool started = false;
    bool ended = false;
    bool applied = false;  // posed at least once
    bool disposed = false;
    TrackEntryData* mixingFrom = nullptr;
    TrackEntryData* next = nullptr;
    std::function<void(TrackEntry)> onStart, onComplete, onEnd;
    std::function<void(TrackEntry, const AnimationEvent&)> onEvent;
    uint32_t callbackVersion = 0;
};
}  // namespace detail

class TrackEntry {
public:
    TrackEntry() = default;

    bool Valid() const { return Get() != nullptr; }
    explicit operator bool() const { return Valid(); }
    bool operator==(const TrackEntry& other) const { return Get() == other.Get(); }

    // "" for an empty animation or an empty handle.
    const std::string& animationName() const;
    const Animation* animation() const;
    int trackIndex() const;
    bool loop() const;
    bool isEmptyAnimation() const;
    // Time since the entry started, in its own (scaled) seconds.
    double trackTime() const;
    // Where in the animation it is: wraps for loops, stops at the end otherwise.
    float animationTime() const;
    float duration() const;
    // A non-looping entry that reached its end (it holds the last pose).
    bool isComplete() const;

    float timeScale() const;
    TrackEntry& SetTimeScale(float scale);  // negative counts as 0
    // Seconds to fade in from what the track showed before.
    float mixDuration() const;
    TrackEntry& SetMixDuration(float seconds);
    // How strongly the entry poses the bones it keys (0..1).
    float alpha() const;
    TrackEntry& SetAlpha(float alpha);

    // This entry's own callbacks; they run before the component's.
    TrackEntry& OnStart(std::function<void(TrackEntry)> callback);
    TrackEntry& OnEvent(std::function<void(TrackEntry, const AnimationEvent&)> callback);
    TrackEntry& OnComplete(std::function<void(TrackEntry)> callback);
    TrackEntry& OnEnd(std::function<void(TrackEntry)> callback);

private:
    friend class AnimationState;
    TrackEntry(detail::TrackEntryData* data, std::shared_ptr<LifeToken> token)
        : data_(data), serial_(data ? data->serial : 0), token_(std::move(token)) {}
    detail::TrackEntryData* Get() const {
        return token_ && token_->alive && data_ && data_->serial == serial_ ? data_ : nullptr;
    }

    detail::TrackEntryData* data_ = nullptr;
    uint32_t serial_ = 0;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace zivad
