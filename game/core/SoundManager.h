#pragma once
// The game's named music and sound effects. Clip names are the files under
// Resources/Sounds (effects) and Resources/Music (music); the game plays them
// by name ("sfx_explosive", "music_menu"). One service lives for the whole
// run: the first made keeps itself through scene loads, later ones remove
// themselves. Without an audio system every call is silent.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace zivad {

class SoundManager : public Component {
public:
    static constexpr const char* MUSIC_PARAMETER_NAME = "musicVolume";
    static constexpr const char* SFX_PARAMETER_NAME = "sfxVolume";
    // The click every button makes.
    static constexpr const char* SFX_BUTTON_CLICK = "sfx_ui_click";
    static constexpr const char* SFX_FOLDER = "Sounds";
    static constexpr const char* MUSIC_FOLDER = "Music";

    // The live service; made on a new object when there is none.
    static SoundManager& Instance();
    // The live service or nullptr; never makes one.
    static SoundManager* Current();

    // The first one takes the slot and stays through scene loads, fills the
    // clip lists from the content folders and applies the stored volumes.
    void Awake() override;
    // Volumes again, for a service made before the profile was opened.
    void Start() override;
    void OnDestroy() override;

    // Sets "sfxVolume" to decibel, then plays the clip once over the other
    // effects. The level is the whole effect group's, so effects still
    // sounding change with it. An unknown name does nothing.
    void PlaySfx(std::string_view name, float decibel = 0.f);
    void PlaySfx(const AudioClip* clip, float decibel = 0.f);
    void PlaySfxClick();
    void StopSfx();

    // Sets "musicVolume", then loops the piece, unless that piece is already
    // playing (it is not restarted). An unknown name does nothing.
    void PlayMusic(std::string_view name, float decibel = 0.f);
    // The same, starting over when the piece is already playing.
    void PlayMusicFromBeginning(std::string_view name, float decibel = 0.f);
    bool IsPlayingMusic(std::string_view name) const;
    void StopMusic();

    // The effect clip of that name, loaded on first use; nullptr when the
    // name is unknown or the file cannot be read.
    const AudioClip* GetAudioClip(std::string_view name);

    // 0..1 (out-of-range values are clamped, a NaN is ignored).
    void AdjustSoundVolume(float volume);
    void AdjustMusicVolume(float volume);
    void SetMute(bool isMute);

    bool HasSfx(std::string_view name) const { return sfxDictionary_.find(name) != sfxDictionary_.end(); }
    bool HasMusic(std::string_view name) const {
        return musicDictionary_.find(name) != musicDictionary_.end();
    }
    // Clip name to resource path ("sfx_explosive" -> "Sounds/sfx_explosive").
    using Dictionary = std::map<std::string, std::string, std::less<>>;
    const Dictionary& sfxDictionary() const { return sfxDictionary_; }
    const Dictionary& musicDictionary() const { return musicDictionary_; }

    // The clip names in a folder under Resources: every .wav or .ogg file,
    // sorted, each once. A missing folder gives none.
    static std::vector<std::string> ScanClipNames(const std::string& folder);

    // The profile's soundVolume and musicVolume, when a profile is open.
    void ApplyStoredVolumes();

private:
    static void Fill(Dictionary& dictionary, const std::string& folder,
                     const std::vector<std::string>& names);

    Dictionary sfxDictionary_;
    Dictionary musicDictionary_;
    bool isDuplicate_ = false;
    static inline Ref<SoundManager> current_;
};

}  // namespace zivad
