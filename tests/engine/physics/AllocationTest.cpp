// A steady physics step with contacts being delivered and queries being made allocates nothing.

#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

namespace zivad::test {
namespace {

// Counts contacts without allocating, like game code should.
struct Counter : Component {
    // These totals only ever grow, so the test can compare two readings of their sum to prove that
    // contacts arrived in between.
    int triggers = 0, collisions = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++triggers; }
    // Calls rootObject() on the other collider, so this lookup runs inside the measured steps too.
    void OnTriggerStay2D(Collider2D& other) override { triggers += other.rootObject() != nullptr; }
    void OnTriggerExit2D(Collider2D&) override { ++triggers; }
    void OnCollisionEnter2D(const Collision2D&) override { ++collisions; }
    void OnCollisionStay2D(const Collision2D& c) override { collisions += c.contactCount > 0; }
    void OnCollisionExit2D(const Collision2D&) override { ++collisions; }
};

// Bullets fly back and forth through a row of soldiers; moves by velocity
// and by the transform, contacts starting and ending every step.
struct Bullet : Component {
    float speed = 12.f;
    bool byTransform = false;
    // Runs once per physics step. Both ways of moving cover the same distance, speed times the
    // fixed step, so they differ only in which path through the engine they exercise.
    void FixedUpdate() override {
        Vec2 p = transform().position();
        // The sign is set, not flipped: a bullet that is still beyond 12 on the next step keeps
        // heading inwards instead of turning round again.
        if (p.x > 12) speed = -std::fabs(speed);
        if (p.x < -12) speed = std::fabs(speed);
        if (byTransform)
            transform().SetPosition({p.x + speed * Time::fixedDeltaTime(), p.y});
        else
            GetComponent<Rigidbody2D>()->SetVelocity({speed, 0});
    }
};

// Its queries write into fixed arrays that live in the component, so they need no storage of their
// own at query time.
struct Prober : Component {
    Collider2D* found[16];
    RaycastHit2D hits[8];
    int seen = 0;
    void FixedUpdate() override {
        // Ten circles with centres from x = -5 to 4 sweep the soldiers.
        for (int i = 0; i < 10; ++i) seen += Physics2D::OverlapCircle({i - 5.f, 1}, 1.5f, found);
        for (int i = 0; i < 20; ++i) seen += Physics2D::Linecast({i - 10.f, 3}, {i - 9.f, -1}) ? 1 : 0;
        seen += Physics2D::RaycastAll({-15, 0.5f}, {1, 0}, hits, 30);
    }
};

TEST(PhysicsAllocationTest, SteadyStepsWithContactsAndQueriesAllocateNothing) {
    Engine engine{EngineConfig{}};
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    GameObject* ground = GameObject::Create("ground");
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    ground->AddComponent<Counter>();
    for (int i = 0; i < 10; ++i) {
        GameObject* s = GameObject::Create("soldier");
        // The ground's top is at -0.5 + 0.5 = 0 and a soldier's box reaches from 0 to 1.2, so the
        // soldiers start out standing. Their x runs from -9 to 9.
        s->transform().SetPosition({i * 2.f - 9, 0.6f});
        s->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        s->AddComponent<BoxCollider2D>()->SetSize({0.6f, 1.2f});
        s->AddComponent<Counter>();
        GameObject* sensor = GameObject::Create("sensor", &s->transform());
        sensor->AddComponent<CircleCollider2D>()->SetTrigger(true);
    }
    for (int i = 0; i < 30; ++i) {
        GameObject* b = GameObject::Create("bullet");
        // x runs from -12 to 11.2 and the height cycles through 0.2, 0.45, 0.7, 0.95 and 1.2.
        b->transform().SetPosition({i * 0.8f - 12, 0.2f + (i % 5) * 0.25f});
        auto* bullet = b->AddComponent<Bullet>();
        bullet->byTransform = i % 2 == 0;
        // Bullet::FixedUpdate uses the Rigidbody2D without a null check, so the ones moved by
        // velocity must have one.
        if (!bullet->byTransform) b->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        b->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        b->GetComponent<CircleCollider2D>()->SetTrigger(true);
        b->AddComponent<Counter>();
    }
    auto* prober = GameObject::Create("prober")->AddComponent<Prober>();
    auto* physics = engine.GetSystem<PhysicsSystem>();
    std::vector<Counter*> counters;
    // Collected before the measured part, because filling this vector allocates.
    engine.world().FindObjectsOfType(counters);
    auto events = [&] {
        long n = 0;
        for (Counter* c : counters) n += c->triggers + c->collisions;
        return n;
    };
    for (int i = 0; i < 300; ++i) engine.Step(0.02);  // warm up: buffers reach their size
    const long eventsBefore = events();
    const int seenBefore = prober->seen;
    // Read last, right before the loop, so that nothing done for the other baselines is counted.
    uint64_t before = AllocationCount();
    for (int i = 0; i < 300; ++i) engine.Step(0.02);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_GT(events() - eventsBefore, 1000);  // the step really delivered contacts
    EXPECT_GT(prober->seen - seenBefore, 1000);
    EXPECT_GT(physics->GetStats().touchingPairs, 10);
}

}  // namespace
}  // namespace zivad::test
