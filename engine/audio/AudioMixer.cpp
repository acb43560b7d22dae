/*
 * Keeps a short list of named decibel values and turns them into linear gains. SetFloat stores the
 * value before it calls onChanged, so the listener already reads the new gain through Gain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace zivad {

float AudioMixer::DbToGain(float dB) {
    // The negated test also sends NaN to 0. -20 dB gives 0.1; 20 dB and above give 10.
    if (!(dB > SILENT_DB)) return 0.f;
    return std::pow(10.f, std::min(dB, MAX_DB) / 20.f);
}

AudioMixer::AudioMixer() {
    AddParameter(std::string(MIXER_MUSIC_VOLUME));
    AddParameter(std::string(MIXER_SFX_VOLUME));
}

void AudioMixer::AddParameter(std::string name, float dB) {
    // A name that is already there keeps its current value.
    for (Parameter& p : parameters_)
        if (p.name == name) return;
    parameters_.push_back({std::move(name), std::isfinite(dB) ? std::clamp(dB, SILENT_DB, MAX_DB) : 0.f});
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
    if (!std::isfinite(dB)) return false;
    for (Parameter& p : parameters_) {
        if (p.name != name) continue;
        p.dB = std::clamp(dB, SILENT_DB, MAX_DB);
        if (onChanged) onChanged(name);
        return true;
    }
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return p.dB;
    return std::nullopt;
}

float AudioMixer::Gain(std::string_view name) const {
    auto dB = GetFloat(name);
    return dB ? DbToGain(*dB) : 1.f;
}

}  // namespace zivad
