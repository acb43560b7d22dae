// Scene queries: overlaps into caller buffers, ray and line casts, the
// trigger and start-inside rules, and refusing bad input.
#include <algorithm>
#include <set>

#include "PhysicsFixture.h"

namespace zivad::test {
namespace {

// Runs the scene queries against one fixed layout and checks which colliders they find, in what
// order and at what distance. SetUp builds the five colliders and steps once, and each test then
// asks its questions through the static Physics2D calls, comparing results with the stored
// pointers or with object names. Two tests at the end do without this fixture, because they need
// an engine that has no physics system at first.
class QueryTest : public PhysicsTest {
protected:
    // a: box at the origin (layer 0); b: circle to the right (layer 1);
    // c: trigger box to the left; d: far away; l: an L-shaped polygon above.
    void SetUp() override {
        a = Box(Make("a", {0, 0}), {1, 1});
        b = Circle(Make("b", {2, 0}), 0.5f);
        b->gameObject()->SetLayer(1);
        c = Box(Make("c", {-2, 0}), {1, 1}, true);
        d = Box(Make("d", {50, 0}), {1, 1});
        GameObject* lo = Make("l", {0, 3});
        auto* poly = lo->AddComponent<PolygonCollider2D>();
        // The points are local to an object at (0, 3). In the world the bar covers x -2 to 2 and y
        // 3 to 4, and the arm x 1 to 2 and y 4 to 5.
        ASSERT_TRUE(poly->SetPoints({{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-2, 1}}));
        l = poly;
        Step();
    }
    static std::set<std::string> Names(std::span<Collider2D*> found, int n) {
        std::set<std::string> out;
        // The set hides duplicates, so callers that care about a collider being reported twice
        // must also compare n.
        for (int i = 0; i < n; ++i) out.insert(found[i]->gameObject()->name());
        return out;
    }
    Collider2D *a, *b, *c, *d, *l;
};

TEST_F(QueryTest, OverlapCircleFindsEachColliderOnceByMaskAndTriggerSetting) {
    struct Case {
        Vec2 center;
        float radius;
        uint32_t mask;
        bool triggers;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {{0, 0}, 0.1f, Physics2D::ALL_LAYERS, true, {"a"}},
        {{0, 0}, 3.1f, Physics2D::ALL_LAYERS, true, {"a", "b", "c", "l"}},
        {{0, 0}, 3.1f, Layers::Bit(0), true, {"a", "c", "l"}},
        {{0, 0}, 3.1f, Layers::Bit(1), true, {"b"}},
        {{0, 0}, 3.1f, Physics2D::ALL_LAYERS, false, {"a", "b", "l"}},
        {{0, 1.4f}, 0.1f, Physics2D::ALL_LAYERS, true, {}},
        {{1.5f, 4.5f}, 0.2f, Physics2D::ALL_LAYERS, true, {"l"}},  // the upper arm of the L
        {{0, 4.5f}, 0.2f, Physics2D::ALL_LAYERS, true, {}},        // the notch of the L
    };
    for (const Case& k : cases) {
        // Eight slots exceed the five colliders in the scene, so the buffer never cuts a result
        // short.
        Collider2D* found[8];
        int n = Physics2D::OverlapCircle(k.center, k.radius, found, k.mask, {.hitTriggers = k.triggers});
        EXPECT_EQ(Names(found, n), k.expected) << k.center.x << "," << k.center.y << " r " << k.radius;
        // Catches a collider reported more than once, which the set of names alone would miss. The
        // L is the likely one, being made of several convex pieces.
        EXPECT_EQ(n, static_cast<int>(k.expected.size()));
    }
}

TEST_F(QueryTest, OverlapFillsNoMoreThanTheBufferHolds) {
    Collider2D* found[3] = {nullptr, nullptr, nullptr};
    // A radius of 10 reaches a, b, c and l, but the span offers two slots. The third array element
    // lies outside the span and must stay null.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10, std::span<Collider2D*>(found, 2), Physics2D::ALL_LAYERS),
              2);
    EXPECT_NE(found[0], found[1]);
    EXPECT_EQ(found[2], nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10, std::span<Collider2D*>(), Physics2D::ALL_LAYERS), 0);
    EXPECT_NE(Physics2D::OverlapCircle({0, 0}, 0.2f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 10}, 0.2f), nullptr);
}

TEST_F(QueryTest, OverlapBoxAndPoint) {
    Collider2D* found[8];
    // A thin bar above a and b touches nothing; turned, it reaches down to one of them.
    int flat = Physics2D::OverlapBox({1, 1}, {4, 0.2f}, 0, found, Physics2D::ALL_LAYERS);
    EXPECT_EQ(Names(found, flat), (std::set<std::string>{}));
    // Turned by -45 degrees, the bar's right half slopes down through (2, 0), the centre of b. At
    // +45 the left half passes through the origin, the centre of a. Positive angles are therefore
    // counter-clockwise.
    int down = Physics2D::OverlapBox({1, 1}, {4, 0.2f}, -45, found, Physics2D::ALL_LAYERS);
    EXPECT_EQ(Names(found, down), (std::set<std::string>{"b"}));
    int up = Physics2D::OverlapBox({1, 1}, {4, 0.2f}, 45, found, Physics2D::ALL_LAYERS);
    EXPECT_EQ(Names(found, up), (std::set<std::string>{"a"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}), a);
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), c);
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}, Physics2D::ALL_LAYERS, {.hitTriggers = false}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}), nullptr);
}

TEST_F(QueryTest, RaycastReportsTheNearestHit) {
    // The left face of c is at x = -2.5, so the hit is 2.5 along the ray. Distance is measured in
    // world units whatever the length of the direction vector, and fraction is distance over the
    // maximum: 2.5 / 20 = 0.125.
    RaycastHit2D h = Physics2D::Raycast({-5, 0}, {2, 0}, 20);  // direction need not be unit
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider, c);  // triggers are seen by default
    EXPECT_NEAR(h.point.x, -2.5f, 1e-4);
    EXPECT_NEAR(h.normal.x, -1, 1e-4);
    EXPECT_NEAR(h.distance, 2.5f, 1e-4);
    EXPECT_NEAR(h.fraction, 2.5f / 20, 1e-5);
    EXPECT_EQ(h.transform(), &c->transform());
    EXPECT_EQ(h.rigidbody(), nullptr);

    h = Physics2D::Raycast({-5, 0}, {1, 0}, 20, Physics2D::ALL_LAYERS, {.hitTriggers = false});
    EXPECT_EQ(h.collider, a);
    EXPECT_NEAR(h.distance, 4.5f, 1e-4);
    h = Physics2D::Raycast({-5, 0}, {1, 0}, 20, Layers::Bit(1));
    EXPECT_EQ(h.collider, b);
    EXPECT_NEAR(h.point.x, 1.5f, 1e-4);
    // A range of 2 ends at x = -3, short of c at -2.5.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 2));  // too short
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {-1, 0}));    // nothing that way
    // The ray is long enough to cross both a and d, and must still report the nearer one.
    EXPECT_EQ(Physics2D::Raycast({-60, 0}, {1, 0}, 1000, Layers::Bit(0), {.hitTriggers = false}).collider, a);
    EXPECT_EQ(Physics2D::Raycast({40, 0}, {1, 0}).collider, d);  // infinite by default
}

TEST_F(QueryTest, CastsStartingInsideAColliderHitItAtDistanceZero) {
    struct Case {
        const char* name;
        RaycastHit2D hit;
        Collider2D* expected;
        float distance;
    };
    // All casts run while this array is being filled; the loop afterwards only compares the stored
    // hits.
    const Case cases[] = {
        {"ray from inside a", Physics2D::Raycast({0.2f, 0}, {1, 0}, 10), a, 0.f},
        {"ray from inside a trigger", Physics2D::Raycast({-2, 0}, {1, 0}, 10), c, 0.f},
        {"line from inside b", Physics2D::Linecast({2, 0}, {2, 5}), b, 0.f},
        {"zero-length line inside l", Physics2D::Linecast({1.5f, 4.5f}, {1.5f, 4.5f}), l, 0.f},
        {"zero-length ray inside a", Physics2D::Raycast({0, 0}, {0, 1}, 0), a, 0.f},
        // Turned off, the cast leaves a and goes on to b.
        {"ray from inside a, start-inside off",
         Physics2D::Raycast({0.2f, 0}, {1, 0}, 10, Physics2D::DEFAULT_RAYCAST_LAYERS,
                            {.startInColliders = false}),
         b, 1.3f},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.hit.collider, k.expected) << k.name;
        EXPECT_NEAR(k.hit.distance, k.distance, 1e-4) << k.name;
        // A cast that starts inside must give a fraction of exactly 0, so no tolerance is used.
        // This also covers casts of zero length, where dividing by the length would give no usable
        // number.
        if (k.distance == 0.f) {
            EXPECT_EQ(k.hit.fraction, 0.f) << k.name;
        }
    }
    RaycastHit2D h = Physics2D::Raycast({0.2f, 0.1f}, {0, 1}, 10);
    // With no surface crossed, the hit point is the start itself and the normal points against the
    // cast: upwards gives (0, -1).
    EXPECT_EQ(h.point, (Vec2{0.2f, 0.1f}));
    EXPECT_EQ(h.normal, (Vec2{0, -1}));
    EXPECT_FALSE(Physics2D::Linecast({0, 1.4f}, {0, 1.4f}));  // zero length, in the open
}

TEST_F(QueryTest, RaycastAllSortsByDistanceAndKeepsTheNearest) {
    // Along y = 0.5 from the left: c (trigger), a, b... and, at y = 3.5, the L twice.
    RaycastHit2D hits[8];
    // At y = 0.25 the ray meets c at distance 2.5, a at 4.5, b at about 6.57 and d at 54.5, all
    // within 100.
    int n = Physics2D::RaycastAll({-5, 0.25f}, {1, 0}, hits, 100, Physics2D::ALL_LAYERS);
    ASSERT_EQ(n, 4);
    const char* order[] = {"c", "a", "b", "d"};
    for (int i = 0; i < n; ++i) EXPECT_EQ(hits[i].collider->gameObject()->name(), order[i]);
    for (int i = 1; i < n; ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);

    RaycastHit2D two[2];
    // With room for two, the hits kept must be the two nearest, not just any two that were found.
    n = Physics2D::RaycastAll({-5, 0.25f}, {1, 0}, two, 100, Physics2D::ALL_LAYERS);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(two[0].collider, c);
    EXPECT_EQ(two[1].collider, a);

    // Through the L's bar, which is made of several convex pieces: one hit
    // for the collider, the nearest.
    n = Physics2D::RaycastAll({10, 3.5f}, {-1, 0}, hits, 100, Physics2D::ALL_LAYERS);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].collider, l);
    EXPECT_NEAR(hits[0].point.x, 2, 1e-4);
    // Starting inside: that collider first, at 0.
    n = Physics2D::RaycastAll({0, 0}, {1, 0}, hits, 100, Physics2D::ALL_LAYERS);
    // The ray leaves a and goes on to b and d. c lies behind the start, so it is not counted.
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider, a);
    EXPECT_EQ(hits[0].distance, 0.f);
    EXPECT_EQ(hits[1].collider, b);
}

TEST_F(QueryTest, LinecastHitsOnlyBetweenItsEnds) {
    // The line is 2 long and meets a at x = -0.5, a quarter of the way along. The second line
    // stops at -0.6, 0.1 short of that face.
    RaycastHit2D h = Physics2D::Linecast({-1, 0}, {1, 0}, Layers::Bit(0), {.hitTriggers = false});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider, a);
    EXPECT_NEAR(h.point.x, -0.5f, 1e-4);
    EXPECT_NEAR(h.fraction, 0.25f, 1e-5);
    EXPECT_FALSE(Physics2D::Linecast({-1, 0}, {-0.6f, 0}, Layers::Bit(0), {.hitTriggers = false}));
    EXPECT_EQ(Physics2D::Linecast({0, 10}, {0, -10}).collider, l);  // from above: the L first
}

TEST_F(QueryTest, CollidersOutOfTheSimulationAreInvisibleAndNewOnesSeenAtOnce) {
    a->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    a->SetEnabled(true);
    // Enabling a collider takes effect for queries straight away, as do creating one and resizing
    // it below.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), a);  // no step needed
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast({1, 5}, {0, -1}, 10, Layers::Bit(1)));
    GameObject* e = Make("e", {0, -5});
    auto* box = Box(e, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, -5}), box);
    box->SetSize({4, 1});
    // Widening the box to 4 moves its right edge from x = 0.5 to 2, so 1.8 is now inside.
    EXPECT_EQ(Physics2D::OverlapPoint({1.8f, -5}), box);
}

TEST_F(QueryTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    a->gameObject()->SetLayer(2);
    // a now sits on layer 2, which the default mask leaves out; naming ALL_LAYERS brings it back.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, Physics2D::ALL_LAYERS), a);
}

TEST_F(QueryTest, BadInputFindsNothingAndSaysWhy) {
    Collider2D* found[4];
    RaycastHit2D hits[4];
    // Capture spans all the calls below, so the text checks show that each message appeared at
    // least once, not which call wrote it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Physics2D::OverlapCircle({NAN, 0}, 1, found), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, -1, found), 0);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {0, 1}, 0, found), 0);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, INFINITY, found), 0);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 5));
    // A negative distance is refused, whereas zero is a valid length, as the casts that start
    // inside show.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, -1));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, NAN));
    EXPECT_EQ(Physics2D::RaycastAll({0, INFINITY}, {1, 0}, hits), 0);
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {NAN, 0}));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("OverlapCircle"), std::string::npos);
    EXPECT_NE(err.find("OverlapBox"), std::string::npos);
    EXPECT_NE(err.find("direction must not be zero"), std::string::npos);
    EXPECT_NE(err.find("distance >= 0"), std::string::npos);
}

// Uses plain TEST because the PhysicsTest fixture adds a physics system to its engine. Without
// one, queries come back empty and the collider stays out of the simulation, while a change to the
// matrix is reported on stderr.
TEST(QueryWithoutPhysicsTest, NoWorldFindsNothing) {
    Engine engine{EngineConfig{}};
    GameObject* o = GameObject::Create("o");
    o->AddComponent<BoxCollider2D>();
    engine.Step(0.02);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
    EXPECT_FALSE(o->GetComponent<BoxCollider2D>()->inSimulation());
    testing::internal::CaptureStderr();
    Physics2D::IgnoreLayerCollision(1, 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no PhysicsSystem"), std::string::npos);
}

TEST(QueryWithoutPhysicsTest, ASystemAddedLateTakesInWhatIsAlreadyThere) {
    Engine engine{EngineConfig{}};
    GameObject* o = GameObject::Create("o");
    auto* rb = o->AddComponent<Rigidbody2D>();
    auto* box = o->AddComponent<BoxCollider2D>();
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    // Asked before any step, so adding the system must itself take in the existing collider and
    // link it to its body.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    engine.Step(0.02);
    // The body type is left at its default, and one step is enough for the object to start
    // falling.
    EXPECT_LT(o->transform().position().y, 0);
}

}  // namespace
}  // namespace zivad::test
