#pragma once
// Named volume parameters in decibels, one per group of sources: "musicVolume"
// drives the music source, "sfxVolume" every effect voice. 0 dB is full
// volume; -80 dB and below is silence. A change applies at once, also to
// sounds already playing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zivad {

inline constexpr std::string_view MIXER_MUSIC_VOLUME = "musicVolume";
inline constexpr std::string_view MIXER_SFX_VOLUME = "sfxVolume";

class AudioMixer {
public:
    static constexpr float SILENT_DB = -80.f;
    static constexpr float MAX_DB = 20.f;
    // 10^(dB/20); 0 at SILENT_DB and below.
    static float DbToGain(float dB);

    AudioMixer();

    // False, changing nothing, for an unknown name or a value that is not a
    // number. Values are kept within SILENT_DB..MAX_DB.
    bool SetFloat(std::string_view name, float dB);
    std::optional<float> GetFloat(std::string_view name) const;
    // Linear gain of a parameter (1 for an unknown one).
    float Gain(std::string_view name) const;
    void AddParameter(std::string name, float dB = 0.f);

    // Told the name of each parameter that changed; the AudioSystem re-applies
    // voice volumes from it.
    std::function<void(std::string_view name)> onChanged;

private:
    struct Parameter {
        std::string name;
        float dB;
    };
    std::vector<Parameter> parameters_;
};

}  // namespace zivad
