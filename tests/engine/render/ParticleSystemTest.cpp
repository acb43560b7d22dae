// Particle emission, simulation and drawing.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace zivad::test {
namespace {

// Steps particle systems through fixed times and checks counts, motion and drawn vertices against
// values worked out by hand. Tests of behaviour call Simulate directly on a system built by the
// fixture, so no engine frame adds time of its own. The two tests of drawing install a headless
// renderer and a camera, run one engine frame and read the vertices it leaves behind.
class RenderParticles : public ::testing::Test {
protected:
    Engine engine{EngineConfig{}};
    ParticleSystem* Make(const ParticleSettings& s, Vec2 at = {}) {
        GameObject* go = GameObject::Create("Effect");
        go->transform().SetPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Configure(s);
        return ps;
    }
    // No emission, no speed and one fixed lifetime, so a test sees only the effects it switches on
    // itself. The default 100 s outlasts every run that uses it.
    static ParticleSettings Still(float lifetime = 100.f) {
        ParticleSettings s;
        s.maxParticles = 100;
        s.emissionRate = 0.f;
        s.lifetimeMin = s.lifetimeMax = lifetime;
        s.speedMin = s.speedMax = 0.f;
        return s;
    }
};

TEST_F(RenderParticles, BurstsAndContinuousEmissionOverOneCycle) {
    ParticleSettings s = Still();
    s.loop = false;
    s.duration = 1.f;
    s.emissionRate = 8.f;
    s.bursts = {{0.f, 5}, {0.5f, 3}};
    ParticleSystem* ps = Make(s);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    // Eight steps of 0.125 s make exactly the one-second cycle, with no rounding. A rate of 8 a
    // second gives one particle a step, so 8 join the bursts of 5 and 3.
    for (int i = 0; i < 8; ++i) ps->Simulate(0.125f);
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 8);
    EXPECT_FALSE(ps->isPlaying()) << "a single cycle ends";
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 16);
    // Play restarts the cycle at zero: the first burst fires again with one step's emission, while
    // the burst at 0.5 s is not yet due.
    ps->Play();
    ps->Simulate(0.125f);
    EXPECT_EQ(ps->particleCount(), 16 + 5 + 1);
}

TEST_F(RenderParticles, LoopingFiresItsBurstsEveryCycle) {
    ParticleSettings s = Still();
    s.duration = 0.5f;
    s.bursts = {{0.f, 4}};
    ParticleSystem* ps = Make(s);
    // The last step ends right at 1.0 s, and the burst due there must already count: 3 x 4 = 12.
    for (int i = 0; i < 8; ++i) ps->Simulate(0.125f);  // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(RenderParticles, CapacityIsFixedAndParticlesDie) {
    ParticleSettings s = Still(0.25f);
    s.maxParticles = 10;
    s.loop = false;
    s.bursts = {{0.f, 50}};
    ParticleSystem* ps = Make(s);
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 10);
    // A full store ignores the request; living particles are not replaced.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_EQ(ps->capacity(), 10);
    ps->Simulate(0.1f);
    // Three steps reach 0.3 s, past the 0.25 s lifetime. This only works if burst particles also
    // age in the step that makes them; at 0.2 s they would still live.
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Simulate(1.f);
    EXPECT_FALSE(ps->isAlive());
    ps->Simulate(-1.f);
    ps->Simulate(NAN);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderParticles, GravityAndDragMoveTheParticles) {
    ParticleSettings s = Still();
    s.gravity = {0.f, -10.f};
    ParticleSystem* ps = Make(s);
    ps->Emit(1);
    // Each step adds -1 to the speed, then moves by speed x 0.1, giving -0.1 x (1 + 2 + ... + 10)
    // = -5.5. Moving before the speed change would give -4.5.
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
    EXPECT_NEAR(ps->particle(0).position.y, -5.5f, 1e-3f);  // each step: speed first, then position

    s.gravity = {};
    s.speedMin = s.speedMax = 10.f;
    s.direction = 0.f;
    s.spread = 0.f;
    s.drag = 5.f;
    // Particle 0 is read below as the newly emitted one, so Configure has to drop the particle
    // left from the first half.
    ps->Configure(s);
    ps->Emit(1);
    // Drag takes 5 x 0.1 = half of the speed in this step, 10 to 5. An exponential decay would
    // leave about 6.07 and fail.
    ps->Simulate(0.1f);
    EXPECT_NEAR(ps->particle(0).velocity.x, 5.f, 1e-4f);
}

TEST_F(RenderParticles, EmissionFollowsTheTransformInWorldSpace) {
    ParticleSettings s = Still();
    s.speedMin = s.speedMax = 2.f;
    s.direction = 0.f;
    s.spread = 0.f;
    ParticleSystem* ps = Make(s, {5, 0});
    ps->transform().SetLocalRotation(90.f);
    ps->Emit(1);
    EXPECT_NEAR(ps->particle(0).velocity.x, 0.f, 1e-5f);
    EXPECT_NEAR(ps->particle(0).velocity.y, 2.f, 1e-5f);
    ps->transform().SetLocalRotation(0.f);
    // A half turn in yaw mirrors x, so direction 0 now points left while the emission point stays
    // at (5, 0).
    ps->transform().SetLocalYaw(180.f);  // facing left
    ps->Emit(1);
    EXPECT_NEAR(ps->particle(1).velocity.x, -2.f, 1e-5f);
    EXPECT_EQ(ps->particle(1).position, Vec2(5, 0));
}

TEST_F(RenderParticles, WorldParticlesStayBehindAndLocalOnesComeAlong) {
    RenderSystem* rs = RenderSystem::InstallHeadless(engine);
    GameObject::Create("Camera")->AddComponent<Camera>();
    ParticleSettings s = Still();
    s.shape = ParticleShape::Square;
    s.sizeMin = s.sizeMax = 1.f;
    s.colorOverLife = ParticleGradient::Of(Color::White(), Color::White());
    ParticleSystem* world = Make(s, {-2, 0});
    s.space = SimulationSpace::Local;
    ParticleSystem* local = Make(s, {-2, 0});
    world->Emit(1);
    local->Emit(1);
    // Both move only after emitting. The world particle must stay at x = -2, the local one must
    // follow to x = 2.
    world->transform().SetPosition({2, 0});
    local->transform().SetPosition({2, 0});
    engine.Step(1.0 / 60);
    const Renderer& r = rs->renderer();
    ASSERT_EQ(r.frameCommands().size(), 1u) << "both squares share one command";
    std::vector<float> centres;
    // Each square is four vertices, and q and q + 2 are opposite corners, so their mean is the
    // centre. At 72 pixels a unit around 640, the centres are 496 and 784.
    for (size_t q = 0; q < r.frameVertices().size(); q += 4)
        centres.push_back((r.frameVertices()[q].x + r.frameVertices()[q + 2].x) * 0.5f);
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_NEAR(centres[0], 640.f - 2 * 72.f, 0.01f);
    EXPECT_NEAR(centres[1], 640.f + 2 * 72.f, 0.01f);
}

TEST_F(RenderParticles, ColourAndSizeChangeOverLife) {
    const ParticleGradient g =
        ParticleGradient::Of(Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 0), 0.25f);
    EXPECT_EQ(g.Evaluate(0.f), Color(1, 0, 0, 1));
    // The middle colour sits at 0.25, so 0.125 is halfway from red to green. Times past 1, as
    // below, hold the end colour.
    const Color early = g.Evaluate(0.125f);
    EXPECT_NEAR(early.r, 0.5f, 1e-5f);
    EXPECT_NEAR(early.g, 0.5f, 1e-5f);
    EXPECT_NEAR(g.Evaluate(1.f).a, 0.f, 1e-6f);
    EXPECT_NEAR(g.Evaluate(2.f).b, 1.f, 1e-6f);

    RenderSystem* rs = RenderSystem::InstallHeadless(engine);
    GameObject::Create("Camera")->AddComponent<Camera>();
    ParticleSettings s = Still(1.f);
    s.shape = ParticleShape::Square;
    s.sizeMin = s.sizeMax = 1.f;
    s.endSizeScale = 3.f;
    s.colorOverLife = ParticleGradient::Of(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    ParticleSystem* ps = Make(s);
    ps->Emit(1);
    ps->Simulate(0.5f);
    // Stop must leave the living particle alone, since the frame below still ages and draws it.
    ps->Stop();
    engine.Step(1.0 / 60);  // a little more life passes in the frame
    const Renderer& r = rs->renderer();
    ASSERT_EQ(r.frameVertices().size(), 4u);
    const float width = r.frameVertices()[1].x - r.frameVertices()[0].x;
    // At half its life the scale is 2, or 144 pixels. The extra 1/60 s makes it about 146.4 and
    // the alpha about 123, hence the tolerances.
    EXPECT_NEAR(width, 2.f * 72.f, 4.f);
    EXPECT_NEAR(r.frameVertices()[0].color.a, 124, 4);
}

TEST_F(RenderParticles, PresetsPlayOutWithinTheirStore) {
    struct Case {
        const char* name;
        ParticleSettings settings;
        bool endsByItself;
    };
    const Case cases[] = {{"explosion", ParticleSystem::Explosion(), true},
                          {"sparks", ParticleSystem::ImpactSparks(), true},
                          {"smoke", ParticleSystem::Smoke(), false}};
    for (const Case& c : cases) {
        ParticleSystem* ps = Make(c.settings);
        int most = 0;
        // 150 steps cover 2.5 s, by which time the explosion and the sparks must be over and the
        // smoke still going.
        for (int i = 0; i < 150; ++i) {
            ps->Simulate(1.f / 60.f);
            most = std::max(most, ps->particleCount());
            ASSERT_LE(ps->particleCount(), ps->capacity()) << c.name;
        }
        // Keeps a preset that emits next to nothing from passing the capacity check unnoticed.
        EXPECT_GT(most, 5) << c.name;
        EXPECT_EQ(ps->isAlive(), !c.endsByItself) << c.name;
    }
}

TEST_F(RenderParticles, TheSameSeedGivesTheSameEffect) {
    ParticleSystem* a = Make(ParticleSystem::Explosion());
    ParticleSystem* b = Make(ParticleSystem::Explosion());
    // Seeds are set before the first step, so every random draw in the steps below comes after
    // them.
    a->SetSeed(42);
    b->SetSeed(42);
    // Stepping the two in turn also shows that they share no random state: a common generator
    // would give them different draws.
    for (int i = 0; i < 10; ++i) {
        a->Simulate(0.02f);
        b->Simulate(0.02f);
    }
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i) EXPECT_EQ(a->particle(i).position, b->particle(i).position);
}

}  // namespace
}  // namespace zivad::test
