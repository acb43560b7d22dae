/*
 * Plays effects and music through one backend and keeps its own record of what sounds. A path goes
 * through Load into a cached clip; effects then get a voice from ChooseVoice and PlayVoice, while
 * music goes straight to the backend's single music slot. Update must run regularly: it advances
 * the audio clock, retires finished voices and ends music. The clock times the throttle and the
 * age of voices on both backends, and on the silent one it also decides when sounds end. Voices,
 * sources and records point at cached clips, so ClearCache has to stop and forget them together.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/audio/AudioBackend.h"
#include "engine/resources/Resources.h"

namespace zivad {

namespace {

// End time of a looping voice: the clock never reaches it, so the silent backend keeps the loop
// alive.
constexpr double NEVER = std::numeric_limits<double>::infinity();

float Volume01(float v, float fallback) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : fallback;
}

std::string LastPart(std::string_view path) {
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// "Sounds/sfx_explosive" -> the .ogg or .wav beside it; a path that already
// ends in one of those is taken as it is.
Result<std::string> ResolveAudioFile(std::string_view path) {
    // The order matters: when both files exist, the .ogg wins.
    static constexpr const char* EXTENSIONS[] = {".ogg", ".wav"};
    const std::string p(path);
    for (const char* ext : EXTENSIONS) {
        const std::string e(ext);
        if (p.size() > e.size() && p.compare(p.size() - e.size(), e.size(), e) == 0) {
            // Resources::Resolve tries the bare path last.
            auto file = Resources::Resolve(p);
            // The result must still carry the extension that was asked for; another kind of file
            // that Resolve matched first is refused.
            if (file && file->size() >= e.size() && file->compare(file->size() - e.size(), e.size(), e) == 0)
                return file;
            return MakeError("sound '" + p + "' not found under " + Resources::AssetPath("Resources"));
        }
    }
    for (const char* ext : EXTENSIONS) {
        auto file = Resources::Resolve(p + ext);
        if (file) return file;
        // This depends on the wording of the error from Resources. If that text changes, an
        // invalid path is reported as not found instead.
        if (file.error().find("not a valid resource path") != std::string::npos)
            return MakeError("sound '" + p + "': not a valid resource path");
    }
    return MakeError("sound '" + p + "' not found under " + Resources::AssetPath("Resources") +
                     " (looked for .ogg and .wav)");
}

}  // namespace

// ------------------------------------------------------------------ system

AudioSystem::AudioSystem() : AudioSystem(AudioOptions{}) {}

AudioSystem::AudioSystem(AudioOptions options) : options_(options) {
    options_.voices = std::clamp(options_.voices, 1, 256);
    options_.maxVoicesPerClip = std::max(options_.maxVoicesPerClip, 1);
    // Must come before the max below: std::max(NaN, 0.0) returns NaN, and an infinite interval
    // would let a clip start only once.
    if (!std::isfinite(options_.repeatInterval)) options_.repeatInterval = 0.05;
    options_.repeatInterval = std::max(options_.repeatInterval, 0.0);

    bool headless = !Engine::HasCurrent() || Engine::Current().headless();
    bool wantDevice = options_.backend == AudioOptions::Backend::DEVICE ||
                      (options_.backend == AudioOptions::Backend::AUTO && !headless);
    if (wantDevice) {
        std::string why;
        backend_ =
            OpenMixerBackend(options_.voices, options_.deviceFrequency, options_.deviceBufferSamples, why);
        if (!backend_) Report("no audio device (" + why + "); playing silently");
    }
    // Reached for silent options, headless runs and a device that failed to open. From here on
    // backend_ is set, which is why the other methods use it unchecked.
    if (!backend_) backend_ = MakeSilentBackend();

    voices_.resize(static_cast<size_t>(options_.voices));
    mixer_.onChanged = [this](std::string_view name) {
        if (name == MIXER_MUSIC_VOLUME) music_.Apply();
        if (name == MIXER_SFX_VOLUME) ApplyAllVoiceVolumes();
    };
    // Without this the first Update would count the time before the system existed as audio time.
    lastRealtime_ = Time::realtimeSinceStartup();
    previousActive_ = active_;
    active_ = this;
}

AudioSystem::~AudioSystem() {
    // Clips are freed through the backend, so this has to come before the backend goes.
    ClearCache();
    backend_.reset();
    if (active_ == this) active_ = previousActive_;
}

bool AudioSystem::silent() const {
    return !backend_->isDevice();
}
std::string AudioSystem::backendName() const {
    return backend_->name();
}

void AudioSystem::Report(const std::string& message) {
    std::fprintf(stderr, "zivad: audio: %s\n", message.c_str());
    problems_.push_back(message);
}

void AudioSystem::AdvanceClock() {
    double real = Time::realtimeSinceStartup();
    double delta = real - lastRealtime_;
    // Moves on even while paused, so paused time is dropped and not caught up later.
    lastRealtime_ = real;
    if (!paused_ && delta > 0) clock_ += delta;
}

void AudioSystem::Update(float /*dt*/) {
    // The clock comes first because the voice and music checks below compare against it. It runs
    // on real time, so dt is not used.
    AdvanceClock();
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
        if (voices_[i].active && !VoiceAlive(i)) voices_[i].active = false;
    music_.Tick(clock_);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Settles the clock under the old state before the flag flips. Paused at 10 s and resumed 5 s
    // later, the clock goes on from 10: pausing counts the time so far, resuming discards the 5 s.
    AdvanceClock();
    paused_ = paused;
    backend_->SetPaused(paused);
}

// ------------------------------------------------------------------ clips

const AudioClip* AudioSystem::LoadEffect(std::string_view path) {
    return Load(path, ClipKind::EFFECT);
}
const AudioClip* AudioSystem::LoadMusic(std::string_view path) {
    return Load(path, ClipKind::MUSIC);
}

const AudioClip* AudioSystem::Load(std::string_view path, ClipKind kind) {
    // The caches are separate because a handle fits only its own kind; one path used both ways is
    // loaded twice.
    ClipCache& cache = kind == ClipKind::EFFECT ? effectClips_ : musicClips_;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();

    // A failure is cached as null so it is reported once and never retried
    // on every shot.
    auto& slot = cache[std::string(path)];
    auto file = ResolveAudioFile(path);
    if (!file) {
        Report(file.error() + "; it will not play");
        return nullptr;
    }
    auto info = ReadAudioFileInfo(*file);
    auto handle = backend_->Load(*file, kind);
    // Tests the Result, not the pointer in it: the silent backend's null handle is a success.
    if (!handle) {
        Report("sound '" + std::string(path) + "' (" + *file + ") cannot be loaded: " + handle.error() +
               "; it will not play");
        return nullptr;
    }
    // An unreadable header is not fatal yet; the decoder may still know the length. Only when it
    // has none either is the sound given up, and its handle freed.
    double length = info ? info->lengthSeconds : backend_->DecodedLength(*handle, kind);
    if (!info && length <= 0.0) {
        backend_->Free(*handle, kind);
        Report("sound '" + std::string(path) + "': " + info.error() + "; it will not play");
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->path_ = std::string(path);
    clip->name_ = LastPart(path);
    clip->file_ = *file;
    clip->length_ = length;
    clip->kind_ = kind;
    clip->handle_ = *handle;
    slot = std::move(clip);
    return slot.get();
}

void AudioSystem::ClearCache() {
    // Sounds stop before their handles are freed below. On music that is already stopped, this
    // still drops the clip pointer the source may hold.
    music_.Stop();
    effects_.Stop();
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        if (voices_[i].active) backend_->HaltChannel(i);
        Voice fresh;
        // The generation is the one thing carried over. A handle with generation 7 then meets 8
        // and is ignored, where a reset to 0 could let an old handle match again.
        fresh.generation = voices_[i].generation + 1;  // old handles go stale
        voices_[i] = fresh;
    }
    for (auto* cache : {&effectClips_, &musicClips_})
        for (auto& [path, clip] : *cache)
            if (clip) backend_->Free(clip->handle_, clip->kind_);
    effectClips_.clear();
    musicClips_.clear();
    // The recent records point at clips that were just freed; with a count of 0, Recent returns
    // its blank record.
    effects_.recentCount_ = 0;
}

// ------------------------------------------------------------------ voices

bool AudioSystem::VoiceAlive(int index) const {
    const Voice& v = voices_[index];
    if (!v.active) return false;
    // On a device the channel itself knows when it is done; endsAt counts only in the silent
    // backend.
    if (backend_->isDevice()) return backend_->ChannelPlaying(index);
    return clock_ < v.endsAt;
}

float AudioSystem::EffectGroupGain() const {
    // Muting leaves volume_ alone, so unmuting brings the old level back. Volume 0.5 with the
    // mixer at -20 dB gives 0.05. The result can exceed 1, so callers cap it after multiplying.
    return effects_.mute_ ? 0.f : effects_.volume_ * mixer_.Gain(MIXER_SFX_VOLUME);
}

float AudioSystem::MusicGain() const {
    return music_.mute_ ? 0.f : music_.volume_ * mixer_.Gain(MIXER_MUSIC_VOLUME);
}

void AudioSystem::ApplyVoiceVolume(int index) {
    // Gains over 0 dB lift quiet sources up to full volume, never past it.
    backend_->SetChannelVolume(index, std::min(voices_[index].volume * EffectGroupGain(), 1.f));
}

void AudioSystem::ApplyAllVoiceVolumes() {
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
        if (voices_[i].active) ApplyVoiceVolume(i);
}

// Picks the voice for a new sound, or -1 when there is none to give. A one-shot whose clip has
// used up its share takes over that clip's oldest one-shot, even while other voices are free: with
// a share of 4 and starts at 1.0, 1.1, 1.2 and 1.3, the fifth replaces the one from 1.0. Otherwise
// a free voice is used, then the oldest one-shot of any clip. Loops have no share limit and are
// not taken over while they play.
int AudioSystem::ChooseVoice(const AudioClip& clip, bool loop) {
    const int n = static_cast<int>(voices_.size());
    auto oldest = [&](auto&& eligible) {
        int best = -1;
        for (int i = 0; i < n; ++i)
            if (VoiceAlive(i) && eligible(voices_[i]) &&
                (best < 0 || voices_[i].startedAt < voices_[best].startedAt))
                best = i;
        return best;
    };
    // One clip never crowds out the rest: past its share it restarts itself.
    if (!loop && ActiveVoicesOf(clip) >= options_.maxVoicesPerClip)
        return oldest([&](const Voice& v) { return v.clip == &clip && !v.loop; });
    for (int i = 0; i < n; ++i)
        if (!VoiceAlive(i)) return i;
    // Loops belong to objects that expect them to keep going; take a one-shot.
    return oldest([](const Voice& v) { return !v.loop; });
}

VoiceHandle AudioSystem::PlayVoice(const AudioClip& clip, float volume, bool loop) {
    // A music handle is a different type and must not reach a channel.
    if (clip.kind() != ClipKind::EFFECT) return {};
    int index = ChooseVoice(clip, loop);
    if (index < 0) {
        // insert reports true only the first time, so a full set of loops is not reported on every
        // shot.
        if (reportedOnce_.insert("voices").second)
            Report("every voice holds a looping sound; '" + clip.path() + "' and later sounds are dropped");
        return {};
    }
    Voice& v = voices_[index];
    if (VoiceAlive(index)) backend_->HaltChannel(index);
    v.clip = &clip;
    // Stored without the group gain, so a later change of the sfx volume or mute can be applied to
    // it afresh.
    v.volume = Volume01(volume, 0.f);
    v.loop = loop;
    v.startedAt = clock_;
    v.endsAt = loop ? NEVER : clock_ + clip.length();
    // Makes handles from the voice's previous sound stale before the new one starts.
    v.generation++;
    v.active = backend_->PlayChannel(index, clip.handle_, loop, std::min(v.volume * EffectGroupGain(), 1.f));
    if (!v.active) {
        Report("sound '" + clip.path() + "' failed to start");
        return {};
    }
    return {index, v.generation};
}

bool AudioSystem::IsVoicePlaying(VoiceHandle handle) const {
    if (!handle.Valid() || handle.voice >= static_cast<int>(voices_.size())) return false;
    // The generation tells two sounds on one voice apart: handle {3, 7} stops matching once voice
    // 3 is reused and reaches 8.
    return voices_[handle.voice].generation == handle.generation && VoiceAlive(handle.voice);
}

void AudioSystem::StopVoice(VoiceHandle handle) {
    // A stale handle must do nothing here, or it would cut off the sound that took the voice over.
    if (!IsVoicePlaying(handle)) return;
    backend_->HaltChannel(handle.voice);
    voices_[handle.voice].active = false;
}

void AudioSystem::SetVoiceVolume(VoiceHandle handle, float volume) {
    if (!IsVoicePlaying(handle)) return;
    // A value that is not finite keeps the old volume.
    voices_[handle.voice].volume = Volume01(volume, voices_[handle.voice].volume);
    ApplyVoiceVolume(handle.voice);
}

int AudioSystem::activeVoiceCount() const {
    int n = 0;
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) n += VoiceAlive(i) ? 1 : 0;
    return n;
}

// Counts one-shots only; loops of the same clip are left out, as they are in the share limit of
// ChooseVoice.
int AudioSystem::ActiveVoicesOf(const AudioClip& clip) const {
    int n = 0;
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
        n += (voices_[i].clip == &clip && !voices_[i].loop && VoiceAlive(i)) ? 1 : 0;
    return n;
}

// ------------------------------------------------------------------ effects

bool EffectSource::PlayOneShot(std::string_view path, float volume) {
    const AudioClip* found = system_.LoadEffect(path);
    if (!found) return false;
    const AudioClip& clip = *found;
    // The clock moves only in Update and SetPaused, so calls within one frame normally see the
    // same time and a repeat has a gap of 0. At 0.05 s, a clip started at 1.00 is refused at 1.03
    // and plays at 1.06; an interval of 0 refuses nothing.
    const double now = system_.clock_;
    // Thirty bullets in one frame would otherwise stack into one loud crack.
    if (now - clip.lastStart_ < system_.options_.repeatInterval) {
        ++throttled_;
        return false;
    }
    VoiceHandle voice = system_.PlayVoice(clip, volume, false);
    if (!voice.Valid()) return false;
    // Set only after a real start, so refused calls do not push the next allowed start further
    // away.
    clip.lastStart_ = now;
    ++played_;
    // The head moves before the write, so it always marks the newest record; once the ring is full
    // the oldest is overwritten.
    recentHead_ = (recentHead_ + 1) % RECENT_CAPACITY;
    recent_[recentHead_] = {&clip, Volume01(volume, 0.f), now, Time::frameCount()};
    recentCount_ = std::min(recentCount_ + 1, RECENT_CAPACITY);
    return true;
}

// Counts back from the newest record; adding the capacity keeps the index from going negative.
// With the head at 1, index 3 gives (1 - 3 + 32) % 32 = 30. The reference points into the ring, so
// later shots can overwrite what it shows; copy the record to keep it.
const OneShotRecord& EffectSource::Recent(int index) const {
    static const OneShotRecord none{};
    if (index < 0 || index >= recentCount_) return none;
    return recent_[(recentHead_ - index + RECENT_CAPACITY) % RECENT_CAPACITY];
}

void EffectSource::Stop() {
    for (int i = 0; i < static_cast<int>(system_.voices_.size()); ++i) {
        auto& v = system_.voices_[i];
        // Loops are skipped because they belong to components, which stop them through their own
        // handles.
        if (v.active && !v.loop) {
            system_.backend_->HaltChannel(i);
            v.active = false;
        }
    }
}

void EffectSource::SetVolume(float volume) {
    volume_ = Volume01(volume, volume_);
    system_.ApplyAllVoiceVolumes();
}

void EffectSource::SetMute(bool mute) {
    mute_ = mute;
    system_.ApplyAllVoiceVolumes();
}

// ------------------------------------------------------------------ music

bool MusicSource::Play(std::string_view path, bool loop, float fadeInSeconds) {
    const AudioClip* clip = system_.LoadMusic(path);
    if (!clip) return false;
    float fade = std::isfinite(fadeInSeconds) ? std::max(fadeInSeconds, 0.f) : 0.f;
    float gain = std::min(system_.MusicGain(), 1.f);
    if (!system_.backend_->PlayMusic(clip->handle_, loop, fade, gain)) {
        system_.Report("music '" + clip->path() + "' failed to start");
        return false;
    }
    // Written only once the backend has accepted the piece. Setting PLAYING also cancels a
    // fade-out in progress, so Tick no longer looks at its end time.
    clip_ = clip;
    loop_ = loop;
    state_ = State::PLAYING;
    startedAt_ = system_.clock_;
    return true;
}

void MusicSource::Stop(float fadeOutSeconds) {
    if (state_ == State::STOPPED) {
        // A piece that ran out by itself is still held here; stopping it again lets it go.
        clip_ = nullptr;
        return;
    }
    float fade = std::isfinite(fadeOutSeconds) ? std::max(fadeOutSeconds, 0.f) : 0.f;
    // While paused the clock stands still and a fade could not finish, so the music is halted at
    // once.
    if (fade > 0.f && !system_.paused_) {
        system_.backend_->FadeOutMusic(fade);
        state_ = State::FADING_OUT;
        // Used by the silent backend: a fade of 1.5 s begun at 12 ends at 13.5.
        fadeEndsAt_ = system_.clock_ + fade;
        return;
    }
    system_.backend_->HaltMusic();
    state_ = State::STOPPED;
    clip_ = nullptr;
}

bool MusicSource::IsPlaying(std::string_view path) const {
    // Compares the path as it was requested, so the same file asked for with and without its
    // extension counts as two pieces.
    return state_ == State::PLAYING && clip_ && clip_->path() == path;
}

void MusicSource::SetVolume(float volume) {
    volume_ = Volume01(volume, volume_);
    Apply();
}

void MusicSource::SetMute(bool mute) {
    mute_ = mute;
    Apply();
}

void MusicSource::Apply() {
    system_.backend_->SetMusicVolume(std::min(system_.MusicGain(), 1.f));
}

void MusicSource::Tick(double now) {
    // Also guards clip_, which is set in the other two states and is read below. In the silent
    // backend a 30 s piece started at 5 ends at 35, while a looping one ends only through a fade.
    if (state_ == State::STOPPED) return;
    bool ended;
    if (system_.backend_->isDevice())
        ended = !system_.backend_->MusicPlaying();
    else
        ended = (state_ == State::FADING_OUT && now >= fadeEndsAt_) ||
                (!loop_ && now >= startedAt_ + clip_->length());
    if (!ended) return;
    // A piece that ran out stays on the source, as a stopped clip; one that
    // was stopped is let go.
    if (state_ == State::FADING_OUT) clip_ = nullptr;
    state_ = State::STOPPED;
}

}  // namespace zivad
