// Bodies: types, the simulated switch, velocities, damping, mass, forces,
// constraints, and the two-way link with the transform.
#include <cmath>

#include "PhysicsFixture.h"

namespace zivad::test {
namespace {

// Checks rigid bodies against motion worked out by hand for a fixed step of DT seconds. A typical
// test makes an object, gives it a body and perhaps a collider, sets velocities or forces, steps
// the engine, then compares body and transform. Data is followed both ways: the simulation writes
// poses to the transform, and transform writes must reach the body and its colliders. Point
// queries confirm that the collision shapes moved as well. DT has to match the engine's fixed
// step, since the expected numbers are built from it.
constexpr float DT = 0.02f;
// Magnitude only, so expectations carry the sign themselves: -G * DT for a fall, +G * DT for a
// body with negative gravity scale.
constexpr float G = 9.81f;

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, DynamicBodyFallsAndWritesItsPoseBack) {
    GameObject* o = Make("ball", {1, 5});
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    Step();
    // Box2D integrates velocity first: v = -g dt, then x += v dt.
    EXPECT_NEAR(rb->velocity().y, -G * DT, 1e-5);
    // The new velocity is used for the move in the same step: 5 - 9.81 * 0.02 * 0.02 = 4.996076.
    // Moving with the old velocity would leave y at 5.
    EXPECT_NEAR(o->transform().position().y, 5 - G * DT * DT, 1e-5);
    EXPECT_FLOAT_EQ(o->transform().position().x, 1);
    // With the first step this makes 50, or one second, so the speed reaches g itself. The
    // tolerance is wider because rounding adds up over the steps.
    Step(49);
    EXPECT_NEAR(rb->velocity().y, -G, 1e-3);
    EXPECT_EQ(rb->position(), o->transform().position());
}

struct TypeCase {
    RigidbodyType2D type;
    Vec2 expectedAfterTenSteps;  // started at 0 with velocity (1, 0)
};

TEST_F(RigidbodyTest, EachBodyTypeMovesItsOwnWay) {
    // After step k the speed is k*g*dt, so ten steps cover 55 * 9.81 * 0.0004, about 0.216
    // downwards. The bracket is integer arithmetic but exact, as 10 * 11 is even.
    const float fall = -G * DT * DT * (10 * 11 / 2);  // sum of k*g*dt*dt for k = 1..10
    const TypeCase cases[] = {
        {RigidbodyType2D::Dynamic, {0.2f, fall}},
        {RigidbodyType2D::Kinematic, {0.2f, 0.f}},  // velocity, no gravity
        {RigidbodyType2D::Static, {0.f, 0.f}},      // no velocity at all
    };
    for (const TypeCase& c : cases) {
        GameObject* o = Make("body", {0, 0});
        auto* rb = Body(o, c.type);
        // Given to the static body too, where it must have no effect. For the others, ten steps at
        // speed 1 give x = 10 * 0.02 = 0.2.
        rb->SetVelocity({1, 0});
        Step(10);
        EXPECT_NEAR(o->transform().position().x, c.expectedAfterTenSteps.x, 1e-4) << int(c.type);
        EXPECT_NEAR(o->transform().position().y, c.expectedAfterTenSteps.y, 1e-4) << int(c.type);
        // The cases share one start point, so the old object goes and a step runs before the next
        // is made.
        GameObject::Destroy(o);
        Step();
    }
}

TEST_F(RigidbodyTest, SwitchingTypeKeepsPoseAndVelocityAndStaticStopsIt) {
    GameObject* o = Make("body", {0, 10});
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    Step(10);
    Vec2 v = rb->velocity();
    Vec2 p = o->transform().position();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // Read before any step: the switch itself must carry velocity and pose over, rather than the
    // next simulation step restoring them.
    EXPECT_EQ(rb->velocity(), v);
    EXPECT_EQ(rb->position(), p);
    Step(5);  // no gravity now: straight line
    EXPECT_NEAR(rb->velocity().y, v.y, 1e-5);
    // Ten steps of falling leave v.y near -1.962, so five steps at that constant speed move the
    // body about 0.196 down.
    EXPECT_NEAR(o->transform().position().y, p.y + 5 * DT * v.y, 1e-4);
    rb->SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(rb->velocity(), Vec2{});
    Vec2 still = o->transform().position();
    Step(5);
    EXPECT_EQ(o->transform().position(), still);
    // Becoming static dropped the velocity for good. Had the old one been stored and restored
    // here, the next check would see about -2.16 instead of -0.196.
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Step();
    EXPECT_NEAR(rb->velocity().y, -G * DT, 1e-5);  // falls again from rest
}

TEST_F(RigidbodyTest, NotSimulatedBodyLeavesTheTransformAloneAndResumesWhereItIs) {
    GameObject* o = Make("rider", {0, 0});
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    Box(o, {1, 1});
    // Switching the body off also takes its collider out of the simulation, which is why the point
    // query below finds nothing at the box's own centre.
    rb->SetSimulated(false);
    Step(10);
    EXPECT_EQ(o->transform().position(), (Vec2{0, 0}));  // no gravity applied
    EXPECT_FALSE(o->GetComponent<BoxCollider2D>()->inSimulation());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    o->transform().SetPosition({5, 5});  // carried by something else meanwhile
    Step();
    EXPECT_EQ(o->transform().position(), (Vec2{5, 5}));
    // The collider is back at once, without waiting for a step. The body must pick up the
    // transform's current (5, 5), not the (0, 0) where it was switched off.
    rb->SetSimulated(true);
    EXPECT_TRUE(o->GetComponent<BoxCollider2D>()->inSimulation());
    Step();
    EXPECT_NEAR(o->transform().position().x, 5, 1e-6);
    EXPECT_LT(o->transform().position().y, 5);
}

TEST_F(RigidbodyTest, GravityScaleAndDampingShapeTheMotion) {
    struct Case {
        float gravityScale, damping;
        Vec2 start;
        Vec2 expectedVelocity;  // after one step
    };
    const Case cases[] = {
        {0.f, 0.f, {3, 0}, {3, 0}},
        {2.f, 0.f, {0, 0}, {0, -2 * G * DT}},
        {0.f, 1.f, {3, 0}, {3 / (1 + DT * 1.f), 0}},  // Box2D: v *= 1 / (1 + dt * damping)
        {-1.f, 0.f, {0, 0}, {0, G * DT}},
    };
    // Gravity and damping vary separately, so a wrong result points to one of them. The damped
    // case expects 3 / 1.02, about 2.941, and the negative scale makes the body rise.
    for (const Case& c : cases) {
        GameObject* o = Make("b", {0, 0});
        auto* rb = Body(o, RigidbodyType2D::Dynamic);
        rb->SetGravityScale(c.gravityScale);
        rb->SetLinearDamping(c.damping);
        rb->SetVelocity(c.start);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity.x, 1e-5) << c.gravityScale << " " << c.damping;
        EXPECT_NEAR(rb->velocity().y, c.expectedVelocity.y, 1e-5) << c.gravityScale << " " << c.damping;
        GameObject::Destroy(o);
    }
}

TEST_F(RigidbodyTest, GravityIsSettable) {
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    // The new vector replaces the default rather than adding to it: one step gives 1 * 0.02 along
    // x, and y stays at 0.
    Physics2D::SetGravity({1, 0});
    GameObject* o = Make("b", {0, 0});
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    Step();
    EXPECT_NEAR(rb->velocity().x, DT, 1e-6);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-6);
}

TEST_F(RigidbodyTest, MassIsOneByDefaultWhateverTheSizeOrAsSetOrFromDensity) {
    GameObject* o = Make("crate", {0, 0});
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    auto* box = Box(o, {4, 2});
    box->SetDensity(3);
    // Measures the mass the simulation really uses, not just the one mass() reports. Velocity is
    // cleared first, so the result is force * dt / mass: 0.2 for mass 1, 0.05 for mass 4.
    auto kick = [&] {
        rb->SetVelocity({});
        rb->AddForce({10, 0});
        Step();
        return rb->velocity().x;
    };
    EXPECT_FLOAT_EQ(rb->mass(), 1.f);
    EXPECT_NEAR(kick(), 10 * DT / 1.f, 1e-5);
    rb->SetMass(4);
    EXPECT_NEAR(kick(), 10 * DT / 4.f, 1e-5);
    // The box's 4 x 2 area at density 3 now decides, giving 24, and the chosen 4 is set aside but
    // not lost.
    rb->SetUseAutoMass(true);
    EXPECT_NEAR(rb->mass(), 3 * 4 * 2, 1e-3);  // density x area
    EXPECT_NEAR(kick(), 10 * DT / 24.f, 1e-5);
    // Returning to manual mass brings back 4, not the default 1. The resize that follows would
    // give 3 * 1 * 1 = 3 if the rebuilt shape were allowed to set the mass.
    rb->SetUseAutoMass(false);
    box->SetSize({1, 1});  // a rebuilt shape keeps the chosen mass
    EXPECT_NEAR(kick(), 10 * DT / 4.f, 1e-5);
}

TEST_F(RigidbodyTest, BadValuesAreRefusedAndTheOldOnesKept) {
    GameObject* o = Make("b", {0, 0});
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    rb->SetMass(2);
    rb->SetVelocity({1, 2});
    // Refusals are reported on stderr, so capture starts after the valid calls and ends before the
    // checks. Only the mass and velocity messages are looked for.
    testing::internal::CaptureStderr();
    rb->SetMass(0);
    rb->SetMass(NAN);
    rb->SetVelocity({NAN, 0});
    rb->SetGravityScale(INFINITY);
    rb->AddForce({INFINITY, 0});
    rb->SetLinearDamping(-1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("mass"), std::string::npos);
    EXPECT_NE(err.find("velocity"), std::string::npos);
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    EXPECT_EQ(rb->velocity(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(rb->gravityScale(), 1);
    EXPECT_FLOAT_EQ(rb->linearDamping(), 0);
    // A refused force has no getter to inspect. Had the infinite one been kept, this step would
    // carry it into the velocity and the position would stop being finite.
    Step();
    EXPECT_TRUE(std::isfinite(o->transform().position().x));
}

TEST_F(RigidbodyTest, ForceActsOverExactlyOneFixedStep) {
    GameObject* o = Make("b", {0, 0});
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->AddForce({10, 0});
    rb->AddForce({10, 0});  // forces add up within the step
    // Half a fixed step only adds to the engine's stored time. The pending 20 units of force must
    // survive until the next call completes 0.02 seconds, then give 20 * 0.02 = 0.4 at mass 1.
    engine.Step(0.01);      // a frame without a fixed step keeps it for the next
    EXPECT_FLOAT_EQ(rb->velocity().x, 0);
    engine.Step(0.01);
    EXPECT_NEAR(rb->velocity().x, 20 * DT, 1e-5);
    engine.Step(0.04);  // two fixed steps, no new force
    EXPECT_NEAR(rb->velocity().x, 20 * DT, 1e-5);

    rb->AddForce({10, 0});
    // One step's worth adds 0.2 to the 0.4 already there, making 0.6. Applying the force in both
    // steps would give 0.8.
    engine.Step(0.04);  // only the first of the two steps gets it
    EXPECT_NEAR(rb->velocity().x, 30 * DT, 1e-5);
}

TEST_F(RigidbodyTest, ImpulseChangesVelocityAtOnce) {
    GameObject* o = Make("b", {0, 0});
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    rb->SetMass(2);
    // Velocity changes by impulse / mass, so (4, 6) / 2 = (2, 3). No step is run, which keeps
    // gravity out and shows that the change is immediate.
    rb->AddForce({4, 6}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-6);
    EXPECT_NEAR(rb->velocity().y, 3, 1e-6);
}

TEST_F(RigidbodyTest, ForcesOnBodiesThatAreNotDynamicAreIgnored) {
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        GameObject* o = Make("b", {0, 0});
        auto* rb = Body(o, type);
        rb->AddForce({100, 0});
        rb->AddForce({100, 0}, ForceMode2D::Impulse);
        rb->AddTorque(5);
        Step();
        EXPECT_EQ(rb->velocity(), Vec2{});
        EXPECT_EQ(o->transform().position(), Vec2{});
        // Turning dynamic would expose a stored force: 100 * 0.02 / 1 = 2 along x. Gravity is
        // switched off so that the velocity can be compared with exactly zero.
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        rb->SetGravityScale(0);
        Step();
        EXPECT_EQ(rb->velocity(), Vec2{}) << "a force given while kinematic must not linger";
        GameObject::Destroy(o);
    }
}

TEST_F(RigidbodyTest, TorqueTurnsTheBodyAndTheTransform) {
    GameObject* o = Make("b", {0, 0});
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetAngularDamping(0);
    Box(o, {1, 1});
    // A solid box has m * (w * w + h * h) / 12, here 1/6. A torque of 1 for one step thus gives
    // 0.02 * 6 = 0.12 rad/s, about 6.9 degrees per second.
    const float inertia = 1.f * (1 + 1) / 12.f;  // mass 1, unit box
    rb->AddTorque(1);
    Step();
    EXPECT_NEAR(rb->angularVelocity(), 1 * DT / inertia * RAD2DEG, 1e-3);
    // Torque works in radians while angularVelocity() reports degrees, hence the conversion.
    // Dividing by the inertia leaves a change of exactly the wanted 90, added to the spin already
    // there.
    rb->AddTorque(inertia * 90 * DEG2RAD, ForceMode2D::Impulse);  // +90 deg/s at once
    EXPECT_NEAR(rb->angularVelocity(), 1 * DT / inertia * RAD2DEG + 90, 1e-3);
    float before = o->transform().rotation();
    Step();
    EXPECT_NEAR(o->transform().rotation() - before, rb->angularVelocity() * DT, 1e-3);
}

TEST_F(RigidbodyTest, ConstraintsFreezeTheirAxes) {
    struct Case {
        uint8_t constraints;
        bool xMoves, yMoves, turns;
    };
    const Case cases[] = {
        {CONSTRAINTS_NONE, true, true, true},   {FREEZE_POSITION_X, false, true, true},
        {FREEZE_POSITION_Y, true, false, true}, {FREEZE_POSITION, false, false, true},
        {FREEZE_ROTATION, true, true, false},   {FREEZE_ALL, false, false, false},
    };
    for (const Case& c : cases) {
        GameObject* o = Make("b", {0, 10});
        auto* rb = Body(o, RigidbodyType2D::Dynamic);
        Box(o, {1, 1});
        // Set before the velocity and the force, so the frozen axes must reject motion that is
        // asked for afterwards.
        rb->SetConstraints(c.constraints);
        rb->SetVelocity({2, 2});
        // The force is vertical, so only the 0.5 sideways offset gives leverage: a torque of 0.5 *
        // 50 = 25. The lift also outweighs gravity on the default mass of 1.
        rb->AddForceAtPosition({0, 50}, {0.5f, 0.f});  // lifts and turns
        Step(5);
        Vec2 p = o->transform().position();
        // Compared exactly with the start values: a frozen axis may not drift even slightly, while
        // a free one only has to move.
        EXPECT_EQ(p.x != 0.f, c.xMoves) << int(c.constraints);
        EXPECT_EQ(p.y != 10.f, c.yMoves) << int(c.constraints);
        EXPECT_EQ(o->transform().rotation() != 0.f, c.turns) << int(c.constraints);
        if (!c.xMoves) {
            EXPECT_EQ(rb->velocity().x, 0.f);
        }
        if (!c.yMoves) {
            EXPECT_EQ(rb->velocity().y, 0.f);
        }
        GameObject::Destroy(o);
        Step();
    }
}

TEST_F(RigidbodyTest, FrozenAxisHoldsWhenPushed) {
    Ground();
    GameObject* wall = Make("post", {0, 0.5f});
    auto* rb = Body(wall, RigidbodyType2D::Dynamic);
    Box(wall, {1, 1});
    // Only x and rotation are frozen, so the post still rests on the ground by its own weight and
    // can neither slide nor tip.
    rb->SetConstraints(FREEZE_POSITION_X | FREEZE_ROTATION);
    GameObject* pusher = Make("pusher", {-1.2f, 0.5f});
    auto* prb = Body(pusher, RigidbodyType2D::Dynamic);
    Box(pusher, {1, 1});
    for (int i = 0; i < 30; ++i) {
        // Renewed before each step, because contact with the post takes the speed away. The
        // vertical part is kept so that gravity and the ground still act on the pusher.
        prb->SetVelocity({3, prb->velocity().y});
        Step();
    }
    EXPECT_FLOAT_EQ(wall->transform().position().x, 0.f);
    // Two unit boxes touch when their centres are 1 apart, at x = -1, and 0.1 is left for overlap.
    // Unhindered, 30 steps at 0.06 would have taken the pusher to 0.6.
    EXPECT_LT(pusher->transform().position().x, -0.9f);  // stopped by the post
}

TEST_F(RigidbodyTest, TransformWritesReachTheBodyBeforeTheNextStep) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
    };
    const Case cases[] = {{"dynamic", RigidbodyType2D::Dynamic},
                          {"kinematic", RigidbodyType2D::Kinematic},
                          {"static", RigidbodyType2D::Static}};
    for (const Case& c : cases) {
        GameObject* o = Make(c.name, {0, 0});
        auto* rb = Body(o, c.type);
        // Without gravity the dynamic body stays where it is put, so the three types can share the
        // same expectations.
        rb->SetGravityScale(0);
        Box(o, {1, 1});
        Step(40);  // long enough for a dynamic body to fall asleep
        // A teleport, then a tween-like walk one frame at a time.
        o->transform().SetPosition({10, 3});
        o->transform().SetRotation(90);
        Step();
        EXPECT_NEAR(rb->position().x, 10, 1e-5) << c.name;
        EXPECT_NEAR(rb->rotation(), 90, 1e-3) << c.name;
        EXPECT_EQ(Physics2D::OverlapPoint({10, 3}), o->GetComponent<BoxCollider2D>()) << c.name;
        // Five moves of 0.5 end at x = 12.5, where the box spans 12 to 13. The queries afterwards
        // must find it there and no longer at 10, so the shape has to follow, not just the body's
        // reported position.
        for (int i = 1; i <= 5; ++i) {
            o->transform().SetPosition({10 + i * 0.5f, 3});
            Step();
            EXPECT_NEAR(rb->position().x, 10 + i * 0.5f, 1e-5) << c.name;
        }
        EXPECT_EQ(Physics2D::OverlapPoint({12.5f, 3}), o->GetComponent<BoxCollider2D>()) << c.name;
        EXPECT_EQ(Physics2D::OverlapPoint({10, 3}), nullptr) << c.name;
        GameObject::Destroy(o);
        Step();
    }
}

TEST_F(RigidbodyTest, QueriesSeeThisFramesMovesAfterSyncTransforms) {
    GameObject* o = Make("box", {0, 0});
    Box(o, {1, 1});
    Step();
    o->transform().SetPosition({5, 0});
    // There is no rigid body here, just a collider. Queries read the physics world, which still
    // has the box at the origin although the transform has already moved.
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);  // until the next step
    // Pushes pending transform changes into the physics world without advancing time.
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({5, 0}), nullptr);
}

TEST_F(RigidbodyTest, BodyUnderAMovedParentFollowsIt) {
    GameObject* platform = Make("platform", {0, 0});
    GameObject* crate = Make("crate", {0, 1}, &platform->transform());
    auto* rb = Body(crate, RigidbodyType2D::Kinematic);
    Box(crate, {1, 1});
    Step();
    // Only the parent is written to. The crate's local (0, 1) is unchanged, yet its body must end
    // at the new world position (3, 1).
    platform->transform().SetPosition({3, 0});
    Step();
    EXPECT_NEAR(rb->position().x, 3, 1e-5);
    EXPECT_NEAR(rb->position().y, 1, 1e-5);
}

TEST_F(RigidbodyTest, BodyBelowAMovingBodyIsCarriedAlongAndKeepsItsOwnMotion) {
    GameObject* carrier = Make("carrier", {0, 0});
    auto* crb = Body(carrier, RigidbodyType2D::Kinematic);
    crb->SetVelocity({1, 0});
    GameObject* child = Make("child", {0, 5}, &carrier->transform());
    auto* rb = Body(child, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetVelocity({0, 1});
    // The carrier moves 10 * 0.02 * 1 = 0.2 along x and the child the same distance along y. The
    // child has no x velocity of its own, so its x shift comes from the parent alone.
    Step(10);
    EXPECT_NEAR(carrier->transform().position().x, 0.2f, 1e-5);
    EXPECT_NEAR(child->transform().position().x, 0.2f, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 5.2f, 1e-5);
    // Guards against counting the carrier's motion twice or not at all: either would show up as a
    // local x of about 0.2 or -0.2.
    EXPECT_NEAR(child->transform().localPosition().x, 0.f, 1e-5);
}

TEST_F(RigidbodyTest, MirroredBodyTurnsTheRightWayOnScreen) {
    GameObject* o = Make("soldier", {0, 0});
    // Half a turn of yaw mirrors the object, so its right points to -x. The rotation sense seen on
    // screen must still match the sign of the angular velocity.
    o->transform().SetLocalYaw(180);
    auto* rb = Body(o, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetAngularDamping(0);
    Box(o, {2, 1});
    EXPECT_NEAR(o->transform().right().x, -1, 1e-6);
    rb->SetAngularVelocity(90);  // counter-clockwise on screen
    Step(50);                    // one second
    Vec2 right = o->transform().right();
    EXPECT_NEAR(right.x, 0, 1e-3);
    EXPECT_NEAR(right.y, -1, 1e-3);  // left turned a quarter counter-clockwise points down
    EXPECT_NEAR(rb->rotation(), o->transform().rotation(), 1e-3);
    // The body's shape turned with it: the 2x1 box now stands upright.
    Rect b = o->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.width, 1, 1e-3);
    EXPECT_NEAR(b.height, 2, 1e-3);
}

TEST_F(RigidbodyTest, MovePositionGetsThereInOneStepWithoutKeepingTheVelocity) {
    struct Case {
        Vec2 target;
        float degrees;
    };
    // Short moves sweep; longer than Box2D's per-step limits they teleport.
    for (Case c : {Case{{0.5f, 1.f}, 30.f}, Case{{1.f, 2.f}, 120.f}, Case{{-30.f, 0.f}, -170.f}}) {
        GameObject* o = Make("lift", {0, 0});
        auto* rb = Body(o, RigidbodyType2D::Kinematic);
        Box(o, {2, 0.5f});
        rb->MovePosition(c.target);
        rb->MoveRotation(c.degrees);
        Step();
        EXPECT_NEAR(o->transform().position().x, c.target.x, 1e-4);
        EXPECT_NEAR(o->transform().position().y, c.target.y, 1e-4);
        EXPECT_NEAR(o->transform().rotation(), c.degrees, 1e-3);
        EXPECT_EQ(rb->velocity(), Vec2{});
        EXPECT_EQ(rb->angularVelocity(), 0.f);
        // The target is used up by the first step. A second one must leave the body in place, with
        // no leftover velocity carrying it past the goal.
        Step();
        EXPECT_NEAR(o->transform().position().x, c.target.x, 1e-4);
        GameObject::Destroy(o);
    }
}

TEST_F(RigidbodyTest, MovePositionCarriesARider) {
    Ground();
    GameObject* lift = Make("lift", {0, 0.5f});
    auto* lrb = Body(lift, RigidbodyType2D::Kinematic);
    Box(lift, {4, 0.5f});
    GameObject* rider = Make("rider", {0, 1.25f});
    Body(rider, RigidbodyType2D::Dynamic);
    Box(rider, {0.5f, 0.5f});
    // Lets the rider settle first: its bottom starts at 1.0 and the lift's top is at 0.75, a drop
    // that takes about 0.23 of these 0.4 seconds.
    Step(20);
    float start = rider->transform().position().y;
    for (int i = 1; i <= 20; ++i) {
        // Twenty moves of 0.05 raise the lift by 1 unit. The rider is measured from its settled
        // height, with some room for contact error and a slight hop.
        lrb->MovePosition({0, 0.5f + i * 0.05f});
        Step();
    }
    EXPECT_NEAR(rider->transform().position().y, start + 1.f, 0.05f);
}

struct AttachCase {
    const char* name;
    // Runs after the grandchild already has its collider, so bodies added here must take over an
    // existing collider.
    std::function<void(GameObject* root, GameObject* child, GameObject* grandchild)> arrange;
    const char* expectedOwner;  // object whose body the grandchild's collider joins; nullptr: its own
};

TEST_F(RigidbodyTest, ColliderJoinsTheNearestBodyUpItsParentChain) {
    const AttachCase cases[] = {
        {"body on the root", [](GameObject* r, GameObject*, GameObject*) { r->AddComponent<Rigidbody2D>(); },
         "root"},
        {"nearest wins",
         [](GameObject* r, GameObject* c, GameObject*) {
             r->AddComponent<Rigidbody2D>();
             c->AddComponent<Rigidbody2D>();
         },
         "child"},
        {"its own object", [](GameObject*, GameObject*, GameObject* g) { g->AddComponent<Rigidbody2D>(); },
         "grandchild"},
        {"none", [](GameObject*, GameObject*, GameObject*) {}, nullptr},
        {"disabled body does not count",
         [](GameObject* r, GameObject*, GameObject*) { r->AddComponent<Rigidbody2D>()->SetEnabled(false); },
         nullptr},
    };
    for (const AttachCase& c : cases) {
        GameObject* root = Make("root", {0, 0});
        GameObject* child = Make("child", {0, 0}, &root->transform());
        GameObject* grandchild = Make("grandchild", {1, 0}, &child->transform());
        auto* col = Box(grandchild, {1, 1});
        c.arrange(root, child, grandchild);
        // Kinematic bodies do not fall, so the collider is still at (1, 0) when the point query
        // runs.
        for (GameObject* o : {root, child, grandchild})
            if (auto* rb = o->GetComponent<Rigidbody2D>()) rb->SetBodyType(RigidbodyType2D::Kinematic);
        Step();
        Rigidbody2D* rb = col->attachedRigidbody();
        if (c.expectedOwner)
            EXPECT_TRUE(rb && rb->gameObject()->name() == c.expectedOwner) << c.name;
        else
            EXPECT_EQ(rb, nullptr) << c.name;
        // Holds for the cases without an owner too: a collider that joins no rigid body still
        // takes part in the simulation.
        EXPECT_TRUE(col->inSimulation()) << c.name;
        EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), col) << c.name;
        GameObject::Destroy(root);
        Step();
    }
}

TEST_F(RigidbodyTest, CollidersMoveBetweenBodiesAsBodiesComeAndGoOrObjectsAreReparented) {
    GameObject* a = Make("a", {0, 0});
    GameObject* b = Make("b", {10, 0});
    GameObject* part = Make("part", {0, 2}, &a->transform());
    auto* col = Circle(part, 0.5f);
    Step();
    EXPECT_EQ(col->attachedRigidbody(), nullptr);  // a static body of its own
    auto* rbA = Body(a, RigidbodyType2D::Kinematic);
    Step();
    EXPECT_EQ(col->attachedRigidbody(), rbA);
    rbA->SetVelocity({1, 0});
    Step(10);
    EXPECT_NEAR(part->transform().position().x, 0.2f, 1e-4);  // rides with a
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 2}), col);
    auto* rbB = Body(b, RigidbodyType2D::Static);
    // The part keeps its world position when its parent changes. It stays at (0.2, 2), as the last
    // query confirms, instead of jumping over to b at x = 10.
    part->transform().SetParent(&b->transform());
    Step();
    EXPECT_EQ(col->attachedRigidbody(), rbB);
    // Removes just the body component, and b itself remains. The collider must fall back to having
    // no rigid body, yet stay in the simulation at the same place.
    GameObject::Destroy(rbB);
    Step();
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    EXPECT_TRUE(col->inSimulation());
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 2}), col);
}

}  // namespace
}  // namespace zivad::test
