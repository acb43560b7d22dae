#pragma once
// A sound that belongs to an object: a unit's engine hum, a flame's roar, a
// low-health alarm. It plays on an effect voice (so the effect source's
// volume, mute and the mixer's "sfxVolume" apply) and stops when its object
// is deactivated or destroyed.
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace zivad {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clipPath, bool loop = false) : clip_(std::move(clipPath)), loop_(loop) {}

    const std::string& clip() const { return clip_; }
    // A new clip takes effect at the next Play.
    void SetClip(std::string clipPath) { clip_ = std::move(clipPath); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool playOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool value) { playOnEnable_ = value; }

    // Starts the clip from the top (stopping this source's previous sound).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Fire-and-forget on the shared effect source, scaled by this volume.
    void PlayOneShot(std::string_view clipPath, float volumeScale = 1.f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string clip_;
    bool loop_ = false;
    float volume_ = 1.f;
    bool playOnEnable_ = false;
    VoiceHandle voice_;
};

}  // namespace zivad
