/*
 * Plays animations on numbered tracks and blends them into a skeleton's pose. Each track holds a
 * current entry, the entries queued after it (next) and those it is fading from (mixingFrom).
 * Setting or adding makes entries, Update moves their time and queues reports, Apply writes the
 * pose, and DrainEvents runs the callbacks. Entries come from a pool, and one that is dropped goes
 * back to it only after the report queue has been emptied, since queued reports hold raw pointers
 * to entries. Animations are held by pointer as well and must outlive their use here.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace zivad {

namespace {
// A frame step covering more loops than this reports only the last ones: a
// tiny looping animation under a huge step must not stall the frame.
constexpr int64_t MAX_PASSES_PER_UPDATE = 256;
// A callback that keeps queueing entries that start at once must not hang the
// frame either.
constexpr int MAX_SWITCHES_PER_UPDATE = 64;

// Maps the running track time into the animation. With a duration of 2 and a track time of 5, a
// loop gives 1 and a single play holds at 2. Zero length returns early because fmod by 0 is NaN.
float AnimationTimeOf(const detail::TrackEntryData& e) {
    const double d = e.animation->duration;
    if (d <= 0.0) return 0.f;
    if (e.loop) return static_cast<float>(std::fmod(e.trackTime, d));
    return static_cast<float>(std::min(e.trackTime, d));
}
}  // namespace

// ------------------------------------------------------------------ TrackEntry

static const std::string EMPTY_NAME;

// Returns a reference, so an empty handle needs a string of static lifetime to refer to.
const std::string& TrackEntry::animationName() const {
    auto* d = Get();
    return d ? d->animation->name : EMPTY_NAME;
}
const Animation* TrackEntry::animation() const {
    auto* d = Get();
    return d ? d->animation : nullptr;
}
int TrackEntry::trackIndex() const {
    auto* d = Get();
    return d ? d->track : -1;
}
bool TrackEntry::loop() const {
    auto* d = Get();
    return d && d->loop;
}
bool TrackEntry::isEmptyAnimation() const {
    auto* d = Get();
    return d && d->empty;
}
double TrackEntry::trackTime() const {
    auto* d = Get();
    return d ? d->trackTime : 0.0;
}
float TrackEntry::animationTime() const {
    auto* d = Get();
    return d ? AnimationTimeOf(*d) : 0.f;
}
float TrackEntry::duration() const {
    auto* d = Get();
    return d ? d->animation->duration : 0.f;
}
// A looping entry is never complete. The started test matters for a zero-length animation waiting
// out its delay, where 0 >= 0 would already hold.
bool TrackEntry::isComplete() const {
    auto* d = Get();
    return d && !d->loop && d->started && d->trackTime >= d->animation->duration;
}
float TrackEntry::timeScale() const {
    auto* d = Get();
    return d ? d->timeScale : 0.f;
}
// Negative, NaN and infinite scales all become 0, which freezes the entry. Fades still run, as mix
// time is not scaled.
TrackEntry& TrackEntry::SetTimeScale(float scale) {
    if (auto* d = Get()) d->timeScale = std::isfinite(scale) ? std::max(0.f, scale) : 0.f;
    return *this;
}
float TrackEntry::mixDuration() const {
    auto* d = Get();
    return d ? d->mixDuration : 0.f;
}
// With 0 the entry has its full weight at once; ApplyChain tests for this before dividing.
TrackEntry& TrackEntry::SetMixDuration(float seconds) {
    if (auto* d = Get()) d->mixDuration = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
    return *this;
}
float TrackEntry::alpha() const {
    auto* d = Get();
    return d ? d->alpha : 0.f;
}
// Scales what this entry adds to the pose, not how far its fade has come. At 0.5, a fully faded-in
// entry moves the pose halfway from the tracks below.
TrackEntry& TrackEntry::SetAlpha(float alpha) {
    if (auto* d = Get()) d->alpha = std::isfinite(alpha) ? Mathf::Clamp01(alpha) : 0.f;
    return *this;
}
TrackEntry& TrackEntry::OnStart(std::function<void(TrackEntry)> callback) {
    if (auto* d = Get()) {
        d->onStart = std::move(callback);
        // Tells CallEntry that a callback was set while one was running, so that it does not put
        // the old function back.
        ++d->callbackVersion;
    }
    return *this;
}
TrackEntry& TrackEntry::OnEvent(std::function<void(TrackEntry, const AnimationEvent&)> callback) {
    if (auto* d = Get()) {
        d->onEvent = std::move(callback);
        ++d->callbackVersion;
    }
    return *this;
}
TrackEntry& TrackEntry::OnComplete(std::function<void(TrackEntry)> callback) {
    if (auto* d = Get()) {
        d->onComplete = std::move(callback);
        ++d->callbackVersion;
    }
    return *this;
}
TrackEntry& TrackEntry::OnEnd(std::function<void(TrackEntry)> callback) {
    if (auto* d = Get()) {
        d->onEnd = std::move(callback);
        ++d->callbackVersion;
    }
    return *this;
}

// ------------------------------------------------------------------ AnimationState

AnimationState::AnimationState() : token_(std::make_shared<LifeToken>()) {
    queue_.reserve(32);
}

AnimationState::~AnimationState() {
    // The token is shared, so whoever still holds it can see that this object is gone.
    token_->alive = false;
}

// Takes a free entry or makes a new one. The entries are allocated singly, so their addresses hold
// while entries_ grows; tracks, links and queued reports rely on that. Without a previous entry
// there is no fade.
AnimationState::Entry* AnimationState::NewEntry(int track, const Animation& animation, bool loop,
                                                const Entry* previous) {
    Entry* e;
    if (!free_.empty()) {
        e = free_.back();
        free_.pop_back();
    } else {
        entries_.push_back(std::make_unique<Entry>());
        e = entries_.back().get();
    }
    // The serial has to survive the reset. FreePending raised it to cut off old handles, and
    // starting again from the default could make one of them match the new user of this entry.
    const uint32_t serial = e->serial;
    *e = Entry{};
    e->serial = serial;
    e->animation = &animation;
    e->track = track;
    e->loop = loop;
    e->mixDuration = previous ? GetMix(previous->animation, animation) : 0.f;
    return e;
}

void AnimationState::SetMix(const Animation& from, const Animation& to, float seconds) {
    // Pairs are matched by address, not by name, and setting a pair again replaces its time.
    seconds = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
    for (Mix& m : mixes_)
        if (m.from == &from && m.to == &to) {
            m.seconds = seconds;
            return;
        }
    mixes_.push_back({&from, &to, seconds});
}

float AnimationState::GetMix(const Animation* from, const Animation& to) const {
    for (const Mix& m : mixes_)
        if (m.from == from && m.to == &to) return m.seconds;
    return defaultMix;
}

void AnimationState::QueueEnd(Entry* e) {
    // An entry that never started (still waiting out its delay) reports no end.
    if (e->started && !e->ended) Queue(EventType::End, e);
    // Marked even when nothing was queued, so a later call for the same entry reports nothing.
    e->ended = true;
}

// Only marks the entry for release, because reports already queued may still point to it. The flag
// keeps it from being listed twice, which would put it in the pool twice and hand it to two
// owners.
void AnimationState::Dispose(Entry* e) {
    if (e->disposed) return;
    e->disposed = true;
    pendingFree_.push_back(e);
}

// Releases an entry and what it is fading from, however deep. No End is queued here: callers do
// that first for the entry that was current, and the older ones had theirs when they were
// replaced.
void AnimationState::DisposeChain(Entry* e) {
    while (e) {
        Entry* from = e->mixingFrom;
        e->mixingFrom = nullptr;
        Dispose(e);
        e = from;
    }
}

void AnimationState::DisposeNext(Entry* e) {
    Entry* n = e->next;
    e->next = nullptr;
    while (n) {
        Entry* after = n->next;
        n->next = nullptr;
        Dispose(n);  // never started: nothing to report
        n = after;
    }
}

// Must run with the queue empty, which both callers see to first. Clearing the callbacks here
// frees what they captured now, not when the entry is next used.
void AnimationState::FreePending() {
    for (Entry* e : pendingFree_) {
        ++e->serial;  // handles to it read as empty from now on
        e->onStart = nullptr;
        e->onEvent = nullptr;
        e->onComplete = nullptr;
        e->onEnd = nullptr;
        free_.push_back(e);
    }
    pendingFree_.clear();
}

// Makes entry current. End is queued for the old entry before Start for the new one, so listeners
// hear them in that order. The old entry's queue must already be dropped or begin with entry,
// since its link is simply cut.
void AnimationState::SetCurrent(int track, Entry* entry) {
    Entry* old = tracks_[static_cast<size_t>(track)];
    tracks_[static_cast<size_t>(track)] = entry;
    if (old) {
        QueueEnd(old);
        old->next = nullptr;
        // If A is playing and B and then C are set before the next Update or Apply, B was never
        // shown: C takes over A as the entry it fades from, and B is released.
        if (old->applied) {
            entry->mixingFrom = old;
        } else {
            // Never shown: fade from what was on screen instead.
            entry->mixingFrom = old->mixingFrom;
            old->mixingFrom = nullptr;
            Dispose(old);
        }
        entry->mixTime = 0.0;
    }
    // A positive delay leaves the entry current but not started; UpdateTrack counts it down and
    // queues Start. This happens for an entry added to a clear track.
    if (entry->delay <= 0.f) {
        entry->delay = 0.f;
        entry->started = true;
        Queue(EventType::Start, entry);
    }
}

TrackEntry AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    if (track < 0 || track >= TRACK_COUNT) return {};
    Entry* current = tracks_[static_cast<size_t>(track)];
    // Queued entries go without a report, since none of them has started.
    if (current) DisposeNext(current);
    Entry* e = NewEntry(track, animation, loop, current);
    // Recognised by address, so passing the shared empty animation behaves as an empty entry,
    // though with the mix time from the table.
    e->empty = &animation == &SkeletonData::EmptyAnimation();
    SetCurrent(track, e);
    DropIfMuted();
    return Handle(e);
}

// Appends to the track's queue. For the first entry on a clear track, delay is a countdown; for a
// later one it is stored as the track time of the entry before at which the switch happens. Zero
// or less means "relative to the end of the entry before".
AnimationState::Entry* AnimationState::AddEntry(int track, const Animation& animation, bool loop, float delay,
                                                bool empty, float emptyMix) {
    if (!std::isfinite(delay)) delay = 0.f;
    Entry* last = tracks_[static_cast<size_t>(track)];
    while (last && last->next) last = last->next;
    Entry* e = NewEntry(track, animation, loop, last);
    const float tableMix = e->mixDuration;
    e->empty = empty;
    if (empty) e->mixDuration = emptyMix;  // the caller already lined its fade up
    if (!last) {
        e->delay = std::max(0.f, delay);
        SetCurrent(track, e);
        return e;
    }
    last->next = e;
    if (delay <= 0.f) {
        const double d = last->animation->duration;
        double at = delay;
        if (d > 0.0) {
            // A loop switches at the end of the pass now running. With a duration of 2 and a track
            // time of 5 that is 2 * (1 + 2) = 6, and a mix of 0.2 brings it to 5.8, so the fade
            // finishes as the pass does. A single play uses its end, or the present if that has
            // passed.
            at += last->loop ? d * (1.0 + std::floor(last->trackTime / d)) : std::max(d, last->trackTime);
            at -= tableMix;
        } else {
            // There is no length to line up with, so the switch is due at the next update.
            at = last->trackTime;
        }
        // A long mix or a strongly negative delay can lead to before the start; that counts as 0.
        delay = static_cast<float>(std::max(0.0, at));
    }
    e->delay = delay;
    return e;
}

TrackEntry AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
    if (track < 0 || track >= TRACK_COUNT) return {};
    Entry* e = AddEntry(track, animation, loop, delay, &animation == &SkeletonData::EmptyAnimation(), 0.f);
    DropIfMuted();
    return Handle(e);
}

TrackEntry AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (track < 0 || track >= TRACK_COUNT) return {};
    Entry* current = tracks_[static_cast<size_t>(track)];
    if (current) DisposeNext(current);
    Entry* e = NewEntry(track, SkeletonData::EmptyAnimation(), false, current);
    e->empty = true;
    e->mixDuration = std::isfinite(mixDuration) ? std::max(0.f, mixDuration) : 0.f;
    SetCurrent(track, e);
    DropIfMuted();
    return Handle(e);
}

TrackEntry AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (track < 0 || track >= TRACK_COUNT) return {};
    // Cleaned before it is taken off the delay below, or a NaN here would spoil the delay too.
    mixDuration = std::isfinite(mixDuration) ? std::max(0.f, mixDuration) : 0.f;
    // The fade, not its start, lines up with the end of the entry before.
    if (delay <= 0.f) delay -= mixDuration;
    Entry* e = AddEntry(track, SkeletonData::EmptyAnimation(), false, delay, true, mixDuration);
    DropIfMuted();
    return Handle(e);
}

// Cuts the track at once, without a fade; SetEmptyAnimation is the way to fade out. End is queued
// before the entry is released, and the release waits until the queue is emptied.
void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= TRACK_COUNT) return;
    Entry* current = tracks_[static_cast<size_t>(track)];
    if (!current) return;
    DisposeNext(current);
    QueueEnd(current);
    DisposeChain(current);
    tracks_[static_cast<size_t>(track)] = nullptr;
    DropIfMuted();
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < TRACK_COUNT; ++t) ClearTrack(t);
}

void AnimationState::DropIfMuted() {
    // Reports of a switched-off owner would come out, stale, when it is
    // switched back on: they are dropped now instead.
    if (!DispatchAllowed() && !draining_) DiscardEvents();
}

TrackEntry AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= TRACK_COUNT) return {};
    return Handle(tracks_[static_cast<size_t>(track)]);
}

// ------------------------------------------------------------------ time

void AnimationState::Update(float delta) {
    if (!(delta >= 0.f)) delta = 0.f;  // also catches NaN
    // Callbacks do not run here: reports are queued and wait for DrainEvents, so no user code
    // changes the tracks during the loop.
    for (int t = 0; t < TRACK_COUNT; ++t) UpdateTrack(t, delta);
}

void AnimationState::UpdateMixingFrom(Entry* to, float delta) {
    Entry* from = to->mixingFrom;
    if (!from) return;
    // Goes down the chain first, so the oldest fade advances before the newer ones.
    UpdateMixingFrom(from, delta);
    // A fading entry keeps moving (its pose does) but reports nothing: it
    // ended when it was replaced.
    from->trackTime += static_cast<double>(delta) * from->timeScale;
    to->mixTime += delta;
    // Once this fade is over, everything below it has weight 0. The whole chain is released, even
    // if a fade further down was still under way.
    if (to->mixTime >= to->mixDuration) {
        DisposeChain(from);
        to->mixingFrom = nullptr;
    }
}

void AnimationState::UpdateTrack(int track, float delta) {
    Entry* e = tracks_[static_cast<size_t>(track)];
    if (!e) return;
    if (e->mixingFrom)
        UpdateMixingFrom(e, delta);
    else if (e->started && e->mixTime < e->mixDuration)
        e->mixTime += delta;  // fading in over the tracks below

    // The part of the step not yet spent, in unscaled seconds. It passes from entry to entry, so a
    // switch in the middle of a frame loses no time.
    double remaining = delta;
    for (int switches = 0;; ++switches) {
        e = tracks_[static_cast<size_t>(track)];
        if (!e) return;
        if (!e->started) {
            e->delay -= static_cast<float>(remaining);
            if (e->delay > 0.f) return;
            // Time beyond the delay is played at once: a delay of 0.1 under a step of 0.25 leaves
            // 0.15 for the entry and its fade.
            remaining = -e->delay;
            e->delay = 0.f;
            e->started = true;
            e->mixTime += remaining;
            Queue(EventType::Start, e);
        }
        const double step = remaining * e->timeScale;
        Entry* next = e->next;
        if (next && switches < MAX_SWITCHES_PER_UPDATE) {
            // need and step are both in this entry's track time, with its time scale applied. At
            // track time 0.9, with the switch at 1.0, a scale of 2 and 0.3 s left, need is 0.1 and
            // step 0.6. The switch uses 0.1 / 2 = 0.05 s and leaves 0.25 s for the next entry.
            const double need = next->delay - e->trackTime;
            if (need <= step) {
                const double advance = std::max(0.0, need);
                // Land exactly on the switch time so a loop end there is not
                // lost to rounding.
                AdvanceTo(e, std::max(e->trackTime, static_cast<double>(next->delay)));
                // At scale 0 the switch was already due and took no time, so nothing is deducted
                // and there is no division by 0.
                remaining =
                    e->timeScale > 0.f ? std::max(0.0, remaining - advance / e->timeScale) : remaining;
                next->delay = 0.f;
                // AdvanceTo has marked e as applied, so it becomes the entry that next fades from.
                // The delay is zeroed beforehand so that next starts right here.
                SetCurrent(track, next);
                // The replaced entry fades on through the rest of the step.
                next->mixTime += remaining;
                if (next->mixingFrom) {
                    next->mixingFrom->trackTime += remaining * next->mixingFrom->timeScale;
                    // A mix of 0 ends here at once, so the replaced entry never reaches Apply.
                    if (next->mixTime >= next->mixDuration) {
                        DisposeChain(next->mixingFrom);
                        next->mixingFrom = nullptr;
                    }
                }
                // The new entry now plays the remaining time and may itself hand over. After 64
                // switches the current entry takes the rest of the step, and the queue waits for
                // the next update.
                continue;
            }
        }
        AdvanceEntry(e, step);
        // An empty entry clears its track once the fade it carries is over.
        if (e->empty && !e->next && !e->mixingFrom && e->trackTime >= e->mixDuration) {
            QueueEnd(e);
            DisposeChain(e);
            tracks_[static_cast<size_t>(track)] = nullptr;
        }
        return;
    }
}

void AnimationState::AdvanceEntry(Entry* e, double step) {
    AdvanceTo(e, e->trackTime + step);
}

// Moves the entry to now and reports what lies after the last reported time, up to and including
// now. Because the window is open at its start, an event on the boundary of two updates fires
// once. A negative eventTime means nothing has been reported yet, which lets an event at time 0
// fire.
void AnimationState::AdvanceTo(Entry* e, double now) {
    e->applied = true;  // it has played, so whatever replaces it fades from it
    const double last = e->eventTime;
    e->trackTime = now;
    e->eventTime = now;
    if (e->empty) return;
    const auto& events = e->animation->events;
    const double d = e->animation->duration;
    if (!e->loop || d <= 0.0) {
        if (e->loop) {
            // A looping animation without length: one pass per update that moves time.
            if (now <= last && last >= 0.0) return;
            for (const AnimationEvent& ev : events) Queue(EventType::Event, e, &ev);
            Queue(EventType::Complete, e);
            return;
        }
        for (const AnimationEvent& ev : events)
            if (ev.time > last && ev.time <= now) Queue(EventType::Event, e, &ev);
        // True only for the step that reaches the end, so Complete comes once, after the events of
        // that step.
        if (last < d && d <= now) Queue(EventType::Complete, e);
        return;
    }
    // Walks the loop passes that the step touches. With a duration of 2, going from 1.5 to 4.5
    // covers passes 0 to 2: an event at 0.5 fires at 2.5 and 4.5, and Complete at 2 and 4, in time
    // order.
    int64_t firstPass = last < 0.0 ? 0 : static_cast<int64_t>(std::floor(last / d));
    const int64_t lastPass = static_cast<int64_t>(std::floor(now / d));
    firstPass = std::max(firstPass, lastPass - MAX_PASSES_PER_UPDATE);
    for (int64_t k = firstPass; k <= lastPass; ++k) {
        const double base = static_cast<double>(k) * d;
        for (const AnimationEvent& ev : events) {
            const double at = base + ev.time;
            if (at > last && at <= now) Queue(EventType::Event, e, &ev);
        }
        const double end = base + d;
        if (end > last && end <= now) Queue(EventType::Complete, e);
    }
}

// ------------------------------------------------------------------ pose

void AnimationState::Apply(Skeleton& skeleton) {
    const auto& data = skeleton.data();
    // The scratch arrays follow the skeleton's size and are kept between calls to avoid allocating
    // each frame.
    if (boneAcc_.size() != data.bones().size()) boneAcc_.assign(data.bones().size(), BoneAcc{});
    if (slotAcc_.size() != data.slots().size()) slotAcc_.assign(data.slots().size(), SlotAcc{});
    touchedBones_.reserve(data.bones().size());
    touchedSlots_.reserve(data.slots().size());
    skeleton.ResetToSetup();
    auto& bones = skeleton.bones();
    auto& slots = skeleton.slots();
    for (int t = 0; t < TRACK_COUNT; ++t) {
        Entry* e = tracks_[static_cast<size_t>(t)];
        if (!e) continue;
        // A new stamp makes whatever the last track left in the accumulators stale, without
        // clearing whole arrays. ApplyEntry resets an item when it first touches it.
        ++stamp_;
        touchedBones_.clear();
        touchedSlots_.clear();
        ApplyChain(skeleton, e, 1.f);
        // Each track's result becomes the base for the next one up.
        for (int b : touchedBones_) {
            BoneAcc& a = boneAcc_[static_cast<size_t>(b)];
            BonePose& p = bones[static_cast<size_t>(b)];
            // The accumulators hold weighted differences from the pose below, so adding them gives
            // the blend.
            p.rotation += a.rotation;
            p.position += a.translation;
            p.scale += a.scale;
        }
        for (int s : touchedSlots_) {
            SlotAcc& a = slotAcc_[static_cast<size_t>(s)];
            SlotPose& p = slots[static_cast<size_t>(s)];
            p.color = Color(p.color.r + a.color[0], p.color.g + a.color[1], p.color.b + a.color[2],
                            p.color.a + a.color[3]);
            // Attachments do not blend: the heaviest say wins, the track
            // below counting with what is left of the weight.
            if (a.attachmentKeyed && a.bestWeight >= 1.f - a.attachmentWeight) p.attachment = a.best;
        }
    }
}

void AnimationState::ApplyChain(Skeleton& skeleton, Entry* e, float weight) {
    // The entry fades in over its mix duration, over what it replaced or,
    // on a track that was clear, over the tracks below.
    const float m =
        e->mixDuration > 0.f ? Mathf::Clamp01(static_cast<float>(e->mixTime / e->mixDuration)) : 1.f;
    // The shares of a chain add up to weight. If C is 0.2 into its fade from B, and B 0.5 into its
    // fade from a settled A, then C gets 0.2, B 0.8 * 0.5 = 0.4 and A 0.4.
    if (e->mixingFrom) ApplyChain(skeleton, e->mixingFrom, weight * (1.f - m));
    const float own = weight * m;
    e->applied = true;
    if (!e->started) return;  // waiting out its delay: shows what is below
    ApplyEntry(skeleton, e, own * e->alpha);
}

void AnimationState::ApplyEntry(Skeleton& skeleton, Entry* e, float w) {
    // An empty entry adds nothing, so its share of the weight falls to the tracks below. That is
    // how a fade to empty lets go of a track.
    if (w <= 0.f || e->empty) return;
    const Animation& anim = *e->animation;
    const float time = AnimationTimeOf(*e);
    const auto& rest = skeleton.data().bones();
    const auto& bones = skeleton.bones();
    for (const BoneTimeline& tl : anim.bones) {
        const size_t b = static_cast<size_t>(tl.bone);
        BoneAcc& a = boneAcc_[b];
        if (a.stamp != stamp_) {
            a = BoneAcc{stamp_, 0.f, {}, {}};
            touchedBones_.push_back(tl.bone);
        }
        // Every entry's pose is blended against the same base (the tracks
        // below), so fading between two entries never dips through it.
        const BonePose& base = bones[b];
        if (!tl.rotate.empty()) {
            // Rotation keys are offsets from the bone's rest pose, as translation keys are; scale
            // keys multiply the rest scale.
            const float v = rest[b].rotation + tl.rotate.Sample(time)[0];
            // A plain difference from 350 to 10 degrees would be -340 and swing the bone the long
            // way round.
            a.rotation += w * Mathf::DeltaAngle(base.rotation, v);
        }
        if (!tl.translate.empty()) {
            const auto v = tl.translate.Sample(time);
            // With rest 10, key 5, base 12 and weight 0.5 this adds (15 - 12) * 0.5 = 1.5, giving
            // 13.5, halfway between the pose below and the animation.
            a.translation += (rest[b].position + Vec2{v[0], v[1]} - base.position) * w;
        }
        if (!tl.scale.empty()) {
            const auto v = tl.scale.Sample(time);
            a.scale += (Vec2{rest[b].scale.x * v[0], rest[b].scale.y * v[1]} - base.scale) * w;
        }
    }
    const auto& slots = skeleton.slots();
    for (const SlotTimeline& tl : anim.slots) {
        const size_t s = static_cast<size_t>(tl.slot);
        SlotAcc& a = slotAcc_[s];
        if (a.stamp != stamp_) {
            a = SlotAcc{};
            a.stamp = stamp_;
            touchedSlots_.push_back(tl.slot);
        }
        if (!tl.color.empty()) {
            const auto v = tl.color.Sample(time);
            const Color& base = slots[s].color;
            // Colour keys are absolute values, not offsets from the slot's setup colour.
            a.color[0] += w * (v[0] - base.r);
            a.color[1] += w * (v[1] - base.g);
            a.color[2] += w * (v[2] - base.b);
            a.color[3] += w * (v[3] - base.a);
        }
        if (!tl.attachment.empty()) {
            const int id = tl.attachment.Sample(time);
            if (id != StepTrack::NOT_KEYED) {
                a.attachmentKeyed = true;
                // Apply compares the best weight with what is left over. A single entry at 0.3
                // loses, as 0.3 < 0.7, and the attachment below stays; at 0.6 it wins against 0.4.
                a.attachmentWeight += w;
                // On equal weights the later one wins, which is the newer entry, because a chain
                // is applied oldest first.
                if (w >= a.bestWeight) {
                    a.bestWeight = w;
                    a.best = id;
                }
            }
        }
    }
}

// ------------------------------------------------------------------ reports

template <typename Fn, typename... Args>
void AnimationState::CallEntry(Entry* e, Fn Entry::*member, Args&&... args) {
    Fn& slot = e->*member;
    if (!slot) return;
    // Moved out while it runs, so a callback that replaces itself does not
    // destroy the function it is running in.
    Fn fn = std::move(slot);
    // A moved-from std::function is valid but unspecified, so it is emptied explicitly.
    slot = nullptr;
    const uint32_t version = e->callbackVersion;
    fn(std::forward<Args>(args)...);
    // Put back only if no setter ran during the call; otherwise the callback's own choice stands.
    // The entry is still valid here, because entries are not released while reports are being
    // delivered.
    if (e->callbackVersion == version) e->*member = std::move(fn);
}

void AnimationState::DrainEvents() {
    // A callback may lead back here. The outer loop goes on to deliver what was queued meanwhile,
    // so the inner call has nothing to do.
    if (draining_) return;
    draining_ = true;
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Asked before each report, since a callback may have switched the owner off. The reports
        // that are left are then dropped by the clear below.
        if (!DispatchAllowed()) break;
        const QueuedEvent q = queue_[i];  // a copy: callbacks may grow the queue
        TrackEntry h = Handle(q.entry);
        switch (q.type) {
            case EventType::Start:
                CallEntry(q.entry, &Entry::onStart, h);
                // The entry's own callback runs before the shared listener, and permission is
                // asked again in between because that callback may have withdrawn it.
                if (listener_ && DispatchAllowed()) listener_->OnStart(h);
                break;
            case EventType::Event:
                CallEntry(q.entry, &Entry::onEvent, h, *q.event);
                if (listener_ && DispatchAllowed()) listener_->OnEvent(h, *q.event);
                break;
            case EventType::Complete:
                CallEntry(q.entry, &Entry::onComplete, h);
                if (listener_ && DispatchAllowed()) listener_->OnComplete(h);
                break;
            case EventType::End:
                CallEntry(q.entry, &Entry::onEnd, h);
                if (listener_ && DispatchAllowed()) listener_->OnEnd(h);
                break;
        }
    }
    queue_.clear();
    draining_ = false;
    // Last, once no queued report or running callback refers to an entry waiting for release.
    FreePending();
}

void AnimationState::DiscardEvents() {
    queue_.clear();
    // During a drain the entry whose callback is running may itself be waiting for release, so
    // freeing is left to DrainEvents. The emptied queue ends its loop.
    if (!draining_) FreePending();
}

}  // namespace zivad
