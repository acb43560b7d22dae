#include <gtest/gtest.h>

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
    EXPECT_EQ(rng.RangeExclusive(5, 5), 5);
    EXPECT_EQ(rng.Range(7, 7), 7);
}

TEST(Randoms, SameSeedSameSequenceAndScriptedDraws) {
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    a.Script({2, 0.25, 99});
    EXPECT_EQ(a.Range(0, 10), 2);
    EXPECT_FLOAT_EQ(a.Value(), 0.25f);
    EXPECT_EQ(a.Range(0, 10), 10) << "scripted values are clamped into the range";
    EXPECT_EQ(a.ScriptedLeft(), 0u);
}

}  // namespace
}  // namespace zivad::test
