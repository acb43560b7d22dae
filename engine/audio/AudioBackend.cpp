/*
 * Puts audio output behind one interface, in two forms: a backend that accepts calls and makes no
 * sound, and one that drives SDL_mixer. OpenMixerBackend brings the parts up in order (SDL audio,
 * decoders, device, channels) and tells MixerBackend what it started, so that the destructor can
 * take it down in reverse. If SDL audio or the device can't be opened it returns nullptr and
 * leaves the reason in why. SDL_mixer's state is global, so calls made through MixerBackend act on
 * the one open device.
 */
#include "engine/audio/AudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace zivad {

namespace {

// Clamps first, so out-of-range volumes can't leave SDL_mixer's range of 0 to 128; 0.5 becomes 64.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

class SilentBackend final : public AudioBackend {
public:
    bool isDevice() const override { return false; }
    std::string name() const override { return "silent"; }
    // Succeeds with a null handle, so a null from this backend isn't a sign of failure.
    Result<void*> Load(const std::string&, ClipKind) override { return static_cast<void*>(nullptr); }
    void Free(void*, ClipKind) override {}
    double DecodedLength(void*, ClipKind) override { return 0.0; }
    bool PlayChannel(int, void*, bool, float) override { return true; }
    void SetChannelVolume(int, float) override {}
    void HaltChannel(int) override {}
    bool ChannelPlaying(int) override { return false; }
    bool PlayMusic(void*, bool, float, float) override { return true; }
    void FadeOutMusic(float) override {}
    void HaltMusic() override {}
    bool MusicPlaying() override { return false; }
    void SetMusicVolume(float) override {}
    void SetPaused(bool) override {}
};

class MixerBackend final : public AudioBackend {
public:
    MixerBackend(bool ownsSubsystem, int mixInitFlags)
        : ownsSubsystem_(ownsSubsystem), mixInitFlags_(mixInitFlags) {
        const char* driver = SDL_GetCurrentAudioDriver();
        driver_ = driver ? driver : "unknown";
    }
    ~MixerBackend() override {
        // Playback stops before the device closes. The subsystem goes last, and only if it was
        // started for this backend, so other users of SDL audio keep theirs.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        if (mixInitFlags_) Mix_Quit();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool isDevice() const override { return true; }
    std::string name() const override { return "SDL_mixer on " + driver_; }

    Result<void*> Load(const std::string& file, ClipKind kind) override {
        void* handle = kind == ClipKind::EFFECT ? static_cast<void*>(Mix_LoadWAV(file.c_str()))
                                                : static_cast<void*>(Mix_LoadMUS(file.c_str()));
        if (!handle) return MakeError(Mix_GetError());
        return handle;
    }
    void Free(void* handle, ClipKind kind) override {
        if (!handle) return;
        if (kind == ClipKind::EFFECT) {
            Mix_FreeChunk(static_cast<Mix_Chunk*>(handle));
        } else {
            // Freeing music that is fading out blocks until the fade ends.
            Mix_HaltMusic();
            Mix_FreeMusic(static_cast<Mix_Music*>(handle));
        }
    }
    // A chunk is converted to the device's format when loaded, so its byte count is divided by the
    // device's bytes per second. At 44100 Hz, stereo, 16 bit that is 176400, and 88200 bytes last
    // 0.5 s. Music, or a null handle, reports 0.
    double DecodedLength(void* handle, ClipKind kind) override {
        if (!handle || kind != ClipKind::EFFECT) return 0.0;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0.0;
        int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        return static_cast<Mix_Chunk*>(handle)->alen / double(frequency * channels * std::max(bytes, 1));
    }

    bool PlayChannel(int channel, void* chunk, bool loop, float volume) override {
        Mix_Volume(channel, ToMixVolume(volume));
        // SDL_mixer returns the channel used, or -1 on failure. For chunks the number counts
        // repeats, so 0 plays once.
        return Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0) == channel;
    }
    void SetChannelVolume(int channel, float volume) override { Mix_Volume(channel, ToMixVolume(volume)); }
    void HaltChannel(int channel) override { Mix_HaltChannel(channel); }
    bool ChannelPlaying(int channel) override { return Mix_Playing(channel) != 0; }

    bool PlayMusic(void* music, bool loop, float fadeInSeconds, float volume) override {
        // A new piece cuts the old one off, also one that is fading out.
        Mix_HaltMusic();
        Mix_VolumeMusic(ToMixVolume(volume));
        auto* m = static_cast<Mix_Music*>(music);
        // Here the number counts plays, unlike for chunks, so 1 plays once.
        int loops = loop ? -1 : 1;
        int ms = static_cast<int>(std::lround(std::max(fadeInSeconds, 0.f) * 1000.f));
        // A fade under half a millisecond rounds to 0, and the music starts at the set volume at
        // once.
        return (ms > 0 ? Mix_FadeInMusic(m, loops, ms) : Mix_PlayMusic(m, loops)) == 0;
    }
    void FadeOutMusic(float seconds) override {
        Mix_FadeOutMusic(static_cast<int>(std::lround(std::max(seconds, 0.f) * 1000.f)));
    }
    void HaltMusic() override { Mix_HaltMusic(); }
    // Stays true while paused, as SDL_mixer doesn't count a pause as a stop.
    bool MusicPlaying() override { return Mix_PlayingMusic() != 0; }
    void SetMusicVolume(float volume) override { Mix_VolumeMusic(ToMixVolume(volume)); }

    void SetPaused(bool paused) override {
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

private:
    bool ownsSubsystem_;
    int mixInitFlags_;
    std::string driver_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() {
    return std::make_unique<SilentBackend>();
}

std::unique_ptr<AudioBackend> OpenMixerBackend(int voices, int frequency, int bufferSamples,
                                               std::string& why) {
    bool ownsSubsystem = false;
    // Started only if it isn't running yet, and remembered so that cleanup leaves another user's
    // audio alone.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = std::string("SDL audio: ") + SDL_GetError();
            return nullptr;
        }
        ownsSubsystem = true;
    }
    // Ogg support is optional: WAV needs no decoder library.
    int flags = Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, bufferSamples) != 0) {
        // The message is read before the cleanup calls, which could overwrite it.
        why = std::string("SDL_mixer: ") + Mix_GetError();
        if (flags) Mix_Quit();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Channels are then numbered from 0 to voices - 1.
    Mix_AllocateChannels(voices);
    return std::make_unique<MixerBackend>(ownsSubsystem, flags);
}

}  // namespace zivad
