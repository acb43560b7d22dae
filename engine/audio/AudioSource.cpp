/*
 * Ties one effect voice to a component. Play asks the active AudioSystem for a voice and keeps the
 * handle; stopping, volume changes and isPlaying go through that handle, which the system ignores
 * once another sound has taken the voice. With no active system nothing sounds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace zivad {

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (AudioSystem* audio = AudioSystem::Active()) audio->SetVoiceVolume(voice_, volume_);
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Active();
    if (!audio || !isActiveAndEnabled()) return;
    audio->StopVoice(voice_);
    // Cleared before loading, so an empty or unloadable clip leaves no old handle behind.
    voice_ = {};
    if (clip_.empty()) return;
    if (const AudioClip* c = audio->LoadEffect(clip_)) voice_ = audio->PlayVoice(*c, volume_, loop_);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Active()) audio->StopVoice(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Active();
    return audio && audio->IsVoicePlaying(voice_);
}

void AudioSource::PlayOneShot(std::string_view clipPath, float volumeScale) {
    AudioSystem* audio = AudioSystem::Active();
    if (!audio || !std::isfinite(volumeScale)) return;
    // The product is fixed at the start: 0.5 scaled by 0.5 plays at 0.25, and a later SetVolume
    // does not reach it.
    audio->effects().PlayOneShot(clipPath, std::clamp(volumeScale, 0.f, 1.f) * volume_);
}

void AudioSource::OnEnable() {
    if (playOnEnable_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace zivad
