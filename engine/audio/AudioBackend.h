#pragma once
// What the AudioSystem asks of the sound device. Two of them: SDL2_mixer on
// a real (or SDL "dummy") device, and silence. Internal to engine/audio.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"

namespace zivad {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool isDevice() const = 0;
    virtual std::string name() const = 0;

    // A handle for the file, or why not. The silent backend hands out null.
    virtual Result<void*> Load(const std::string& file, ClipKind kind) = 0;
    virtual void Free(void* handle, ClipKind kind) = 0;
    // Play length in seconds as decoded (for files whose header we do not read).
    virtual double DecodedLength(void* handle, ClipKind kind) = 0;

    virtual bool PlayChannel(int channel, void* chunk, bool loop, float volume) = 0;
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual void HaltChannel(int channel) = 0;
    virtual bool ChannelPlaying(int channel) = 0;

    virtual bool PlayMusic(void* music, bool loop, float fadeInSeconds, float volume) = 0;
    virtual void FadeOutMusic(float seconds) = 0;
    virtual void HaltMusic() = 0;
    virtual bool MusicPlaying() = 0;
    virtual void SetMusicVolume(float volume) = 0;

    virtual void SetPaused(bool paused) = 0;
};

std::unique_ptr<AudioBackend> MakeSilentBackend();
// Null, with the reason in `why`, when no device opens.
std::unique_ptr<AudioBackend> OpenMixerBackend(int voices, int frequency, int bufferSamples,
                                               std::string& why);

}  // namespace zivad
