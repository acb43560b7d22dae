/*
 * Runs CutIntoConvexPieces over a table of outlines and checks properties of the result rather
 * than exact cuts, so another way of cutting passes as long as its pieces are valid. Two smaller
 * tests cover an outline that needs no cut and outlines that must be refused with a telling error.
 * Direction is read from the sign of the area: positive is counter-clockwise with y up.
 */
#include "game/stage/map/ConvexPieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zivad {
namespace {

struct Outline {
    const char* name;
    std::vector<Vec2> corners;
    // Zero means no area is written down here: the test then takes the absolute SignedArea of the
    // outline, as for the 12-gon.
    double area;
    size_t maxCorners;
};

// Convex, concave, clockwise, with redundant corners, and one convex outline
// with more corners than a piece may have.
const Outline OUTLINES[] = {
    {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0, 8},
    {"square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4.0, 8},
    {"L shape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}, 6.0, 8},
    {"U shape", {{4, 2}, {10, 2}, {10, 5}, {9, 5}, {9, 3}, {5, 3}, {5, 5}, {4, 5}}, 10.0, 8},
    {"stairs",
     {{24, 0}, {40, 0}, {40, 2}, {34, 2}, {34, 4}, {30, 4}, {30, 3}, {27, 3}, {27, 2}, {24, 2}},
     43.0,
     8},
    {"repeated and straight corners", {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0, 8},
    {"hill on a strip", {{80, 0}, {118, 0}, {118, 2}, {100, 2}, {96, 3}, {92, 3}, {88, 2}, {80, 2}}, 84.0, 8},
    {"convex 12-gon cut for the corner limit",
     {{10, 0},
      {8.66f, 5},
      {5, 8.66f},
      {0, 10},
      {-5, 8.66f},
      {-8.66f, 5},
      {-10, 0},
      {-8.66f, -5},
      {-5, -8.66f},
      {0, -10},
      {5, -8.66f},
      {8.66f, -5}},
     0.0,
     8},
    {"comb under a tight limit",
     {{0, 0},
      {6, 0},
      {6, 3},
      {5, 3},
      {5, 1},
      {4, 1},
      {4, 3},
      {3, 3},
      {3, 1},
      {2, 1},
      {2, 3},
      {1, 3},
      {1, 1},
      {0, 1}},
     12.0,
     4},
};

// Twice the signed area of the triangle o, a, b: positive for a left turn at a, zero when the
// three lie on one line. For (0,0), (2,0), (2,2) it is 2*2 - 0*2 = 4.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
    return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

TEST(ConvexPieces, PiecesAreConvexCounterClockwiseWithinTheLimitAndKeepTheArea) {
    for (const Outline& outline : OUTLINES) {
        SCOPED_TRACE(outline.name);
        auto pieces = CutIntoConvexPieces(outline.corners, outline.maxCorners);
        ASSERT_TRUE(pieces.ok()) << pieces.error();
        double expected = outline.area > 0 ? outline.area : std::abs(SignedArea(outline.corners));
        double total = 0;
        for (const auto& piece : *pieces) {
            ASSERT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), outline.maxCorners);
            EXPECT_GT(SignedArea(piece), 0.0) << "not counter-clockwise";
            EXPECT_TRUE(IsConvex(piece));
            // Strictly above zero, so a piece may not keep (1,0) between (0,0) and (2,0), nor the
            // same corner twice.
            for (size_t i = 0; i < piece.size(); ++i)
                EXPECT_GT(Cross(piece[i], piece[(i + 1) % piece.size()], piece[(i + 2) % piece.size()]), 0.0)
                    << "a corner on a straight edge or bent the wrong way";
            total += SignedArea(piece);
        }
        EXPECT_NEAR(total, expected, 1e-3);
    }
}

TEST(ConvexPieces, ConvexOutlineWithinTheLimitStaysWhole) {
    auto pieces = CutIntoConvexPieces({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    ASSERT_TRUE(pieces.ok());
    ASSERT_EQ(pieces->size(), 1u);
    EXPECT_EQ((*pieces)[0].size(), 4u);
}

TEST(ConvexPieces, RefusesOutlinesThatCannotBeSolid) {
    struct Case {
        const char* name;
        std::vector<Vec2> corners;
        std::string error;
    };
    // The bow tie's signed area also sums to zero, yet its message must name the crossing. In the
    // last outline the corner (2,0) rests on the first edge, and touching counts as crossing.
    const Case cases[] = {
        {"two corners", {{0, 0}, {1, 0}}, "at least 3 corners"},
        {"on one line", {{0, 0}, {1, 0}, {3, 0}, {2, 0}}, "has no area"},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "edges cross"},
        {"touching itself", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, "edges cross"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = CutIntoConvexPieces(c.corners);
        ASSERT_FALSE(pieces.ok());
        EXPECT_NE(pieces.error().find(c.error), std::string::npos) << pieces.error();
    }
}

}  // namespace
}  // namespace zivad
