#pragma once
// A loaded sound, named by its resource path ("Sounds/sfx_explosive" is
// <assets>/Resources/Sounds/sfx_explosive.ogg or .wav). Clips are owned and
// cached by the AudioSystem; callers keep only the pointer it hands out,
// which stays valid until the cache is cleared.
#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace zivad {

enum class ClipKind { EFFECT, MUSIC };

// What a file's header says: enough to know how long it plays without
// decoding it, so the silent backend can keep time like the real one.
struct AudioFileInfo {
    double lengthSeconds = 0.0;
    int sampleRate = 0;
    int channels = 0;
};

// RIFF/WAVE and Ogg Vorbis; anything else, or a damaged header, is an error
// naming the file.
Result<AudioFileInfo> ReadAudioFileInfo(const std::filesystem::path& file);

class AudioClip {
public:
    const std::string& path() const { return path_; }  // resource path
    const std::string& name() const { return name_; }  // its last part
    const std::string& file() const { return file_; }
    double length() const { return length_; }  // seconds
    ClipKind kind() const { return kind_; }

private:
    friend class AudioSystem;
    friend class EffectSource;
    friend class MusicSource;
    std::string path_;
    std::string name_;
    std::string file_;
    double length_ = 0.0;
    ClipKind kind_ = ClipKind::EFFECT;
    void* handle_ = nullptr;             // Mix_Chunk* or Mix_Music*; null in the silent backend
    mutable double lastStart_ = -1e300;  // for the per-clip throttle
};

}  // namespace zivad
