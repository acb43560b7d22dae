/*
 * Plays keyed clips on the object's local transform and a colour, one at a time, with a queue
 * behind the current one. Tick moves time on, switching clips as they end, and Advance collects
 * the events and completions passed on the way. Only when the pose is written and the state
 * settled are these reports emitted, so a handler sees the new pose and may start another clip.
 * The clip being played is held by shared pointer, apart from the list of clips.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/AnimationSystem.h"

namespace zivad {

namespace {
// Gives currentClip() something that outlives the call, as it returns a reference.
const std::string EMPTY;
constexpr int MAX_CLIP_SWITCHES_PER_TICK = 64;
constexpr int64_t MAX_PASSES_PER_TICK = 256;
}  // namespace

ClipPlayer::~ClipPlayer() {
    if (system_) system_->Remove(this);
}

void ClipPlayer::Awake() {
    system_ = AnimationSystem::Find();
    if (system_)
        system_->Add(this);
    else
        std::fprintf(stderr, "ClipPlayer on '%s': the engine has no AnimationSystem; it will not play\n",
                     name().c_str());
}

void ClipPlayer::OnDestroy() {
    if (system_) system_->Remove(this);
    system_ = nullptr;
}

Status ClipPlayer::AddClip(AnimationClip clip) {
    return AddClip(std::make_shared<const AnimationClip>(std::move(clip)));
}

Status ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return MakeError("clip: none given");
    if (auto ok = clip->Check(); !ok) return ok;
    for (auto& c : clips_)
        if (c->name == clip->name) {
            // Swaps only the list's pointer: a clip of this name already playing or queued carries
            // on with its old data until it is played again.
            c = std::move(clip);
            return Ok{};
        }
    clips_.push_back(std::move(clip));
    return Ok{};
}

Status ClipPlayer::LoadClips(const std::string& resourcePath) {
    auto loaded = AnimationClip::Load(resourcePath);
    if (!loaded) return Error{loaded.error()};
    // Stops at the first clip refused; those before it stay added.
    for (auto& c : *loaded)
        if (auto ok = AddClip(c); !ok) return ok;
    return Ok{};
}

const std::shared_ptr<const AnimationClip>* ClipPlayer::Find(std::string_view name) const {
    for (auto& c : clips_)
        if (c->name == name) return &c;
    return nullptr;
}

const std::string& ClipPlayer::currentClip() const {
    return current_ ? current_->name : EMPTY;
}

void ClipPlayer::Start(const std::shared_ptr<const AnimationClip>& clip) {
    current_ = clip;
    time_ = 0.0;
    // Below zero, so that an event keyed at time 0 passes the "later than last" test on the first
    // Advance.
    eventTime_ = -1.0;
}

bool ClipPlayer::Play(std::string_view name) {
    auto* clip = Find(name);
    if (!clip) return false;
    queue_.clear();
    fade_ = 0.f;
    Start(*clip);
    ApplyPose();
    return true;
}

bool ClipPlayer::CrossFade(std::string_view name, float fadeSeconds) {
    auto* clip = Find(name);
    if (!clip) return false;
    if (gameObject()) {
        // The fade starts from whatever the object shows now, even halfway through another fade,
        // so starting one never jumps.
        fromPosition_ = transform().localPosition();
        fromScale_ = transform().localScale();
        fromRotation_ = transform().localRotation();
    }
    fromColor_ = color_;
    fade_ = std::isfinite(fadeSeconds) ? std::max(0.f, fadeSeconds) : 0.f;
    fadeTime_ = 0.f;
    queue_.clear();
    Start(*clip);
    ApplyPose();
    return true;
}

bool ClipPlayer::PlayQueued(std::string_view name) {
    auto* clip = Find(name);
    if (!clip) return false;
    if (!current_) return Play(name);
    queue_.push_back(*clip);
    return true;
}

void ClipPlayer::Stop() {
    current_.reset();
    queue_.clear();
    fade_ = 0.f;
}

// Reports what lies in the span after the last reported time up to and including `to`, so
// adjoining spans neither miss nor repeat a report. With a looping clip of 1 s going from 0.9 to
// 2.1, passes 0 to 2 are visited and completions at 1.0 and 2.0 are reported, each before the
// events of the next pass.
void ClipPlayer::Advance(double to) {
    const AnimationClip& clip = *current_;
    const double last = eventTime_;
    time_ = eventTime_ = to;
    const double d = clip.duration;
    if (!clip.loop || d <= 0.0) {
        for (const ClipEvent& ev : clip.events)
            if (ev.time > last && ev.time <= to) reports_.push_back({&ev, current_});
        if (last < d && d <= to) reports_.push_back({nullptr, current_});
        return;
    }
    int64_t first = last < 0.0 ? 0 : static_cast<int64_t>(std::floor(last / d));
    const int64_t lastPass = static_cast<int64_t>(std::floor(to / d));
    // Bounds the work when a very short loop meets a long step; passes further back go unreported,
    // though time still moves on in full.
    first = std::max(first, lastPass - MAX_PASSES_PER_TICK);
    for (int64_t k = first; k <= lastPass; ++k) {
        const double base = static_cast<double>(k) * d;
        for (const ClipEvent& ev : clip.events)
            if (base + ev.time > last && base + ev.time <= to) reports_.push_back({&ev, current_});
        if (base + d > last && base + d <= to) reports_.push_back({nullptr, current_});
    }
}

void ClipPlayer::Tick(float delta) {
    // Written as a negated test so that NaN is turned away along with negative steps.
    if (!current_ || !(delta >= 0.f)) return;
    // The fade runs on the plain delta; speed scales only the clip's own time.
    if (fade_ > 0.f) fadeTime_ += delta;
    double remaining = static_cast<double>(delta) * std::max(0.f, speed);
    bool finished = false;
    for (int switches = 0; current_; ++switches) {
        const double d = current_->duration;
        const bool loops = current_->loop && d > 0.0;
        // Where this clip hands over: its end, or the end of this loop when
        // something is queued.
        double handover = -1.0;
        if (!loops)
            handover = d;
        else if (!queue_.empty())
            handover = (std::floor(time_ / d) + 1.0) * d;
        if (handover < 0.0 || time_ + remaining < handover || switches >= MAX_CLIP_SWITCHES_PER_TICK) {
            Advance(time_ + remaining);
            break;
        }
        // Time left past the handover goes to the next clip, so queued clips keep exact time: at
        // 0.9 of a 1 s clip with 0.3 to go, the next one starts 0.2 in. It must be worked out
        // before Advance changes time_.
        remaining = time_ + remaining - handover;
        Advance(handover);
        if (queue_.empty()) {
            finished = true;
            break;
        }
        auto next = queue_.front();
        queue_.erase(queue_.begin());
        fade_ = 0.f;
        Start(next);
    }
    ApplyPose();
    // After ApplyPose, which does nothing without a current clip, and before the reports, so that
    // a clip started by an onComplete handler isn't wiped.
    if (finished) current_.reset();  // holds its last pose
    reporting_ = true;
    for (size_t i = 0; i < reports_.size(); ++i) {
        // Asked again before each report, since a handler may switch the object off; the reports
        // left are then dropped.
        if (!CanReport()) break;
        const Report r = reports_[i];
        if (r.event)
            onEvent.Emit(*r.event);
        else
            onComplete.Emit(r.clip->name);
    }
    reports_.clear();
    reporting_ = false;
}

void ClipPlayer::ApplyPose() {
    if (!current_ || !gameObject()) return;
    const AnimationClip& clip = *current_;
    const double d = clip.duration;
    // A loop exactly at its end shows its first pose, while a clip that doesn't loop is held at
    // its last.
    const float t = d <= 0.0    ? 0.f
                    : clip.loop ? static_cast<float>(std::fmod(time_, d))
                                : static_cast<float>(std::min(time_, d));
    const float u = fade_ > 0.f ? Mathf::Clamp01(fadeTime_ / fade_) : 1.f;
    // Exactly the clip's values once no fade is under way.
    const bool fading = u < 1.f;
    Transform& tr = transform();
    // A channel without keys is skipped, leaving that property to whoever else sets it.
    if (!clip.position.empty()) {
        auto v = clip.position.Sample(t);
        const Vec2 p{v[0], v[1]};
        tr.SetLocalPosition(fading ? Vec2::Lerp(fromPosition_, p, u) : p);
    }
    if (!clip.scale.empty()) {
        auto v = clip.scale.Sample(t);
        const Vec2 s{v[0], v[1]};
        tr.SetLocalScale(fading ? Vec2::Lerp(fromScale_, s, u) : s);
    }
    if (!clip.rotation.empty()) {
        const float r = clip.rotation.Sample(t)[0];
        // Blends the plain numbers, not the shorter way round: from 350 to 10, halfway is 180.
        tr.SetLocalRotation(fading ? Mathf::LerpUnclamped(fromRotation_, r, u) : r);
    }
    if (!clip.color.empty()) {
        auto v = clip.color.Sample(t);
        const Color c(v[0], v[1], v[2], v[3]);
        color_ = fading ? Color::Lerp(fromColor_, c, u) : c;
    }
    // Comes after the colour channel so that alpha keys win over the colour's own alpha.
    if (!clip.alpha.empty()) {
        const float a = clip.alpha.Sample(t)[0];
        color_.a = fading ? Mathf::LerpUnclamped(fromColor_.a, a, u) : a;
    }
}

bool ClipPlayer::CanReport() const {
    const GameObject* o = gameObject();
    return o && IsAlive() && !isPendingDestroy() && o->activeInHierarchy() && !o->isPendingDestroy();
}

}  // namespace zivad
