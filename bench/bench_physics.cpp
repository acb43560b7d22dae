// One physics step of a busy fight, through the engine's physics module and
// straight on Box2D, in the same run: 60 soldiers (dynamic bodies, each with
// two trigger circles), 300 sensor bullets flying back and forth, a static
// floor, 10 circle overlaps and 200 line casts per step. Each iteration also
// does the per-step game work both sides need (walking, wrapping bullets).
//
// The main pair uses layers the way the game does: sensors look for units
// only, bullets hit units and the floor. The "_Unfiltered" pair lets every
// shape meet every other (each bullet then sits in several sensors), as a
// stress case.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

using namespace zivad;

// RunWrapper and RunRaw both build their scene from these constants and the helpers below, so a
// change here reaches both sides. A value altered inside just one of them would make the two
// timings incomparable.
constexpr int SOLDIERS = 60;
constexpr int BULLETS = 300;
constexpr int OVERLAPS = 10;
constexpr int LINECASTS = 200;
constexpr float DT = 0.02f;
// At DT a bullet covers 0.4 units per step, twice its own diameter of 0.2.
constexpr float BULLET_SPEED = 20.f;
constexpr float EDGE = 65.f;  // bullets wrap around here
constexpr int WARM_UP = 100;

// Layers of the scene, and who meets whom.
constexpr int GROUND = 8, UNIT = 9, SENSOR = 10, BULLET = 11;
// Each pair is listed once and holds in both directions. Pairs not listed do meet, so units still
// touch units, the floor, sensors and bullets.
constexpr std::pair<int, int> IGNORED[] = {
    {SENSOR, SENSOR}, {SENSOR, BULLET}, {SENSOR, GROUND}, {BULLET, BULLET}};

// Two units apart, from -60 to 58, which keeps the whole row inside the bullets' wrap edge and
// over the 200-unit floor.
float SoldierX(int i) {
    return -60.f + i * 2.f;
}
// Nine lanes from 0.2 to 1.8. With a radius of 0.1 the lowest lane clears the floor's top at 0,
// and lanes from 1.4 up pass over a standing soldier, whose box ends near 1.2.
float BulletY(int i) {
    return 0.2f + (i % 9) * 0.2f;
}
// Scatters the bullets without a random generator, so both sides get the same start. 7919 shares
// no factor with 1300, so 300 bullets get 300 different places: bullet 1 gives 7919 % 1300 = 119,
// hence -65 + 11.9 = -53.1.
float BulletX(int i) {
    return -EDGE + (i * 7919 % 1300) * 0.1f;
}
float BulletSpeed(int i) {
    return i % 2 ? BULLET_SPEED : -BULLET_SPEED;
}
// Soldiers patrol: each turns round every 100 steps, out of step with the others.
float WalkSpeed(int soldier, int step) {
    // Soldier 0 walks left for steps 0 to 99 and right for 100 to 199; soldier 1 is 13 steps ahead
    // and first turns at step 87. One leg is 100 * 0.02 * 1.5 = 3 units.
    return ((step + soldier * 13) / 100) % 2 ? 1.5f : -1.5f;
}

// ------------------------------------------------------------------ wrapper

struct Counter : Component {
    // Counts enter, stay and exit alike, so a pair that keeps touching can add to it step after
    // step. The raw side counts begins only, which is why the two report under different counter
    // names.
    long events = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++events; }
    void OnTriggerStay2D(Collider2D&) override { ++events; }
    void OnTriggerExit2D(Collider2D&) override { ++events; }
    void OnCollisionEnter2D(const Collision2D&) override { ++events; }
    void OnCollisionStay2D(const Collision2D&) override { ++events; }
    void OnCollisionExit2D(const Collision2D&) override { ++events; }
};

void RunWrapper(benchmark::State& state, bool layered) {
    Engine engine{EngineConfig{}};
    auto* physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
    if (layered)
        for (auto [a, b] : IGNORED) Physics2D::IgnoreLayerCollision(a, b);
    // Without layering the objects keep the layer they were created with, and no pair has been
    // ignored, so the unfiltered run differs from the layered one in nothing else.
    auto layer = [layered](GameObject* o, int l) {
        if (layered) o->SetLayer(l);
    };
    GameObject* ground = GameObject::Create("ground");
    layer(ground, GROUND);
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});
    std::vector<Rigidbody2D*> soldiers;
    std::vector<Counter*> counters;
    for (int i = 0; i < SOLDIERS; ++i) {
        GameObject* s = GameObject::Create("soldier");
        layer(s, UNIT);
        s->SetTag("Enemy");
        s->transform().SetPosition({SoldierX(i), 0.61f});
        auto* rb = s->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        // Full width and height here; the raw side passes half of each to SetAsBox for the same
        // 0.6 by 1.2 box. Its underside starts 0.01 above the floor, so soldiers settle during the
        // warm-up.
        s->AddComponent<BoxCollider2D>()->SetSize({0.6f, 1.2f});
        counters.push_back(s->AddComponent<Counter>());
        for (float r : {2.5f, 0.8f}) {  // far and near sensors
            GameObject* sensor = GameObject::Create("sensor", &s->transform());
            layer(sensor, SENSOR);
            sensor->AddComponent<CircleCollider2D>()->SetRadius(r);
            sensor->GetComponent<CircleCollider2D>()->SetTrigger(true);
        }
        soldiers.push_back(rb);
    }
    std::vector<Rigidbody2D*> bullets;
    for (int i = 0; i < BULLETS; ++i) {
        GameObject* b = GameObject::Create("bullet");
        layer(b, BULLET);
        b->transform().SetPosition({BulletX(i), BulletY(i)});
        auto* rb = b->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        auto* c = b->AddComponent<CircleCollider2D>();
        c->SetRadius(0.1f);
        c->SetTrigger(true);
        counters.push_back(b->AddComponent<Counter>());
        // Set once: nothing in the step changes a bullet's velocity afterwards, only its position
        // when it wraps.
        rb->SetVelocity({BulletSpeed(i), 0});
        bullets.push_back(rb);
    }
    Collider2D* found[16];
    long hits = 0;
    int step = 0;
    auto oneStep = [&] {
        // Only the horizontal speed is imposed. The vertical part is read back and kept, so
        // gravity and the floor's support go on working.
        for (int i = 0; i < SOLDIERS; ++i)
            soldiers[i]->SetVelocity({WalkSpeed(i, step), soldiers[i]->velocity().y});
        for (Rigidbody2D* b : bullets) {
            Transform& t = b->transform();
            float x = t.position().x;
            // Keeps the height and moves the bullet to the opposite edge. The tests are strict, so
            // a bullet placed exactly on an edge is not sent back at once.
            if (x > EDGE || x < -EDGE) t.SetPosition({x > 0 ? -EDGE : EDGE, t.position().y});
        }
        // Every sixth soldier, 0 to 54, is the centre of an overlap. OVERLAPS * 6 must not exceed
        // SOLDIERS, or the index runs past the vector.
        for (int i = 0; i < OVERLAPS; ++i)
            hits += Physics2D::OverlapCircle(soldiers[i * 6]->position(), 1.5f, found, Physics2D::ALL_LAYERS);
        for (int i = 0; i < LINECASTS; ++i) {
            // Starts 0.35 right of the centre, just outside the soldier's own half-width of 0.3,
            // so the cast does not begin in its own box. SOLDIERS is even, so a soldier keeps one
            // kind of cast: odd ones look ahead, even ones go down from about 0.6 to -0.4 and
            // cross the floor's top at 0.
            Vec2 f = soldiers[i % SOLDIERS]->position() + Vec2{0.35f, 0};
            Vec2 to = i % 2 ? f + Vec2{0.15f, 0} : f + Vec2{0.15f, -1.f};  // obstacle ahead, ground ahead
            hits += Physics2D::Linecast(f, to, Physics2D::ALL_LAYERS, {.hitTriggers = false}) ? 1 : 0;
        }
        physics->FixedStep(DT);
        ++step;
    };
    // One hundred steps are two seconds of simulated time: the soldiers have landed and each has
    // reached its first turn before timing starts.
    for (int i = 0; i < WARM_UP; ++i) oneStep();
    for (auto _ : state) oneStep();
    long events = 0;
    for (Counter* c : counters) events += c->events;
    state.counters["touching"] = physics->GetStats().touchingPairs;
    state.counters["contacts"] = physics->GetStats().contacts;
    state.counters["bodies"] = physics->GetStats().bodies;
    // The totals include the warm-up, and so does step, so this is an average over every step run,
    // not just the timed ones.
    state.counters["events/step"] = static_cast<double>(events) / step;
    state.counters["hits/step"] = static_cast<double>(hits) / step;
}

// ------------------------------------------------------------------ raw Box2D

// The usual way on bare Box2D: begin/end events collected in the listener,
// sensors on the soldier's body, bullets as gravity-free dynamic sensors (a
// kinematic sensor would never meet the static floor).
struct Listener : b2ContactListener {
    struct Event {
        b2Fixture* a;
        b2Fixture* b;
        bool begin;
    };
    std::vector<Event> events;
    // Box2D calls these from inside Step, while the world is locked, so they only note the event;
    // oneStep reads the list once Step has returned.
    void BeginContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), true}); }
    void EndContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), false}); }
};

struct OverlapQuery : b2QueryCallback {
    b2CircleShape circle;
    b2Transform xf;
    b2Fixture* found[16];
    int count = 0;
    // A shape with several children can be reported once per child, so a fixture already found is
    // passed over. Returning false ends the query, which happens as soon as the sixteenth entry is
    // written and keeps count within the array.
    bool ReportFixture(b2Fixture* f) override {
        for (int i = 0; i < count; ++i)
            if (found[i] == f) return true;
        // The query only compares bounding boxes, so the exact test is needed: a small shape 1.4
        // right and 1.4 up lies in the box but about 1.98 from the centre, outside the 1.5 circle.
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) found[count++] = f;
        return count < 16;
    }
};

struct ClosestRay : b2RayCastCallback {
    b2Fixture* hit = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        // Box2D reads -1 as "ignore this fixture and go on", which matches hitTriggers = false on
        // the wrapper side.
        if (f->IsSensor()) return -1.f;
        hit = f;
        // Returning the fraction shortens the ray to this hit. Fixtures arrive in no set order,
        // but after a hit at 0.8 only nearer ones are reported, so the last one stored is the
        // closest.
        return fraction;
    }
};

// Box2D's own category and mask bits for the same matrix.
b2Filter FilterFor(int layer, bool layered) {
    b2Filter f;
    // Box2D's default filter lets every fixture meet every other.
    if (!layered) return f;
    f.categoryBits = static_cast<uint16>(1u << (layer - GROUND));
    f.maskBits = 0xFFFF;
    // Both fixtures' masks must accept a contact, so each pair is cleared from either end. The
    // categories are 1, 2, 4 and 8 from GROUND to BULLET; SENSOR loses bits 4, 8 and 1 and ends
    // with mask 0xFFF2, while UNIT keeps 0xFFFF.
    for (auto [a, b] : IGNORED) {
        if (a == layer) f.maskBits &= static_cast<uint16>(~(1u << (b - GROUND)));
        if (b == layer) f.maskBits &= static_cast<uint16>(~(1u << (a - GROUND)));
    }
    return f;
}

void RunRaw(benchmark::State& state, bool layered) {
    b2World world(b2Vec2(0, -9.81f));
    Listener listener;
    listener.events.reserve(4096);
    world.SetContactListener(&listener);
    {
        b2BodyDef def;
        def.position.Set(0, -0.5f);
        b2Body* g = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(100, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.filter = FilterFor(GROUND, layered);
        g->CreateFixture(&fd);
    }
    std::vector<b2Body*> soldiers, bullets;
    for (int i = 0; i < SOLDIERS; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position.Set(SoldierX(i), 0.61f);
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.3f, 0.6f);
        b2FixtureDef bd;
        bd.shape = &box;
        // The sensor fixtures below keep the default density of 0, so the soldier's mass comes
        // from this box alone.
        bd.density = 1;
        bd.filter = FilterFor(UNIT, layered);
        b->CreateFixture(&bd);
        for (float r : {2.5f, 0.8f}) {
            b2CircleShape c;
            c.m_radius = r;
            b2FixtureDef fd;
            fd.shape = &c;
            fd.isSensor = true;
            fd.filter = FilterFor(SENSOR, layered);
            b->CreateFixture(&fd);
        }
        soldiers.push_back(b);
    }
    for (int i = 0; i < BULLETS; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        def.position.Set(BulletX(i), BulletY(i));
        def.linearVelocity.Set(BulletSpeed(i), 0);
        b2Body* b = world.CreateBody(&def);
        b2CircleShape c;
        c.m_radius = 0.1f;
        b2FixtureDef fd;
        fd.shape = &c;
        fd.isSensor = true;
        fd.density = 0;
        fd.filter = FilterFor(BULLET, layered);
        b->CreateFixture(&fd);
        bullets.push_back(b);
    }
    long hits = 0, events = 0;
    int step = 0;
    auto oneStep = [&] {
        for (int i = 0; i < SOLDIERS; ++i)
            soldiers[i]->SetLinearVelocity(b2Vec2(WalkSpeed(i, step), soldiers[i]->GetLinearVelocity().y));
        for (b2Body* b : bullets) {
            b2Vec2 p = b->GetPosition();
            if (p.x > EDGE || p.x < -EDGE) b->SetTransform(b2Vec2(p.x > 0 ? -EDGE : EDGE, p.y), 0);
        }
        for (int i = 0; i < OVERLAPS; ++i) {
            OverlapQuery q;
            q.circle.m_radius = 1.5f;
            q.xf.Set(soldiers[i * 6]->GetPosition(), 0);
            b2AABB box;
            box.lowerBound = q.xf.p - b2Vec2(1.5f, 1.5f);
            box.upperBound = q.xf.p + b2Vec2(1.5f, 1.5f);
            world.QueryAABB(&q, box);
            hits += q.count;
        }
        for (int i = 0; i < LINECASTS; ++i) {
            b2Vec2 f = soldiers[i % SOLDIERS]->GetPosition() + b2Vec2(0.35f, 0);
            b2Vec2 to = i % 2 ? f + b2Vec2(0.15f, 0) : f + b2Vec2(0.15f, -1.f);
            ClosestRay ray;
            world.RayCast(&ray, f, to);
            hits += ray.hit ? 1 : 0;
        }
        // Drops the last step's events but keeps the reserved memory. Without it old begins would
        // be counted again on every later step.
        listener.events.clear();
        // Eight velocity and three position iterations.
        world.Step(DT, 8, 3);
        for (const auto& e : listener.events) events += e.begin ? 1 : 0;
        ++step;
    };
    for (int i = 0; i < WARM_UP; ++i) oneStep();
    for (auto _ : state) oneStep();
    // Counts every contact Box2D keeps, including pairs whose bounding boxes overlap while the
    // shapes themselves do not touch.
    state.counters["contacts"] = world.GetContactCount();
    // One floor, 60 soldiers and 300 bullets make 361; the sensors add none, being fixtures on the
    // soldiers' bodies.
    state.counters["bodies"] = world.GetBodyCount();
    state.counters["begins/step"] = static_cast<double>(events) / step;
    state.counters["hits/step"] = static_cast<double>(hits) / step;
}

void BM_PhysicsStep_Wrapper(benchmark::State& state) {
    RunWrapper(state, true);
}
void BM_PhysicsStep_RawBox2D(benchmark::State& state) {
    RunRaw(state, true);
}
void BM_PhysicsStep_Wrapper_Unfiltered(benchmark::State& state) {
    RunWrapper(state, false);
}
void BM_PhysicsStep_RawBox2D_Unfiltered(benchmark::State& state) {
    RunRaw(state, false);
}
// Each wrapper run is registered next to its raw counterpart, so the two numbers to compare stand
// together in the report.
BENCHMARK(BM_PhysicsStep_Wrapper)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_RawBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_Wrapper_Unfiltered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_RawBox2D_Unfiltered)->Unit(benchmark::kMicrosecond);

}  // namespace
