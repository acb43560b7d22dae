#pragma once
// Tracks of animations over one skeleton: setting, queueing and clearing
// entries, the fades between them, and the start / event / complete / end
// reports. The rules are written down in engine/anim/README.md.
//
// Reports are queued, both by calls that change a track (the replaced entry's
// end, the new entry's start) and while time advances, and handed out by
// DrainEvents() in the order they were raised. So callbacks set on the handle
// SetAnimation returns do hear that entry's start. A callback may call back
// into the state: what that raises is reported after the reports already
// waiting, in the same drain. While the listener refuses reports they are
// dropped, never saved up.
#include <array>
#include <memory>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"

namespace zivad {

class AnimationStateListener {
public:
    virtual ~AnimationStateListener() = default;
    // False: reports are dropped (the owner is switched off or going away).
    virtual bool CanDispatch() const { return true; }
    virtual void OnStart(TrackEntry) {}
    virtual void OnEvent(TrackEntry, const AnimationEvent&) {}
    virtual void OnComplete(TrackEntry) {}
    virtual void OnEnd(TrackEntry) {}
};

class AnimationState {
public:
    static constexpr int TRACK_COUNT = 4;

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void SetListener(AnimationStateListener* listener) { listener_ = listener; }

    // Track indices outside 0..3 give an empty handle and change nothing.
    TrackEntry SetAnimation(int track, const Animation& animation, bool loop);
    // delay > 0: starts that many seconds into the entry before it (its track
    // time). delay <= 0: starts at the end of the entry before it (the end of
    // its current loop for a looping one) less the mix set for the pair (or
    // the default mix) when queued, plus delay.
    TrackEntry AddAnimation(int track, const Animation& animation, bool loop, float delay);
    TrackEntry SetEmptyAnimation(int track, float mixDuration);
    // delay <= 0: the fade ends when the entry before it ends.
    TrackEntry AddEmptyAnimation(int track, float mixDuration, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry GetCurrent(int track) const;

    float defaultMix = 0.f;
    void SetMix(const Animation& from, const Animation& to, float seconds);
    float GetMix(const Animation* from, const Animation& to) const;

    // Moves every track on by delta seconds (already scaled), queueing reports.
    void Update(float delta);
    // Poses the skeleton: rest pose, then tracks 0 to 3, each overriding the
    // ones below on what it keys.
    void Apply(Skeleton& skeleton);
    void DrainEvents();
    // Drops reports not yet handed out (the owner was switched off).
    void DiscardEvents();
    bool hasQueuedEvents() const { return !queue_.empty(); }

private:
    using Entry = detail::TrackEntryData;
    enum class EventType : uint8_t { Start, Event, Complete, End };
    struct QueuedEvent {
        EventType type;
        Entry* entry;
        const AnimationEvent* event;
    };
    struct BoneAcc {
        uint32_t stamp = 0;
        float rotation = 0.f;
        Vec2 translation;
        Vec2 scale;
    };
    struct SlotAcc {
        uint32_t stamp = 0;
        std::array<float, 4> color{};
        float attachmentWeight = 0.f;  // summed over entries keying the attachment
        float bestWeight = 0.f;
        int best = -1;
        bool attachmentKeyed = false;
    };

    TrackEntry Handle(Entry* e) const { return TrackEntry(e, token_); }
    Entry* NewEntry(int track, const Animation& animation, bool loop, const Entry* previous);
    Entry* AddEntry(int track, const Animation& animation, bool loop, float delay, bool empty,
                    float emptyMix);
    void SetCurrent(int track, Entry* entry);
    void UpdateTrack(int track, float delta);
    void UpdateMixingFrom(Entry* to, float delta);
    void AdvanceEntry(Entry* e, double step);
    void AdvanceTo(Entry* e, double trackTime);
    void ApplyChain(Skeleton& skeleton, Entry* e, float weight);
    void ApplyEntry(Skeleton& skeleton, Entry* e, float weight);
    void Queue(EventType type, Entry* e, const AnimationEvent* ev = nullptr) {
        queue_.push_back({type, e, ev});
    }
    void QueueEnd(Entry* e);
    void Dispose(Entry* e);
    void DisposeChain(Entry* e);  // e and every entry it fades from
    void DisposeNext(Entry* e);   // the entries queued after e
    void FreePending();
    void DropIfMuted();
    bool DispatchAllowed() const { return !listener_ || listener_->CanDispatch(); }
    template <typename Fn, typename... Args>
    void CallEntry(Entry* e, Fn Entry::*member, Args&&... args);

    std::array<Entry*, TRACK_COUNT> tracks_{};
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> free_;
    std::vector<Entry*> pendingFree_;
    std::vector<QueuedEvent> queue_;
    bool draining_ = false;
    AnimationStateListener* listener_ = nullptr;
    std::shared_ptr<LifeToken> token_;
    struct Mix {
        const Animation* from;
        const Animation* to;
        float seconds;
    };
    std::vector<Mix> mixes_;
    // Per-track blending scratch, sized on first use.
    std::vector<BoneAcc> boneAcc_;
    std::vector<SlotAcc> slotAcc_;
    std::vector<int> touchedBones_;
    std::vector<int> touchedSlots_;
    uint32_t stamp_ = 0;
};

}  // namespace zivad
