// Playing cached sounds in a warm frame allocates nothing.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "support/AllocationCounter.h"

namespace zivad::test {
namespace {

TEST(AudioAllocations, AWarmFrameOfShotsAndMusicAllocatesNothing) {
    AudioContent content;
    Engine engine{HeadlessAt(content.root())};
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>());
    auto* hum = GameObject::Create("unit")->AddComponent<AudioSource>("Sounds/hum", true);
    audio->music().Play("Music/menu");

    uint64_t before = 0;
    for (int frame = 0; frame < 200; ++frame) {
        // The first 100 frames fill the caches and warm the voices; counting starts after them.
        if (frame == 100) before = AllocationCount();
        // The throttle turns most of these requests away, but each one still looks up its path and
        // must not allocate either.
        for (int i = 0; i < 30; ++i) audio->effects().PlayOneShot("Sounds/shot");
        audio->effects().PlayOneShot("Sounds/click", 0.5f);
        // Alternates so that a volume change goes through the mixer in every frame.
        audio->mixer().SetFloat("sfxVolume", frame % 2 ? -6.f : 0.f);
        if (frame % 20 == 0) hum->Play();
        if (!audio->music().IsPlaying("Music/menu")) audio->music().Play("Music/menu");
        engine.RunFrame();
    }
    EXPECT_EQ(AllocationCount() - before, 0u);
    // Guards against a zero that only means nothing was played.
    EXPECT_GT(audio->effects().playedCount(), 100u);
}

}  // namespace
}  // namespace zivad::test
