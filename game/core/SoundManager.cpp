/*
 * Plays clips by name, turning each name into a resource path through two dictionaries that Awake
 * fills from the content folders. The play methods that take a decibel value set the group's mixer
 * level first and then pass the path to the effects or music player. The stored profile volumes go
 * to the players themselves, apart from those mixer levels. The audio system is fetched on each
 * call and may be null, so each method that uses it checks first.
 */
#include "game/core/SoundManager.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/resources/Resources.h"
#include "game/profile/ProfileManager.h"

namespace zivad {

namespace {

AudioSystem* Audio() {
    return AudioSystem::Active();
}

// std::clamp does not replace a NaN, so callers reject one beforehand.
float Volume01(float volume) {
    return std::clamp(volume, 0.f, 1.f);
}

}  // namespace

SoundManager* SoundManager::Current() {
    SoundManager* sound = current_.Get();
    // One already marked for destruction is treated as absent, so Instance can replace it.
    return sound && !sound->isPendingDestroy() ? sound : nullptr;
}

SoundManager& SoundManager::Instance() {
    if (SoundManager* sound = Current()) return *sound;
    return *GameObject::Create("SoundManager")->AddComponent<SoundManager>();
}

void SoundManager::Awake() {
    if (SoundManager* other = Current(); other && other != this) {
        // Keeps Start from applying volumes on the duplicate, whose dictionaries stay empty.
        isDuplicate_ = true;
        GameObject::Destroy(gameObject());
        return;
    }
    current_ = this;
    GameObject::DontDestroyOnLoad(gameObject());
    Fill(sfxDictionary_, SFX_FOLDER, ScanClipNames(SFX_FOLDER));
    Fill(musicDictionary_, MUSIC_FOLDER, ScanClipNames(MUSIC_FOLDER));
    ApplyStoredVolumes();
}

void SoundManager::Start() {
    if (!isDuplicate_) ApplyStoredVolumes();
}

void SoundManager::OnDestroy() {
    // Only the holder clears the slot; a duplicate leaves it alone.
    if (current_.Get() == this) current_.Reset();
}

std::vector<std::string> SoundManager::ScanClipNames(const std::string& folder) {
    // The set sorts the names and merges formats: "shot.wav" and "shot.ogg" give one "shot".
    std::set<std::string> names;
    std::error_code ec;
    // The error code replaces exceptions: a missing folder skips the loop, and a failure midway
    // ends it with the names found so far.
    std::filesystem::directory_iterator it(Resources::AssetPath("Resources/" + folder), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto& path = it->path();
        const auto extension = path.extension().string();
        // The match is case-sensitive, so ".WAV" is skipped, as is a directory whose name ends in
        // ".wav".
        if ((extension == ".wav" || extension == ".ogg") && it->is_regular_file(ec))
            names.insert(path.stem().string());
    }
    return {names.begin(), names.end()};
}

void SoundManager::Fill(Dictionary& dictionary, const std::string& folder,
                        const std::vector<std::string>& names) {
    dictionary.clear();
    // The stored path has no extension, since the names are file stems.
    for (const auto& name : names)
        if (!name.empty()) dictionary.emplace(name, folder + "/" + name);
}

void SoundManager::ApplyStoredVolumes() {
    // Without an open profile the players keep their current volumes.
    if (!ProfileManager::IsLoaded()) return;
    UserProfile& profile = ProfileManager::Profile();
    AdjustMusicVolume(profile.musicVolume.Get());
    AdjustSoundVolume(profile.soundVolume.Get());
}

void SoundManager::PlaySfx(std::string_view name, float decibel) {
    auto found = sfxDictionary_.find(name);
    // Returning before the mixer is touched means an unknown name cannot change the level of
    // effects still sounding.
    if (found == sfxDictionary_.end()) return;
    AudioSystem* audio = Audio();
    if (!audio) return;
    audio->mixer().SetFloat(SFX_PARAMETER_NAME, decibel);
    audio->effects().PlayOneShot(found->second);
}

void SoundManager::PlaySfx(const AudioClip* clip, float decibel) {
    AudioSystem* audio = Audio();
    if (!clip || !audio) return;
    audio->mixer().SetFloat(SFX_PARAMETER_NAME, decibel);
    // Plays by the clip's path, so the clip need not be listed in the dictionary.
    audio->effects().PlayOneShot(clip->path());
}

// Sets no mixer level, so the click sounds at whatever level the last PlaySfx left.
void SoundManager::PlaySfxClick() {
    auto found = sfxDictionary_.find(SFX_BUTTON_CLICK);
    AudioSystem* audio = Audio();
    if (found == sfxDictionary_.end() || !audio) return;
    audio->effects().PlayOneShot(found->second);
}

void SoundManager::StopSfx() {
    if (AudioSystem* audio = Audio()) audio->effects().Stop();
}

void SoundManager::PlayMusic(std::string_view name, float decibel) {
    // This return skips the decibel too: asking for the playing piece at a new level changes
    // nothing.
    if (IsPlayingMusic(name)) return;
    PlayMusicFromBeginning(name, decibel);
}

void SoundManager::PlayMusicFromBeginning(std::string_view name, float decibel) {
    auto found = musicDictionary_.find(name);
    AudioSystem* audio = Audio();
    if (found == musicDictionary_.end() || !audio) return;
    audio->mixer().SetFloat(MUSIC_PARAMETER_NAME, decibel);
    audio->music().Play(found->second, true);
}

bool SoundManager::IsPlayingMusic(std::string_view name) const {
    AudioSystem* audio = Audio();
    if (!audio) return false;
    const AudioClip* clip = audio->music().clip();
    // A piece on its way out no longer counts: asking for it again restarts it.
    return clip && clip->name() == name && audio->music().IsPlaying(clip->path());
}

void SoundManager::StopMusic() {
    AudioSystem* audio = Audio();
    // Stop is sent only while music is playing, so repeated calls do nothing more.
    if (audio && audio->music().isPlaying()) audio->music().Stop();
}

const AudioClip* SoundManager::GetAudioClip(std::string_view name) {
    // Only effects are searched; a name found just in the music folder gives nullptr.
    auto found = sfxDictionary_.find(name);
    AudioSystem* audio = Audio();
    if (found == sfxDictionary_.end() || !audio) return nullptr;
    return audio->LoadEffect(found->second);
}

void SoundManager::AdjustSoundVolume(float volume) {
    if (std::isnan(volume)) return;
    if (AudioSystem* audio = Audio()) audio->effects().SetVolume(Volume01(volume));
}

void SoundManager::AdjustMusicVolume(float volume) {
    if (std::isnan(volume)) return;
    if (AudioSystem* audio = Audio()) audio->music().SetVolume(Volume01(volume));
}

void SoundManager::SetMute(bool isMute) {
    AudioSystem* audio = Audio();
    // The request is not remembered here, so muting without an audio system has no later effect.
    if (!audio) return;
    audio->music().SetMute(isMute);
    audio->effects().SetMute(isMute);
}

}  // namespace zivad
