// Playing cached sounds in a warm frame allocates nothing. The counting
// allocator applies to this whole test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"

namespace {
std::atomic<long> g_allocations{0};
}

// clang-format off
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The library's temporary buffers (stable_sort) use the nothrow forms; they
// must come from the same heap as the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// clang-format on

namespace zivad::test {
namespace {

TEST(AudioAllocations, AWarmFrameOfShotsAndMusicAllocatesNothing) {
    AudioContent content;
    Engine engine{HeadlessAt(content.root())};
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>());
    auto* hum = GameObject::Create("unit")->AddComponent<AudioSource>("Sounds/hum", true);
    audio->music().Play("Music/menu");

    long before = 0;
    for (int frame = 0; frame < 200; ++frame) {
        if (frame == 100) before = g_allocations.load();
        for (int i = 0; i < 30; ++i) audio->effects().PlayOneShot("Sounds/shot");
        audio->effects().PlayOneShot("Sounds/click", 0.5f);
        audio->mixer().SetFloat("sfxVolume", frame % 2 ? -6.f : 0.f);
        if (frame % 20 == 0) hum->Play();
        if (!audio->music().IsPlaying("Music/menu")) audio->music().Play("Music/menu");
        engine.RunFrame();
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(audio->effects().playedCount(), 100u);
}

}  // namespace
}  // namespace zivad::test
