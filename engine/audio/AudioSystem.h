#pragma once
// Sound on SDL2_mixer: one music source, one effect source for overlapping
// one-shots, looping voices for components (AudioSource), and a mixer with
// decibel parameters. Headless runs, and runs where no audio device opens,
// use a silent backend that keeps the same books (what music is on, which
// one-shots started, which voices are busy and for how long) without
// touching SDL audio, so the game and its tests read the same state.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace zivad {

class AudioSystem;
class AudioBackend;

struct AudioOptions {
    // AUTO: the device unless the engine runs headless (or there is no
    // engine); SILENT never touches SDL audio; DEVICE tries the device and
    // falls back to silence, saying why.
    enum class Backend { AUTO, SILENT, DEVICE } backend = Backend::AUTO;
    int voices = 24;               // effect voices mixed at once
    int maxVoicesPerClip = 4;      // one clip never takes more than this many
    double repeatInterval = 0.05;  // seconds before the same clip may start again
    int deviceFrequency = 44100;
    int deviceBufferSamples = 1024;
};

// Identifies one playing of a clip on a voice; goes stale when the voice is
// taken by another sound.
struct VoiceHandle {
    int voice = -1;
    uint32_t generation = 0;
    bool Valid() const { return voice >= 0; }
};

class MusicSource {
public:
    // Starts the piece (from the top, also when it is already on). A missing
    // clip is reported once and leaves the current music as it is.
    bool Play(std::string_view path, bool loop = true, float fadeInSeconds = 0.f);
    // Fades out and then lets go of the clip; 0 stops at once.
    void Stop(float fadeOutSeconds = 0.f);

    const AudioClip* clip() const { return clip_; }  // held clip, also after a one-time piece ended
    bool isPlaying() const { return state_ != State::STOPPED; }
    bool isFadingOut() const { return state_ == State::FADING_OUT; }
    // This clip is held and playing (not on its way out).
    bool IsPlaying(std::string_view path) const;
    bool loop() const { return loop_; }

    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);

private:
    friend class AudioSystem;
    enum class State { STOPPED, PLAYING, FADING_OUT };
    explicit MusicSource(AudioSystem& system) : system_(system) {}
    void Apply();
    void Tick(double now);

    AudioSystem& system_;
    const AudioClip* clip_ = nullptr;
    State state_ = State::STOPPED;
    bool loop_ = true;
    double startedAt_ = 0.0;
    double fadeEndsAt_ = 0.0;
    float volume_ = 1.f;
    bool mute_ = false;
};

struct OneShotRecord {
    const AudioClip* clip = nullptr;
    float volume = 0.f;
    double time = 0.0;   // audio clock, seconds
    uint64_t frame = 0;  // Time::frameCount() when it started
};

class EffectSource {
public:
    // Plays the clip once, over whatever else sounds. False when it did not
    // start: missing clip (reported once), or throttled because the same clip
    // started less than repeatInterval ago. When every voice is busy the
    // oldest one-shot gives way; a clip already on maxVoicesPerClip voices
    // restarts its oldest one.
    bool PlayOneShot(std::string_view path, float volume = 1.f);
    // Stops every one-shot (component loops keep going).
    void Stop();

    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1, scales every effect voice
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Most recent first; up to RECENT_CAPACITY are kept.
    static constexpr int RECENT_CAPACITY = 32;
    int recentCount() const { return recentCount_; }
    const OneShotRecord& Recent(int index) const;
    const AudioClip* lastClip() const { return recentCount_ ? Recent(0).clip : nullptr; }
    uint64_t playedCount() const { return played_; }
    uint64_t throttledCount() const { return throttled_; }

private:
    friend class AudioSystem;
    explicit EffectSource(AudioSystem& system) : system_(system) {}

    AudioSystem& system_;
    float volume_ = 1.f;
    bool mute_ = false;
    std::array<OneShotRecord, RECENT_CAPACITY> recent_{};
    int recentHead_ = 0;
    int recentCount_ = 0;
    uint64_t played_ = 0;
    uint64_t throttled_ = 0;
};

class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    explicit AudioSystem(AudioOptions options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The most recent live system (what components play through).
    static AudioSystem* Active() { return active_; }

    bool silent() const;
    std::string backendName() const;
    const AudioOptions& options() const { return options_; }

    MusicSource& music() { return music_; }
    EffectSource& effects() { return effects_; }
    AudioMixer& mixer() { return mixer_; }

    // Cached by path; nullptr for a clip that is missing or cannot be read
    // (reported the first time only).
    const AudioClip* LoadEffect(std::string_view path);
    const AudioClip* LoadMusic(std::string_view path);
    // Stops everything and forgets every clip.
    void ClearCache();

    // Holds every sound where it is (the window lost focus) and lets it go on.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Voices, for the effect source and AudioSource components.
    VoiceHandle PlayVoice(const AudioClip& clip, float volume, bool loop);
    bool IsVoicePlaying(VoiceHandle handle) const;
    void StopVoice(VoiceHandle handle);
    void SetVoiceVolume(VoiceHandle handle, float volume);
    int activeVoiceCount() const;
    int ActiveVoicesOf(const AudioClip& clip) const;

    // Seconds of unpaused real time the audio has run; voice and music ends
    // are timed on it in the silent backend.
    double now() const { return clock_; }

    void Update(float dt) override;

    const std::vector<std::string>& problems() const { return problems_; }
    void Report(const std::string& message);

private:
    friend class MusicSource;
    friend class EffectSource;
    struct Voice {
        const AudioClip* clip = nullptr;
        float volume = 1.f;
        bool loop = false;
        bool active = false;
        double startedAt = 0.0;
        double endsAt = 0.0;
        uint32_t generation = 0;
    };
    using ClipCache = std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>;

    const AudioClip* Load(std::string_view path, ClipKind kind);
    bool VoiceAlive(int index) const;
    void ApplyVoiceVolume(int index);
    void ApplyAllVoiceVolumes();
    float EffectGroupGain() const;
    float MusicGain() const;
    int ChooseVoice(const AudioClip& clip, bool loop);
    void AdvanceClock();

    AudioOptions options_;
    std::unique_ptr<AudioBackend> backend_;
    AudioMixer mixer_;
    MusicSource music_{*this};
    EffectSource effects_{*this};
    std::vector<Voice> voices_;
    ClipCache effectClips_;
    ClipCache musicClips_;
    double clock_ = 0.0;
    double lastRealtime_ = 0.0;
    bool paused_ = false;
    std::vector<std::string> problems_;
    std::set<std::string> reportedOnce_;

    static inline AudioSystem* active_ = nullptr;
    AudioSystem* previousActive_ = nullptr;
};

}  // namespace zivad
