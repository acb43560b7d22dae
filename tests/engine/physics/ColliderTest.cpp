// Collider shapes: placement by offset, lossy scale and mirroring; rebuilding
// at run time with every setting kept; refusing unusable shapes.
#include <cmath>

#include "PhysicsFixture.h"

namespace zivad::test {
namespace {

using ColliderTest = PhysicsTest;

// Takes the two opposite corners, while Rect holds a corner and a size; the far corner is
// therefore compared as x + width and y + height.
void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1, const std::string& what) {
    EXPECT_NEAR(r.x, x0, 1e-4) << what;
    EXPECT_NEAR(r.y, y0, 1e-4) << what;
    EXPECT_NEAR(r.x + r.width, x1, 1e-4) << what;
    EXPECT_NEAR(r.y + r.height, y1, 1e-4) << what;
}

// Each case places one collider and compares its world bounds with numbers worked out by hand. The
// transform is set before the collider is added, so this covers the first build of a shape; later
// changes are covered by the child collider test.
TEST_F(ColliderTest, ShapesFollowOffsetPositionLossyScaleAndMirroring) {
    struct Case {
        const char* name;
        std::function<Collider2D*(GameObject*)> add;
        Vec2 position, scale;
        bool mirrored;
        float x0, y0, x1, y1;  // expected world bounds
    };
    const Case cases[] = {
        {"box",
         [](GameObject* o) {
             // The centre is (2 + 1, 3) = (3, 3), so a 2 by 1 box spans x 2 to 4 and y 2.5 to 3.5.
             auto* b = o->AddComponent<BoxCollider2D>();
             b->SetSize({2, 1});
             b->SetOffset({1, 0});
             return b;
         },
         {2, 3},
         {1, 1},
         false,
         2,
         2.5f,
         4,
         3.5f},
        {"box scaled",
         [](GameObject* o) {
             // Scale applies to the offset as well as the size: the centre is (2 + 1 * 2, 3) = (4,
             // 3) and the box is 4 by 3, giving x 2 to 6 and y 1.5 to 4.5.
             auto* b = o->AddComponent<BoxCollider2D>();
             b->SetSize({2, 1});
             b->SetOffset({1, 0});
             return b;
         },
         {2, 3},
         {2, 3},
         false,
         2,
         1.5f,
         6,
         4.5f},
        {"box mirrored",
         [](GameObject* o) {
             // Mirroring turns the offset from +1 to -1, so the centre is (1, 3) and x spans 0 to
             // 2.
             auto* b = o->AddComponent<BoxCollider2D>();
             b->SetSize({2, 1});
             b->SetOffset({1, 0});
             return b;
         },
         {2, 3},
         {1, 1},
         true,
         0,
         2.5f,
         2,
         3.5f},
        {"circle takes the larger scale",
         [](GameObject* o) {
             // A circle cannot become an ellipse, so the radius takes the larger factor, 0.5 * 3 =
             // 1.5. The offset still scales per axis, 1 * 2 = 2, which gives y 0.5 to 3.5.
             auto* c = o->AddComponent<CircleCollider2D>();
             c->SetRadius(0.5f);
             c->SetOffset({0, 1});
             return c;
         },
         {0, 0},
         {3, 2},
         false,
         -1.5f,
         0.5f,
         1.5f,
         3.5f},
        {"circle mirrored",
         [](GameObject* o) {
             // The radius is left at its default; the expected bounds pin that to 0.5 around a
             // centre of x = -1.
             auto* c = o->AddComponent<CircleCollider2D>();
             c->SetOffset({1, 0});
             return c;
         },
         {0, 0},
         {1, 1},
         true,
         -1.5f,
         -0.5f,
         -0.5f,
         0.5f},
        {"polygon",
         [](GameObject* o) {
             // A scale of -1 in y turns (0, 1) into (0, -1) and reverses the winding of the
             // corners. The shape must still be accepted, with y from 0 to 1 around the object at
             // (1, 1).
             auto* p = o->AddComponent<PolygonCollider2D>();
             EXPECT_TRUE(p->SetPoints({{0, 0}, {2, 0}, {0, 1}}));
             return p;
         },
         {1, 1},
         {1, -1},
         false,
         1,
         0,
         3,
         1},
        {"edge mirrored",
         [](GameObject* o) {
             // With x negated the points become (0, 0), (-3, 0) and (-3, 1).
             auto* e = o->AddComponent<EdgeCollider2D>();
             EXPECT_TRUE(e->SetPoints({{0, 0}, {3, 0}, {3, 1}}));
             return e;
         },
         {0, 0},
         {1, 1},
         true,
         -3,
         0,
         0,
         1},
    };
    for (const Case& c : cases) {
        GameObject* o = Make(c.name, c.position);
        o->transform().SetLocalScale(c.scale);
        // A half turn about the vertical axis is how an object is mirrored here; it negates local
        // x.
        if (c.mirrored) o->transform().SetLocalYaw(180);
        Collider2D* col = c.add(o);
        Step();
        EXPECT_TRUE(col->shapeError().empty()) << c.name << ": " << col->shapeError();
        ExpectRect(col->bounds(), c.x0, c.y0, c.x1, c.y1, c.name);
        // Destroy takes effect at the end of a step's frame, so the Step after it is what clears
        // the scene for the next case.
        GameObject::Destroy(o);
        Step();
    }
}

// Changes accumulate on one parent and child pair, so each expected rectangle builds on the
// previous one. The collider itself is never touched after the setup; it has to notice that a
// transform above it changed.
TEST_F(ColliderTest, ChildColliderFollowsItsParentsScaleMirrorAndRotation) {
    GameObject* unit = Make("unit", {10, 0});
    Body(unit, RigidbodyType2D::Kinematic);
    GameObject* gun = Make("gun", {1, 0}, &unit->transform());
    auto* box = Box(gun, {1, 0.2f});
    box->SetOffset({0.5f, 0});
    Step();
    // The gun is at 10 + 1 = 11 and its box reaches from there 1 unit to the right.
    ExpectRect(box->bounds(), 11, -0.1f, 12, 0.1f, "facing right");
    unit->transform().SetLocalYaw(180);  // turns to face left: everything below mirrors
    Step();
    // Mirrored about the unit at x = 10, the gun is at 9 and the box runs left to 8.
    ExpectRect(box->bounds(), 8, -0.1f, 9, 0.1f, "facing left");
    unit->transform().SetLocalScale({2, 2});
    Step();
    // The gun's distance from the unit doubles as well: it is at 10 - 2 = 8, and the box is now 2
    // by 0.4.
    ExpectRect(box->bounds(), 6, -0.2f, 8, 0.2f, "facing left, twice the size");
    gun->transform().SetLocalRotation(90);  // aim up
    Step();
    // The box still starts at the gun, (8, 0), but its length of 2 now points up and its thickness
    // of 0.4 lies along x.
    ExpectRect(box->bounds(), 7.8f, 0, 8.2f, 2, "aiming up");
    // Asks the simulation itself, so the shape used by queries must have turned and not just the
    // reported bounds.
    EXPECT_EQ(Physics2D::OverlapPoint({8, 1.5f}), box);
}

TEST_F(ColliderTest, RebuildingKeepsEverySetting) {
    // A bouncy trigger-less ball with friction: whatever is changed mid-air,
    // the rest of its settings hold (it still bounces, still slides, still solid).
    struct Case {
        const char* name;
        std::function<void(GameObject* ball, CircleCollider2D* c)> change;
    };
    const Case cases[] = {
        {"radius", [](GameObject*, CircleCollider2D* c) { c->SetRadius(0.3f); }},
        {"offset",
         [](GameObject*, CircleCollider2D* c) {
             c->SetOffset({0, 0.01f});
         }},
        {"layer", [](GameObject* b, CircleCollider2D*) { b->SetLayer(6); }},
        {"trigger twice",
         [](GameObject*, CircleCollider2D* c) {
             // Two changes between steps that cancel out: the ball must end up solid, with its
             // bounciness and friction intact.
             c->SetTrigger(true);
             c->SetTrigger(false);
         }},
        {"disabled and enabled",
         [](GameObject*, CircleCollider2D* c) {
             c->SetEnabled(false);
             c->SetEnabled(true);
         }},
        {"scale",
         [](GameObject* b, CircleCollider2D*) {
             b->transform().SetLocalScale({0.8f, 0.8f});
         }},
    };
    // The settings are judged by how the ball behaves afterwards, not just by the getters, because
    // a rebuilt shape could lose a value that the component still reports.
    for (const Case& c : cases) {
        GameObject* ground = Ground();
        GameObject* ball = Make("ball", {0, 3});
        auto* rb = Body(ball, RigidbodyType2D::Dynamic);
        auto* circle = Circle(ball, 0.25f);
        circle->SetBounciness(1.f);
        circle->SetFriction(0.f);
        circle->SetDensity(2.f);
        // Automatic mass makes the density visible: mass becomes density times area, which is
        // checked at the end.
        rb->SetUseAutoMass(true);
        rb->SetVelocity({1, 0});
        // The ball starts at height 3, so after five steps it is still falling and the change hits
        // a moving body.
        Step(5);
        c.change(ball, circle);
        EXPECT_FLOAT_EQ(circle->bounciness(), 1.f) << c.name;
        EXPECT_FALSE(circle->isTrigger()) << c.name;
        bool bounced = false;
        for (int i = 0; i < 150 && !bounced; ++i) {
            Step();
            // The ball starts with no vertical speed and gravity only pulls it down, so an upward
            // speed above 3 can come only from a bounce.
            bounced = rb->velocity().y > 3;
        }
        EXPECT_TRUE(bounced) << c.name << ": the ball should bounce back up";
        // Any friction on contact would have slowed the ball from its starting speed of 1.
        EXPECT_NEAR(rb->velocity().x, 1, 1e-3) << c.name << ": no friction on the ground";
        // The world radius decides the area. For the scale case it is 0.25 * 0.8 = 0.2, so the
        // mass should be 2 * PI * 0.04, about 0.251.
        float r = circle->radius() * std::fabs(ball->transform().lossyScale().x);
        EXPECT_NEAR(rb->mass(), 2.f * PI * r * r, 1e-3) << c.name << ": density kept";
        GameObject::Destroy(ball);
        GameObject::Destroy(ground);
        Step();
    }
}

// These values are finite and the setters take them, but no usable shape can be built from the
// result. The collider then drops out of the simulation and returns as soon as its shape is usable
// again, without being added anew.
TEST_F(ColliderTest, UnusableShapesLeaveTheSimulationWithAReasonAndComeBack) {
    struct Case {
        const char* name;
        std::function<Collider2D*(GameObject*)> add;
        // spoil makes the shape unusable and mend undoes it, either through the collider's own
        // size or through the scale of its object.
        std::function<void(Collider2D*, GameObject*)> spoil, mend;
    };
    const Case cases[] = {
        {"box of zero width", [](GameObject* o) { return o->AddComponent<BoxCollider2D>(); },
         [](Collider2D* c, GameObject*) {
             static_cast<BoxCollider2D*>(c)->SetSize({0, 1});
         },
         [](Collider2D* c, GameObject*) {
             static_cast<BoxCollider2D*>(c)->SetSize({1, 1});
         }},
        {"negative radius", [](GameObject* o) { return o->AddComponent<CircleCollider2D>(); },
         [](Collider2D* c, GameObject*) { static_cast<CircleCollider2D*>(c)->SetRadius(-1); },
         [](Collider2D* c, GameObject*) { static_cast<CircleCollider2D*>(c)->SetRadius(0.5f); }},
        {"tiny circle", [](GameObject* o) { return o->AddComponent<CircleCollider2D>(); },
         [](Collider2D* c, GameObject*) { static_cast<CircleCollider2D*>(c)->SetRadius(1e-6f); },
         [](Collider2D* c, GameObject*) { static_cast<CircleCollider2D*>(c)->SetRadius(0.5f); }},
        {"zero scale", [](GameObject* o) { return o->AddComponent<BoxCollider2D>(); },
         [](Collider2D*, GameObject* o) {
             // Here the collider's own settings stay valid; only the scale of its object ruins the
             // shape.
             o->transform().SetLocalScale({0, 1});
         },
         [](Collider2D*, GameObject* o) {
             o->transform().SetLocalScale({1, 1});
         }},
        {"polygon squashed flat", [](GameObject* o) { return o->AddComponent<PolygonCollider2D>(); },
         [](Collider2D*, GameObject* o) {
             o->transform().SetLocalScale({1, 0});
         },
         [](Collider2D*, GameObject* o) {
             o->transform().SetLocalScale({1, 1});
         }},
    };
    for (const Case& c : cases) {
        GameObject* o = Make(c.name, {0, 0});
        Collider2D* col = c.add(o);
        Step();
        // Without this, a collider that never got into the simulation would pass the checks after
        // spoil.
        ASSERT_TRUE(col->inSimulation()) << c.name;
        // The capture spans both the change and the step, so it does not matter which of them
        // writes the message. It must end before the expectations, whose own output should not be
        // swallowed.
        testing::internal::CaptureStderr();
        c.spoil(col, o);
        Step();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(col->inSimulation()) << c.name;
        EXPECT_FALSE(col->shapeError().empty()) << c.name;
        // The object was created with the case's name, so that name is what to look for.
        EXPECT_NE(err.find(c.name), std::string::npos) << c.name << ": the log names the object";
        // The object sits at the origin, so a shape left behind in the simulation would be found
        // here.
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << c.name;
        c.mend(col, o);
        Step();
        EXPECT_TRUE(col->inSimulation()) << c.name;
        EXPECT_TRUE(col->shapeError().empty()) << c.name;
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), col) << c.name;
        GameObject::Destroy(o);
        Step();
    }
}

// Unlike the unusable shapes above, these values are turned down by the setter itself: the stored
// value stays as it was and the collider stays in the simulation.
TEST_F(ColliderTest, RefusedValuesKeepTheOldShape) {
    GameObject* o = Make("o", {0, 0});
    auto* box = Box(o, {2, 1});
    auto* poly = o->AddComponent<PolygonCollider2D>();
    auto* edge = o->AddComponent<EdgeCollider2D>();
    // Copies of the default points, kept to compare with after the refused calls.
    const std::vector<Vec2> square = poly->points();
    const std::vector<Vec2> line = edge->points();
    testing::internal::CaptureStderr();
    box->SetSize({NAN, 1});
    box->SetOffset({0, INFINITY});
    struct PolyCase {
        const char* name;
        std::vector<Vec2> points;
    };
    // One case for each rule a polygon must meet. In the crossing one, the edge from (0, 0) to (1,
    // 1) meets the edge from (1, 0) to (0, 1) at (0.5, 0.5).
    const PolyCase badPolygons[] = {
        {"too few", {{0, 0}, {1, 0}}},
        {"all on a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"crossing itself", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"not finite", {{0, 0}, {1, 0}, {NAN, 1}}},
        {"repeated point", {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& c : badPolygons) {
        Status s = poly->SetPoints(c.points);
        EXPECT_FALSE(s) << c.name;
        EXPECT_FALSE(s.error().empty()) << c.name;
    }
    // An edge needs two points that differ, and finite ones: here come a single point, two equal
    // points and an infinite one.
    EXPECT_FALSE(edge->SetPoints({{1, 1}}));
    EXPECT_FALSE(edge->SetPoints({{1, 1}, {1, 1}}));
    EXPECT_FALSE(edge->SetPoints({{0, 0}, {INFINITY, 0}}));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("box size"), std::string::npos);
    EXPECT_NE(err.find("crosses itself"), std::string::npos);
    EXPECT_EQ(box->size(), (Vec2{2, 1}));
    EXPECT_EQ(box->offset(), Vec2{});
    EXPECT_EQ(poly->points(), square);
    EXPECT_EQ(edge->points(), line);
    // A refused value must not surface late either, when shapes are next brought up to date.
    Step();
    EXPECT_TRUE(box->inSimulation() && poly->inSimulation() && edge->inSimulation());
}

// Shoelace formula: half the sum of the cross products of neighbouring corners. The result is
// signed, positive for counter-clockwise corners. For (0, 0), (2, 0), (0, 1) only the middle edge
// counts, 2 * 1 - 0 * 0 = 2, so the area is 1. No points give 0.
float PolygonArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - u.y * v.x;
    }
    return a * 0.5f;
}

// Checks that no corner turns clockwise, by the cross product at each run of three corners. The
// small tolerance lets corners on a straight line pass. A convex polygon listed clockwise fails,
// so this also demands counter-clockwise pieces.
bool Convex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b - a).x * (c - a).y - (b - a).y * (c - a).x < -1e-6f) return false;
    }
    return true;
}

TEST_F(ColliderTest, PolygonsAreSplitIntoConvexPiecesOfAtMostEightCorners) {
    std::vector<Vec2> twelveGon;
    // Negative angles make the order clockwise, the opposite of what the pieces must have. The
    // polygon is convex already, so what forces a split is its count of corners.
    for (int i = 0; i < 12; ++i) twelveGon.push_back(Vec2::FromAngle(-30.f * i) * 2);  // clockwise
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        float area;
        Vec2 inside, outside;
    };
    // Areas by hand: the L is 3 + 2 = 5; the twelve corners lie at radius 2, so their triangles
    // give 12 * 0.5 * 4 * sin 30 = 12; the comb is a 5 by 1 base with three unit teeth, 8. The
    // outside points of the L and the comb lie in a notch, where a convex hull would wrongly
    // report a hit.
    const Case cases[] = {
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5, {0.5f, 2.5f}, {2, 2}},
        {"twelve corners, clockwise",
         twelveGon,
         12.f * 0.5f * 4 * std::sin(30 * DEG2RAD),
         {1.5f, 0},
         {1.95f, 1.95f}},
        {"comb",
         {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
         8,
         {4.5f, 1.5f},
         {3.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        GameObject* o = Make(c.name, {0, 0});
        auto* poly = o->AddComponent<PolygonCollider2D>();
        ASSERT_TRUE(poly->SetPoints(c.points)) << c.name;
        float total = 0;
        for (const auto& piece : poly->pieces()) {
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_TRUE(Convex(piece)) << c.name;
            // The signed areas must add up to the whole: a gap lowers the sum, an overlap raises
            // it and a clockwise piece subtracts.
            total += PolygonArea(piece);
        }
        EXPECT_NEAR(total, c.area, 1e-3) << c.name;
        Step();
        EXPECT_EQ(Physics2D::OverlapPoint(c.inside), poly) << c.name;
        EXPECT_EQ(Physics2D::OverlapPoint(c.outside), nullptr) << c.name;
        // Has room for more than one result, so a collider reported once per piece would show up
        // in the count.
        Collider2D* found[4];
        EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10, found), 1)
            << c.name << ": one collider, however many pieces";
        GameObject::Destroy(o);
        Step();
    }
}

// A ball is shot at the line from above and then from below, and must still be on its own side at
// the end.
TEST_F(ColliderTest, EdgeIsSolidFromBothSides) {
    GameObject* floor = Make("floor", {0, 0});
    (void)floor->AddComponent<EdgeCollider2D>()->SetPoints({{-5, 0}, {0, 0}, {5, 0.5f}});
    for (float dir : {-1.f, 1.f}) {
        GameObject* ball = Make("ball", {-2, dir * 1.f});
        auto* rb = Body(ball, RigidbodyType2D::Dynamic);
        // With gravity off, both directions are the same test and only the edge can stop the ball.
        rb->SetGravityScale(0);
        // Always towards the line: from y = 1 the speed is -5, from y = -1 it is 5.
        rb->SetVelocity({0, -dir * 5});
        Circle(ball, 0.25f);
        Step(30);
        // True when the ball's final side equals its starting side, for either direction.
        EXPECT_EQ(ball->transform().position().y > 0, dir > 0) << "from " << dir;
        GameObject::Destroy(ball);
        Step();
    }
}

}  // namespace
}  // namespace zivad::test
