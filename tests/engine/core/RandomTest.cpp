/*
 * Checks the ranges of the random source, its repeatability, and where an engine takes its seed
 * from. The first two tests use generators of their own; the last compares the first eight draws
 * of Random::Game() under different configs. It changes the process-wide ZIVAD_SEED variable, so
 * it remembers the old state and puts it back before its final check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace zivad::test {
namespace {

TEST(Randoms, RangesKeepTheirEnds) {
    Random rng(42);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Range(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawMin |= v == 1;
        sawMax |= v == 3;
        int e = rng.RangeExclusive(0, 3);
        ASSERT_GE(e, 0);
        ASSERT_LT(e, 3);
        float f = rng.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawMin && sawMax) << "both ends of an inclusive range are drawn";
    // With equal ends the exclusive range has nothing to draw from, and gives back the lower end.
    EXPECT_EQ(rng.RangeExclusive(5, 5), 5);
    EXPECT_EQ(rng.Range(7, 7), 7);
}

TEST(Randoms, SameSeedSameSequenceAndScriptedDraws) {
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    // Scripted values are used up in order, whichever kind of draw asks: 2, then 0.25, then 99
    // held at 10.
    a.Script({2, 0.25, 99});
    EXPECT_EQ(a.Range(0, 10), 2);
    EXPECT_FLOAT_EQ(a.Value(), 0.25f);
    EXPECT_EQ(a.Range(0, 10), 10) << "scripted values are clamped into the range";
    EXPECT_EQ(a.ScriptedLeft(), 0u);
}

// The first draws of the game's source once an engine with this config is up.
std::vector<int> DrawsOf(EngineConfig config) {
    Engine engine{config};
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(Random::Game().Range(0, 1'000'000));
    return draws;
}

TEST(Randoms, TheEngineSeedsFromItsConfigElseTheEnvironmentElseTheFallback) {
    const char* before = std::getenv("ZIVAD_SEED");
    // Copied because a later setenv may invalidate the pointer getenv returned.
    const std::string kept = before ? before : "";
    EngineConfig seeded;
    seeded.seed = 83;
    const std::vector<int> of83 = DrawsOf(seeded);

    setenv("ZIVAD_SEED", "83", 1);
    EXPECT_EQ(DrawsOf(EngineConfig{}), of83) << "no seed in the config: the environment's";
    // The environment still says 83 here, so different draws show that the config won.
    seeded.seed = 84;
    EXPECT_NE(DrawsOf(seeded), of83) << "the config's seed comes first";

    if (before) setenv("ZIVAD_SEED", kept.c_str(), 1); else unsetenv("ZIVAD_SEED");

    // Neither: the fallback seed the test programs set (1).
    if (!before) {
        seeded.seed = 1;
        EXPECT_EQ(DrawsOf(EngineConfig{}), DrawsOf(seeded));
    }
}

}  // namespace
}  // namespace zivad::test
