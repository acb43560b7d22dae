// The sound service on the silent backend: named clips from the content
// folders, the decibel level set before each effect, music that is not
// restarted by asking for it again, and the stored volumes.
#include <gtest/gtest.h>

#include "game/core/BootTestSupport.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"

namespace zivad::test {
namespace {

// Drives the sound service through its public calls and reads the results one level lower, from
// the music and effect sources of the shell's audio system and from the mixer's decibel values.
// The service is fetched while the fixture is built, so it exists before a test body runs and
// before a profile is opened. Effects are judged by a running count and the last clip name, music
// by its clip, loop flag and level. The last test leaves the fixture out and uses a bare engine
// with no audio system to reach.
class Sound : public GameTest {
protected:
    SoundManager& sound = SoundManager::Instance();
    MusicSource& music() { return shell.audio->music(); }
    EffectSource& effects() { return shell.audio->effects(); }
};

TEST_F(Sound, EveryNameTheGamePlaysIsAClipOfTheContent) {
    for (const char* name :
         {StaticValue::SOUND_MUSIC_SURVIVAL, StaticValue::SOUND_MUSIC_MAP_1, StaticValue::SOUND_MUSIC_MAP_2,
          StaticValue::SOUND_MUSIC_MAP_3, StaticValue::SOUND_MUSIC_BOSS, StaticValue::SOUND_MUSIC_MENU,
          StaticValue::SOUND_MUSIC_WIN, StaticValue::SOUND_MUSIC_LOSE})
        EXPECT_TRUE(sound.HasMusic(name)) << name;
    for (const char* name : {"sfx_cartouche",       "sfx_explosive",        "sfx_throw_grenade",
                             "sfx_military_alarm",  "sfx_warning",          "sfx_door_open",
                             "sfx_door_close",      "sfx_trigger_water",    "sfx_plane_move",
                             "sfx_voice_victory",   "sfx_voice_game_over",  "sfx_text_typing",
                             "sfx_get_reward",      "sfx_purchase_success", "sfx_show_dialog",
                             "sfx_upgrade_success", "sfx_show_daily_gift",  "sfx_equip_weapon",
                             "sfx_start_mission",   "sfx_get_1_star",       "sfx_get_2_star",
                             "sfx_get_3_star",      "sfx_critical_hit",     SoundManager::SFX_BUTTON_CLICK})
        EXPECT_TRUE(sound.HasSfx(name)) << name;
    EXPECT_EQ(sound.sfxDictionary().at("sfx_explosive"), "Sounds/sfx_explosive");
    EXPECT_FALSE(sound.HasSfx("music_menu")) << "effects and music are separate lists";
    // Asserted, because the next check reads through the pointer and a null here would crash the
    // run.
    ASSERT_NE(sound.GetAudioClip("sfx_explosive"), nullptr);
    EXPECT_EQ(sound.GetAudioClip("sfx_explosive")->name(), "sfx_explosive");
    EXPECT_EQ(sound.GetAudioClip("sfx_nothing"), nullptr);
}

TEST_F(Sound, AnEffectSetsTheGroupLevelThenPlaysAndAnUnknownNameIsSilent) {
    sound.PlaySfx("sfx_explosive", -15.f);
    EXPECT_EQ(effects().playedCount(), 1u);
    EXPECT_EQ(LastSfx(), "sfx_explosive");
    EXPECT_FLOAT_EQ(MixerDb("sfxVolume"), -15.f);

    // The level of 10 differs from the -15 already set, so applying it before the clip lookup
    // would show up in the mixer check below.
    sound.PlaySfx("sfx_no_such_sound", 10.f);
    // The cast selects the overload that takes a clip, which has to treat null like an unknown
    // name.
    sound.PlaySfx(static_cast<const AudioClip*>(nullptr), 10.f);
    EXPECT_EQ(effects().playedCount(), 1u);
    EXPECT_FLOAT_EQ(MixerDb("sfxVolume"), -15.f) << "an unknown name changes nothing";

    Frames(6);  // past the same-clip throttle
    sound.PlaySfx(sound.GetAudioClip("sfx_warning"), 0.f);
    sound.PlaySfxClick();
    EXPECT_EQ(effects().playedCount(), 3u);
    EXPECT_EQ(LastSfx(), SoundManager::SFX_BUTTON_CLICK);
    EXPECT_FLOAT_EQ(MixerDb("sfxVolume"), 0.f) << "the click keeps the level the last effect set";
}

TEST_F(Sound, MusicAskedForAgainIsNotRestartedButFromTheBeginningIs) {
    // The same piece, started once without looping: a restart by the
    // service would loop it.
    ASSERT_TRUE(music().Play("Music/music_menu", /*loop=*/false));
    // The source already holds this piece, so the request for -6 dB is dropped as a whole: the
    // loop flag stays false and the level 0.
    sound.PlayMusic("music_menu", -6.f);
    EXPECT_FALSE(music().loop()) << "not restarted";
    EXPECT_FLOAT_EQ(MixerDb("musicVolume"), 0.f) << "nor its level changed";
    EXPECT_TRUE(sound.IsPlayingMusic("music_menu"));

    // The same name and level do take effect here; the loop flag turning from false to true shows
    // the restart.
    sound.PlayMusicFromBeginning("music_menu", -6.f);
    EXPECT_TRUE(music().loop());
    EXPECT_FLOAT_EQ(MixerDb("musicVolume"), -6.f);

    sound.PlayMusic("music_boss", -3.f);
    EXPECT_TRUE(sound.IsPlayingMusic("music_boss"));
    EXPECT_FALSE(sound.IsPlayingMusic("music_menu"));
    EXPECT_FLOAT_EQ(MixerDb("musicVolume"), -3.f);

    sound.PlayMusic("music_none");
    EXPECT_TRUE(sound.IsPlayingMusic("music_boss")) << "an unknown piece leaves the music alone";

    // Stopping also lets go of the clip, so the service no longer reports the boss piece as
    // playing.
    sound.StopMusic();
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(music().clip(), nullptr);
    EXPECT_FALSE(sound.IsPlayingMusic("music_boss"));
    sound.StopMusic();  // nothing playing: nothing to do
}

TEST_F(Sound, VolumesAreClampedAndMuteCoversBothSources) {
    sound.AdjustMusicVolume(0.25f);
    sound.AdjustSoundVolume(3.f);
    EXPECT_FLOAT_EQ(music().volume(), 0.25f);
    EXPECT_FLOAT_EQ(effects().volume(), 1.f);
    // NaN compares false with every number, so a plain clamp would pass it on to the source; the
    // volume has to remain 1.
    sound.AdjustSoundVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(effects().volume(), 1.f);
    sound.SetMute(true);
    EXPECT_TRUE(music().mute());
    EXPECT_TRUE(effects().mute());
    sound.SetMute(false);
    EXPECT_FALSE(music().mute());
    EXPECT_FALSE(effects().mute());
}

TEST_F(Sound, StoredVolumesApplyWhenTheServiceStarts) {
    // Both values are written before a frame runs, since the service reads them when it starts.
    // They differ, so swapped volumes would be noticed.
    OpenProfile();
    (void)ProfileManager::Profile().musicVolume.Set(0.3f);
    (void)ProfileManager::Profile().soundVolume.Set(0.6f);
    Frames(1);  // the service made before the profile opened starts now
    EXPECT_FLOAT_EQ(music().volume(), 0.3f);
    EXPECT_FLOAT_EQ(effects().volume(), 0.6f);
}

TEST_F(Sound, TheFirstServiceLastsAndALaterOneRemovesItself) {
    // The Ref turns false once its object is destroyed, which a raw pointer could not tell.
    Ref<GameObject> copy = GameObject::Create("copy");
    copy->AddComponent<SoundManager>();
    engine.scenes().Register("Next", [](Scene&) {});
    engine.scenes().LoadScene("Next");
    Frames(2);
    EXPECT_FALSE(copy);
    EXPECT_EQ(SoundManager::Current(), &sound);
}

TEST(SoundWithoutAudio, EveryCallIsSilentWithoutAnAudioSystem) {
    Engine engine{EngineConfig{}};
    // A service can still be fetched here. Calls that change something must return without a
    // source to act on, and the queries answer false or null.
    SoundManager& sound = SoundManager::Instance();
    sound.PlaySfx("sfx_explosive");
    sound.PlayMusic("music_menu");
    sound.AdjustMusicVolume(0.5f);
    sound.SetMute(true);
    EXPECT_FALSE(sound.IsPlayingMusic("music_menu"));
    EXPECT_EQ(sound.GetAudioClip("sfx_explosive"), nullptr);
}

}  // namespace
}  // namespace zivad::test
