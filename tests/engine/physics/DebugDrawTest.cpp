// The debug view hands world-space outlines to a sink.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsDebugSink.h"

namespace zivad::test {
namespace {

// Checks that the debug view hands over outlines with each object's position, rotation and scale
// already applied. Recorded acts as the sink and stores what its callbacks receive, so the test
// can build a small scene, call DebugDraw once and compare shapes and colours. No step runs before
// the draw, so the outlines must follow from the transforms as they stand.
struct Recorded : PhysicsDebugSink {
    struct Poly {
        std::vector<Vec2> points;
        Color color;
    };
    std::vector<Poly> polygons;
    std::vector<std::pair<Vec2, float>> circles;
    std::vector<Color> circleColors;
    std::vector<std::pair<Vec2, Vec2>> segments;
    void DrawPolygon(std::span<const Vec2> points, Color color) override {
        // The span only views the caller's points, so they are copied into a vector that outlives
        // the call.
        polygons.push_back({{points.begin(), points.end()}, color});
    }
    void DrawCircle(Vec2 center, float radius, Color color) override {
        circles.push_back({center, radius});
        // Pushed together with the entry in circles, so the same index in both lists describes the
        // same circle.
        circleColors.push_back(color);
    }
    void DrawSegment(Vec2 a, Vec2 b, Color) override { segments.push_back({a, b}); }
};

using DebugDrawTest = PhysicsTest;

TEST_F(DebugDrawTest, EveryShapeIsDrawnInWorldSpaceColouredByKind) {
    GameObject* crate = Make("crate", {3, 4});
    crate->transform().SetRotation(90);
    Body(crate, RigidbodyType2D::Dynamic);
    Box(crate, {2, 1});
    GameObject* coin = Make("coin", {-1, 0});
    coin->transform().SetLocalScale({2, 2});
    Circle(coin, 0.5f, true);
    GameObject* rail = Make("rail", {0, -2});
    (void)rail->AddComponent<EdgeCollider2D>()->SetPoints({{-1, 0}, {1, 0}});
    GameObject* hidden = Make("hidden", {9, 9});
    // A disabled collider must not be drawn. If it were, the check for exactly one polygon would
    // see two.
    Box(hidden, {1, 1})->SetEnabled(false);

    Recorded sink;
    Physics2D::DebugDraw(sink);
    ASSERT_EQ(sink.polygons.size(), 1u);
    const auto& box = sink.polygons[0];
    ASSERT_EQ(box.points.size(), 4u);
    // The limits start inverted so the first corner replaces them. Comparing extremes keeps the
    // test independent of the order in which corners are sent.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : box.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 2.5f, 1e-4);  // turned upright: 1 wide, 2 tall
    EXPECT_NEAR(maxX, 3.5f, 1e-4);
    EXPECT_NEAR(minY, 3, 1e-4);
    EXPECT_NEAR(maxY, 5, 1e-4);
    EXPECT_EQ(box.color, PhysicsDebugColors::DYNAMIC);
    ASSERT_EQ(sink.circles.size(), 1u);
    EXPECT_EQ(sink.circles[0].first, (Vec2{-1, 0}));
    // A radius of 0.5 under a local scale of 2 is drawn as 1.
    EXPECT_FLOAT_EQ(sink.circles[0].second, 1.f);
    EXPECT_EQ(sink.circleColors[0], PhysicsDebugColors::TRIGGER);
    ASSERT_EQ(sink.segments.size(), 1u);
    EXPECT_EQ(sink.segments[0].first, (Vec2{-1, -2}));
    EXPECT_EQ(sink.segments[0].second, (Vec2{1, -2}));
}

}  // namespace
}  // namespace zivad::test
