// Audio on the silent backend: the books it keeps must match what a device
// would play (music on, one-shots started, voices busy, volumes).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"

namespace zivad::test {
namespace {

// The content is declared before the engine because the engine's configuration is built from its
// root. Time moves only when a test calls Seconds, so lengths, fades and intervals can be checked
// without waiting.
class Audio : public ::testing::Test {
protected:
    AudioContent content;
    Engine engine{HeadlessAt(content.root())};
    AudioSystem* audio = nullptr;

    // Chosen in SetUp, where a derived fixture's choice is seen.
    virtual AudioOptions Options() { return {}; }
    void SetUp() override { audio = engine.AddSystem(std::make_unique<AudioSystem>(Options())); }
    void Seconds(double s) { engine.Step(s); }
    // Counts the reported problems that contain the word. Tests use it to check that a repeated
    // failure is reported once and not on every attempt.
    int Mentions(const std::string& word) const {
        int n = 0;
        for (const std::string& p : audio->problems()) n += p.find(word) != std::string::npos;
        return n;
    }
};

// SDL is asked again after playing, so an audio device opened only on first use would be caught as
// well.
TEST(AudioBackendChoice, AHeadlessEngineNeverTouchesSdlAudio) {
    AudioContent content;
    Engine engine{HeadlessAt(content.root())};
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>());
    EXPECT_TRUE(audio->silent());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(audio->music().Play("Music/menu"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// ------------------------------------------------------------------ mixer

TEST(AudioMixerGain, DecibelsToGain) {
    // The gain is 10 to the power of dB / 20, so -20 gives 0.1. From -80 down it is exactly 0,
    // while -79.9 is still a tiny gain; from 20 up it stays at 10.
    struct Case {
        float dB, gain;
    };
    const Case cases[] = {{0, 1},   {-6, 0.50119f}, {-20, 0.1f},    {-40, 0.01f}, {-79.9f, 1.0116e-4f},
                          {-80, 0}, {-200, 0},      {10, 3.16228f}, {20, 10},     {60, 10}};
    // The tolerance grows with the expected gain. A fixed 1e-3 would accept 0 for the -79.9 case,
    // and the small constant leaves room where the gain is 0.
    for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DbToGain(c.dB), c.gain, c.gain * 1e-3 + 1e-7) << c.dB;
}

// A refused call must neither change the stored value nor announce a change, so the list of names
// holds just the two that were accepted.
TEST(AudioMixerGain, NamedParametersRefuseUnknownNamesAndNotANumber) {
    AudioMixer mixer;
    std::vector<std::string> changed;
    mixer.onChanged = [&](std::string_view n) { changed.emplace_back(n); };
    EXPECT_TRUE(mixer.SetFloat("musicVolume", -10));
    // Values below the floor are stored as the floor, not as given.
    EXPECT_TRUE(mixer.SetFloat("sfxVolume", -300));
    EXPECT_FALSE(mixer.SetFloat("masterVolume", 0));
    EXPECT_FALSE(mixer.SetFloat("musicVolume", std::nanf("")));
    EXPECT_EQ(mixer.GetFloat("musicVolume"), -10.f);
    EXPECT_EQ(mixer.GetFloat("sfxVolume"), AudioMixer::SILENT_DB);
    EXPECT_EQ(mixer.GetFloat("masterVolume"), std::nullopt);
    EXPECT_EQ(changed, (std::vector<std::string>{"musicVolume", "sfxVolume"}));
    // Adding a parameter is what makes its name known; after that it can be set like the others.
    mixer.AddParameter("voiceVolume", -3);
    EXPECT_TRUE(mixer.SetFloat("voiceVolume", 0));
}

// ------------------------------------------------------------------ music

TEST_F(Audio, MusicPlaysByPathAndStopsWithAFade) {
    EXPECT_TRUE(audio->music().Play("Music/menu"));
    ASSERT_NE(audio->music().clip(), nullptr);
    EXPECT_EQ(audio->music().clip()->name(), "menu");
    EXPECT_TRUE(audio->music().IsPlaying("Music/menu"));
    EXPECT_FALSE(audio->music().IsPlaying("Music/boss"));

    Seconds(5);  // a loop outlasts its length
    EXPECT_TRUE(audio->music().IsPlaying("Music/menu"));

    // During a fade the two questions differ: isPlaying() still says yes because sound is coming
    // out, while IsPlaying(path) says no. Code that starts a piece when it is not playing can
    // therefore bring it back in mid-fade.
    audio->music().Stop(1.f);
    EXPECT_TRUE(audio->music().isPlaying());
    EXPECT_TRUE(audio->music().isFadingOut());
    EXPECT_FALSE(audio->music().IsPlaying("Music/menu")) << "on its way out it no longer counts as playing";
    Seconds(0.5);
    EXPECT_TRUE(audio->music().isPlaying());
    // This makes 1.1 s against a fade of 1 s. Once it is over the clip is dropped as well.
    Seconds(0.6);
    EXPECT_FALSE(audio->music().isPlaying());
    EXPECT_EQ(audio->music().clip(), nullptr);
}

// Ending by itself keeps the clip on the source, while Stop clears it, so a null clip does not
// mean the same as silence.
TEST_F(Audio, APieceThatIsNotLoopedEndsButStaysOnTheSource) {
    audio->music().Play("Music/menu", /*loop=*/false);
    Seconds(1.5);
    EXPECT_TRUE(audio->music().isPlaying());
    Seconds(1.0);
    EXPECT_FALSE(audio->music().isPlaying());
    ASSERT_NE(audio->music().clip(), nullptr);
    EXPECT_EQ(audio->music().clip()->path(), "Music/menu");
    audio->music().Stop();
    EXPECT_EQ(audio->music().clip(), nullptr);
}

// The new piece is looked up before the old one is given up, so a wrong path cannot leave the game
// without music.
TEST_F(Audio, AMissingPieceIsReportedOnceAndTheCurrentOneKeepsPlaying) {
    audio->music().Play("Music/boss");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(audio->music().Play("Music/nothing"));
    EXPECT_TRUE(audio->music().IsPlaying("Music/boss"));
    EXPECT_EQ(Mentions("Music/nothing"), 1);
}

// A path works with or without the .wav ending. Absolute paths and paths that climb out with ".."
// give null, just like missing files.
TEST_F(Audio, ClipsAreFoundByPathCachedAndCheckedOnce) {
    struct Case {
        const char* path;
        bool found;
        double length;
    };
    const Case cases[] = {
        {"Sounds/shot", true, 0.25},  {"Sounds/shot.wav", true, 0.25}, {"Sounds/beep", true, 0.1},
        {"Sounds/nothing", false, 0}, {"Sounds/broken", false, 0},     {"../Sounds/shot", false, 0},
        {"/etc/passwd", false, 0},    {"Sounds/shot.ogg", false, 0},   {"", false, 0},
    };
    for (const Case& c : cases) {
        const AudioClip* clip = audio->LoadEffect(c.path);
        EXPECT_EQ(clip != nullptr, c.found) << c.path;
        if (clip) {
            EXPECT_NEAR(clip->length(), c.length, 1e-3) << c.path;
        }
        // The pointers themselves are compared, so a found clip must be the very same object the
        // second time, and a failure must stay a failure.
        EXPECT_EQ(audio->LoadEffect(c.path), clip) << "the same answer from the cache: " << c.path;
    }
    // The path was asked for twice in the loop, yet it is reported once because the failure is
    // remembered.
    EXPECT_EQ(Mentions("Sounds/nothing"), 1);
    EXPECT_EQ(Mentions("broken"), 1);
    EXPECT_EQ(audio->LoadEffect("Sounds/shot")->name(), "shot");
}

// ------------------------------------------------------------------ effects

TEST_F(Audio, ThirtyShotsInOneFrameStartOnce) {
    int started = 0;
    for (int i = 0; i < 30; ++i) started += audio->effects().PlayOneShot("Sounds/shot") ? 1 : 0;
    EXPECT_EQ(started, 1);
    EXPECT_EQ(audio->activeVoiceCount(), 1);
    EXPECT_EQ(audio->effects().throttledCount(), 29u);

    Seconds(0.02);  // within the repeat interval
    EXPECT_FALSE(audio->effects().PlayOneShot("Sounds/shot"));
    EXPECT_TRUE(audio->effects().PlayOneShot("Sounds/boom")) << "the throttle is per clip";
    // Now 0.06 s after the first shot, which is past the interval. The three sounds played are
    // shot, boom and shot again; refused requests do not count.
    Seconds(0.04);
    EXPECT_TRUE(audio->effects().PlayOneShot("Sounds/shot"));
    EXPECT_EQ(audio->effects().playedCount(), 3u);
}

// The list holds only sounds that started, so the missing clip is not in it. Asking past the end
// gives an entry with a null clip.
TEST_F(Audio, RecentOneShotsAreListedNewestFirst) {
    audio->effects().PlayOneShot("Sounds/shot", 0.5f);
    Seconds(0.1);
    audio->effects().PlayOneShot("Sounds/boom", 3.f);
    audio->effects().PlayOneShot("Sounds/nothing");
    ASSERT_EQ(audio->effects().recentCount(), 2);
    EXPECT_EQ(audio->effects().Recent(0).clip->name(), "boom");
    EXPECT_FLOAT_EQ(audio->effects().Recent(0).volume, 1.f) << "volumes are kept within 0..1";
    EXPECT_EQ(audio->effects().Recent(1).clip->name(), "shot");
    EXPECT_FLOAT_EQ(audio->effects().Recent(1).volume, 0.5f);
    EXPECT_EQ(audio->effects().Recent(2).clip, nullptr);
    EXPECT_EQ(audio->effects().lastClip()->path(), "Sounds/boom");
}

// The shot lasts 0.25 s and is gone after 0.3; the boom still sounds then and has ended by 1.1.
TEST_F(Audio, VoicesEndAfterTheirClip) {
    audio->effects().PlayOneShot("Sounds/shot");
    audio->effects().PlayOneShot("Sounds/boom");
    EXPECT_EQ(audio->activeVoiceCount(), 2);
    Seconds(0.3);
    EXPECT_EQ(audio->activeVoiceCount(), 1);
    Seconds(0.8);
    EXPECT_EQ(audio->activeVoiceCount(), 0);
}

TEST_F(Audio, StopSilencesOneShots) {
    audio->effects().PlayOneShot("Sounds/boom");
    audio->effects().Stop();
    EXPECT_EQ(audio->activeVoiceCount(), 0);
}

// Three voices in all and at most two per clip, so a few sounds fill everything. The repeat
// interval is 0 to keep the throttle from turning requests away before the voice rules are
// reached.
class FewVoices : public Audio {
protected:
    AudioOptions Options() override {
        AudioOptions o;
        o.voices = 3;
        o.maxVoicesPerClip = 2;
        o.repeatInterval = 0;
        return o;
    }
};

TEST_F(FewVoices, TheOldestOneShotGivesWayWhenEveryVoiceIsBusy) {
    audio->effects().PlayOneShot("Sounds/boom");
    // The short steps give each sound a different start time, so there is a clear oldest one, and
    // are too short for any of them to end.
    Seconds(0.01);
    audio->effects().PlayOneShot("Sounds/hum");
    Seconds(0.01);
    audio->effects().PlayOneShot("Sounds/shot");
    Seconds(0.01);
    EXPECT_TRUE(audio->effects().PlayOneShot("Sounds/beep"));
    EXPECT_EQ(audio->activeVoiceCount(), 3);
    EXPECT_EQ(audio->ActiveVoicesOf(*audio->LoadEffect("Sounds/boom")), 0) << "the first one went";
    EXPECT_EQ(audio->ActiveVoicesOf(*audio->LoadEffect("Sounds/beep")), 1);
}

// The hum is the oldest voice here, and the rule from the test above would take it. The limit per
// clip comes first: a third boom replaces an earlier boom, so the hum survives.
TEST_F(FewVoices, OneClipRestartsItselfPastItsShare) {
    audio->effects().PlayOneShot("Sounds/hum");
    for (int i = 0; i < 5; ++i) {
        Seconds(0.01);
        EXPECT_TRUE(audio->effects().PlayOneShot("Sounds/boom"));
    }
    EXPECT_EQ(audio->ActiveVoicesOf(*audio->LoadEffect("Sounds/boom")), 2);
    EXPECT_EQ(audio->ActiveVoicesOf(*audio->LoadEffect("Sounds/hum")), 1) << "the other clip keeps its voice";
}

// Two loops leave one voice for the shots, which then have to take turns on it.
TEST_F(FewVoices, LoopsAreNeverTakenByOneShots) {
    auto* object = GameObject::Create("unit");
    auto* a = object->AddComponent<AudioSource>("Sounds/hum", true);
    auto* b = object->AddComponent<AudioSource>("Sounds/hum", true);
    a->Play();
    b->Play();
    for (int i = 0; i < 4; ++i) {
        Seconds(0.01);
        audio->effects().PlayOneShot("Sounds/shot");
    }
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    Seconds(2);
    EXPECT_TRUE(a->isPlaying()) << "a loop outlasts its clip";

    auto* c = object->AddComponent<AudioSource>("Sounds/hum", true);
    // A third loop of the same clip is allowed, so the limit of two per clip does not hold back
    // sources. It takes the last voice, and the next one-shot is refused with a single report.
    c->Play();
    EXPECT_TRUE(c->isPlaying());
    EXPECT_FALSE(audio->effects().PlayOneShot("Sounds/shot")) << "every voice is a loop now";
    EXPECT_EQ(Mentions("looping"), 1);
}

// ------------------------------------------------------------------ volumes

TEST_F(Audio, VolumesAndMuteAreKeptWithinRange) {
    audio->music().SetVolume(2.f);
    EXPECT_FLOAT_EQ(audio->music().volume(), 1.f);
    audio->music().SetVolume(-1.f);
    EXPECT_FLOAT_EQ(audio->music().volume(), 0.f);
    audio->music().SetVolume(0.4f);
    audio->music().SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(audio->music().volume(), 0.4f) << "not a number changes nothing";
    audio->effects().SetMute(true);
    EXPECT_TRUE(audio->effects().mute());
    EXPECT_TRUE(audio->effects().PlayOneShot("Sounds/shot")) << "a muted source still plays, silently";
}

// ------------------------------------------------------------------ components

TEST_F(Audio, AnAudioSourceStopsWithItsObject) {
    auto* object = GameObject::Create("plane");
    auto* engineSound = object->AddComponent<AudioSource>("Sounds/hum", true);
    engineSound->SetPlayOnEnable(true);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(engineSound->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(engineSound->isPlaying());
    EXPECT_EQ(audio->activeVoiceCount(), 0);

    object->SetActive(true);
    EXPECT_TRUE(engineSound->isPlaying());
    GameObject::Destroy(object);
    // A frame is run before checking that the destroyed object has given its voice back.
    engine.RunFrame();
    EXPECT_EQ(audio->activeVoiceCount(), 0);
}

// Without the pause the boom would be long over after 5 s. Its remaining time is kept instead, and
// it ends within 1.1 s of going on.
TEST_F(Audio, PausingHoldsTimeStill) {
    audio->effects().PlayOneShot("Sounds/boom");
    audio->SetPaused(true);
    Seconds(5);
    EXPECT_EQ(audio->activeVoiceCount(), 1);
    audio->SetPaused(false);
    Seconds(1.1);
    EXPECT_EQ(audio->activeVoiceCount(), 0);
}

// Music, voices and the recent list all refer to cached clips, so they have to let go of them when
// the cache is emptied. Asking for a clip afterwards loads it again.
TEST_F(Audio, ClearingTheCacheStopsEverythingAndReloads) {
    audio->music().Play("Music/menu");
    audio->effects().PlayOneShot("Sounds/boom");
    audio->ClearCache();
    EXPECT_FALSE(audio->music().isPlaying());
    EXPECT_EQ(audio->activeVoiceCount(), 0);
    EXPECT_EQ(audio->effects().recentCount(), 0);
    EXPECT_NE(audio->LoadEffect("Sounds/boom"), nullptr);
}

// ------------------------------------------------------------------ file headers

TEST(AudioFileHeaders, LengthsFromWaveAndOggHeadersAndClearErrors) {
    TempDir dir{"zivad-audio-files"};
    // Writes the bytes and returns the path, so that a file can be made right inside the table of
    // cases. The stream is a temporary and closes at the end of its statement, before the file is
    // read.
    auto write = [&](const std::string& name, const std::string& bytes) {
        auto file = dir.path() / name;
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    };
    // A minimal Ogg stream: a first page with the Vorbis identification
    // header, a last page whose position says 44100 samples.
    auto oggPage = [](uint64_t granule, const std::string& packet) {
        std::string page = "OggS";
        page += '\0';  // version
        page += '\0';  // flags
        // The granule position is written lowest byte first, eight bytes long.
        for (int i = 0; i < 8; ++i) page += char((granule >> (8 * i)) & 0xff);
        page += std::string(12, '\0');  // serial, sequence, checksum
        page += char(1);                // one segment
        // The packet's size has to fit in this one byte, so the helper is good for short packets
        // only.
        page += char(packet.size());
        return page + packet;
    };
    // The strings are built with explicit lengths because they contain zero bytes, at which a
    // plain literal would end. The rate is stored lowest byte first: 0x5622 is 22050.
    std::string id = std::string("\x01vorbis", 7) + std::string(4, '\0') + char(2) +
                     std::string("\x22\x56\0\0", 4) + std::string(16, '\0');  // 22050 Hz, stereo
    // The length follows from the last page's position divided by the rate: 44100 / 22050 = 2 s.
    std::string ogg = oggPage(0, id) + oggPage(44100, "audio");

    WriteWav(dir.path() / "a.wav", 0.5, 8000, 2);
    struct Case {
        std::filesystem::path file;
        bool ok;
        double length;
        int rate;
    };
    const Case cases[] = {
        {dir.path() / "a.wav", true, 0.5, 8000},
        {write("b.ogg", ogg), true, 2.0, 22050},
        {write("c.wav", "RIFF\x04\0\0\0WAVE"), false, 0, 0},
        {write("d.wav", std::string("RIFF\x04\0\0\0WAVEdata\x04\0\0\0abcd", 20)), false, 0, 0},
        {write("e.ogg", "OggS"), false, 0, 0},
        {write("f.mp3", "ID3\x03 some tags"), false, 0, 0},
        {write("g.wav", ""), false, 0, 0},
        {dir.path() / "missing.wav", false, 0, 0},
        {dir.path(), false, 0, 0},
    };
    // Broken headers, an unknown format, a missing file and a directory all have to come back as
    // errors that name the file, not as a length of 0.
    for (const Case& c : cases) {
        auto info = ReadAudioFileInfo(c.file);
        EXPECT_EQ(info.ok(), c.ok) << c.file << ": " << info.error();
        if (!info) {
            EXPECT_NE(info.error().find(c.file.string()), std::string::npos) << "the error names the file";
            // A failed result holds no info to read, so the remaining checks are skipped.
            continue;
        }
        EXPECT_NEAR(info->lengthSeconds, c.length, 1e-6) << c.file;
        EXPECT_EQ(info->sampleRate, c.rate) << c.file;
    }
}

}  // namespace
}  // namespace zivad::test
