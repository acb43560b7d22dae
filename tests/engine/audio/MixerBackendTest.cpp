// The SDL_mixer path, on SDL's "dummy" audio driver (no sound card needed).
// Skipped where even that cannot open.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestSupport.h"

namespace zivad::test {
namespace {

// Members are built in declaration order: content writes the sound files before engine takes their
// folder as its assets root, and at the end the engine is destroyed first, while the owner of that
// folder still exists.
class DummyDevice : public ::testing::Test {
protected:
    AudioContent content;
    Engine engine{HeadlessAt(content.root())};
    AudioSystem* audio = nullptr;

    void SetUp() override {
        // SDL looks at this variable when it opens its audio subsystem, so it has to be set before
        // the AudioSystem is added.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioOptions options;
        options.backend = AudioOptions::Backend::DEVICE;
        options.voices = 4;
        audio = engine.AddSystem(std::make_unique<AudioSystem>(options));
        // Skipping in SetUp also skips the test body, so no check runs against a missing device;
        // TearDown still runs.
        if (audio->silent()) GTEST_SKIP() << "no dummy audio device here: " << audio->problems().back();
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // Real time passes on the device; step the engine along with it.
    template <typename Done>
    bool WaitFor(Done done, double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            engine.Step(0.01);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The condition gets a last look once the deadline has passed, which also covers a wait of
        // zero seconds.
        return done();
    }
};

TEST_F(DummyDevice, OneShotsPlayOnMixerChannelsAndEnd) {
    EXPECT_NE(audio->backendName().find("dummy"), std::string::npos) << audio->backendName();
    ASSERT_TRUE(audio->effects().PlayOneShot("Sounds/click"));
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(audio->activeVoiceCount(), 1);
    EXPECT_TRUE(WaitFor([&] { return audio->activeVoiceCount() == 0; }, 3.0)) << "a 50 ms clip should end";
}

TEST_F(DummyDevice, MixerDecibelsAndSourceVolumesReachTheChannels) {
    ASSERT_TRUE(audio->effects().PlayOneShot("Sounds/boom", 0.5f));
    int channel = -1;
    for (int i = 0; i < 4; ++i)
        if (Mix_Playing(i)) channel = i;
    ASSERT_GE(channel, 0);
    // Passing -1 reads the volume without changing it. Full volume is 128, so a source volume of
    // 0.5 gives 64.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    // -6.0206 dB is a gain of 10^(-6.0206/20), about 0.5, which takes 64 down to 32.
    audio->mixer().SetFloat("sfxVolume", -6.0206f);  // half again, on the sound already playing
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
    // 20 dB is a gain of 10, and 0.5 times 10 would be 5 times full volume, so the result is held
    // at 128.
    audio->mixer().SetFloat("sfxVolume", 20.f);  // gain above 1 lifts it up to full, not past
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    audio->effects().SetMute(true);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    audio->effects().SetMute(false);
    audio->mixer().SetFloat("sfxVolume", -80.f);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
}

TEST_F(DummyDevice, MusicPlaysLoopsAndFadesOut) {
    audio->music().SetVolume(0.5f);
    ASSERT_TRUE(audio->music().Play("Music/menu"));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    audio->mixer().SetFloat("musicVolume", -80.f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);

    // The fade is long enough to be still under way when the next piece is asked for.
    audio->music().Stop(5.f);
    ASSERT_TRUE(audio->music().Play("Music/boss")) << "a new piece replaces one that fades out";
    EXPECT_TRUE(audio->music().IsPlaying("Music/boss"));

    audio->music().Stop(0.1f);
    EXPECT_TRUE(WaitFor([&] { return !audio->music().isPlaying(); }, 3.0));
    EXPECT_EQ(audio->music().clip(), nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(DummyDevice, ForgettingMusicThatFadesOutDoesNotWaitForTheFade) {
    // SDL_mixer's free of a fading piece sleeps until the fade is over.
    ASSERT_TRUE(audio->music().Play("Music/menu"));
    // This fade lasts well beyond the one-second limit below, so a ClearCache that waited for it
    // would fail the check.
    audio->music().Stop(3.f);
    auto before = std::chrono::steady_clock::now();
    audio->ClearCache();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace zivad::test
