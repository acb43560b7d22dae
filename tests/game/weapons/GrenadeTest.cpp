// Grenades: what sets them off, the fuse that later contacts leave alone,
// the blast's falloff compounding over its victims, its cap of ten, the
// kills it reports (0 included), and that the soldier is never hurt.
#include "WeaponTestSupport.h"
#include "engine/physics/Collision2D.h"
#include "game/core/effects/EffectTextBANG.h"
#include "game/weapons/grenades/BaseGrenade.h"

namespace zivad::test {
namespace {

// This dummy can be killed by one strong enough hit, which the kill counts need. Damage does not
// add up: only a single hit of `lethal` or more ends it, so a unit with `lethal` 1e6 survives a
// blast of 5.
class MortalUnit : public Dummy {
public:
    void TakeDamage(AttackData& hit) override {
        // The test comes before the base call, so a hit on a dead unit, or one from a dead
        // attacker, is not passed on and cannot reach Die() a second time.
        if (isDead || IsAttackerDead(hit)) return;
        Dummy::TakeDamage(hit);
        if (hit.damage >= lethal) Die();
    }
    float lethal = 1.f;
};

class Grenades : public WeaponTest {
protected:
    // The listener stores every report in `kills`. Its size therefore counts the blasts and its
    // entries are the kills each blast claimed, which lets a blast that killed nobody be told from
    // no blast at all.
    void SetUp() override {
        WeaponTest::SetUp();
        EventDispatcher::Instance().RegisterListener<int>(
            EventID::GrenadeKillEnemyAtOnce, ear, [this](Component*, const int& n) { kills.push_back(n); });
    }
    // Builds a level-1 grenade thrown by the fixture's soldier. With the default zero force it
    // suits tests that trigger the blast themselves through Touch() or Explode().
    BaseGrenade* Throw(Vec2 at, float radius = 2.f, float damage = 10.f, Vec2 force = {}) {
        BaseGrenade* grenade =
            BaseGrenade::Create(GameResourcesUtils::GetGrenadePrefab(StaticValue::GRENADE_ID_F1));
        // EXPECT is used because gtest's fatal ASSERT macros work only in functions that return
        // void.
        EXPECT_NE(grenade, nullptr);
        grenade->Init(1);
        // Everything but the grenade's own layer: the soldier too is looked at.
        grenade->layerVictim = Physics2D::ALL_LAYERS & ~Layers::Bit(StaticValue::LAYER_BULLET_ZIVAD);
        grenade->Active(AttackData(soldier, damage, radius, false, WeaponType::Grenade), at, force,
                        PoolingController::Instance().groupGrenade());
        return grenade;
    }
    // A unit that dies from any hit of at least `lethal` damage.
    MortalUnit* Mortal(const char* tag, Vec2 at, float lethal) {
        // The unit is assembled by hand because it needs the MortalUnit component. Its small
        // collider lets several stand 0.2 apart without overlapping, and it is entered in the
        // registry under its own object.
        GameObject* object = GameObject::Create(std::string(tag) + " mortal");
        object->SetTag(tag);
        object->SetLayer(StaticValue::LAYER_BODY_ENEMY);
        object->transform().SetPosition(at);
        object->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
        auto* unit = object->AddComponent<MortalUnit>();
        unit->Active(StaticValue::ID_ENEMY_RIFLE, 1, at);
        unit->lethal = lethal;
        UnitRegistry::Instance().AddUnit(object, unit);
        return unit;
    }
    // Delivers the contact by calling the trigger handler directly, so a test picks the moment of
    // contact without waiting for physics. A failed ASSERT here leaves only this helper, not the
    // test that called it.
    void Touch(BaseGrenade* grenade, GameObject* other) {
        Collider2D* collider = other->GetComponent<Collider2D>();
        ASSERT_NE(collider, nullptr);
        grenade->OnTriggerEnter2D(*collider);
    }
    std::vector<int> kills;
};

TEST_F(Grenades, AnEnemyTouchedSetsItOffAtOnceTheSoldierNeverAndAnythingElseLightsTheFuse) {
    // `immediate` expects the blast within the contact itself, `fused` expects it half a second
    // later, and neither means the grenade flies on.
    struct Case {
        const char* name;
        const char* tag;
        bool immediate;
        bool fused;
    };
    const Case cases[] = {
        {"enemy", StaticValue::TAG_ENEMY, true, false},
        {"soldier", StaticValue::TAG_PLAYER, false, false},
        {"ground", StaticValue::TAG_NONE, false, true},
        {"obstacle", StaticValue::TAG_DESTRUCTIBLE_OBSTACLE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kills.clear();
        BaseGrenade* grenade = Throw({0.f, 3.f});
        GameObject* other = GameObject::Create(c.name);
        // Only the root gets the tag. The collider that is touched sits on the untagged child, so
        // the outcome has to come from looking up to the root.
        other->SetTag(c.tag);
        // A body part's root decides: touching the part of an enemy is touching the enemy.
        GameObject* part = GameObject::Create("part", &other->transform());
        part->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        Touch(grenade, part);
        EXPECT_EQ(kills.size(), c.immediate ? 1u : 0u);
        // Both ways of going off set isExploding, so it is `kills` that separates a blast that has
        // happened from a fuse still burning.
        EXPECT_EQ(grenade->isExploding, c.immediate || c.fused);
        // The two waits bracket the fuse: 0.45 s is still short of 0.5 s, and the next 0.1 s
        // brings the total to 0.55 s.
        Seconds(0.45);
        EXPECT_EQ(kills.size(), c.immediate ? 1u : 0u) << "the fuse is half a second";
        Seconds(0.1);
        EXPECT_EQ(kills.size(), (c.immediate || c.fused) ? 1u : 0u);
        EXPECT_EQ(grenade->isThrown(), !(c.immediate || c.fused));
        // Only the soldier's case gets here with the grenade still in flight. It is ended by hand
        // so that it does not linger into the next case.
        if (grenade->isThrown()) grenade->Deactive();
    }
}

// Contacts come at 0, 0.25 and 0.4 s, and the check at 0.55 s. The first fuse ends at 0.5 s, while
// one restarted by the later contacts would end at 0.75 or 0.9 s, so exactly one blast by 0.55 s
// proves the first fuse ran on.
TEST_F(Grenades, ALitFuseIgnoresLaterContactsEvenAnEnemy) {
    BaseGrenade* grenade = Throw({0.f, 3.f});
    Touch(grenade, Block({0.f, 0.f}, {4.f, 0.2f}));
    Seconds(0.25);
    Touch(grenade, Enemy({5.f, 5.f})->gameObject());
    EXPECT_TRUE(kills.empty()) << "no early blast";
    Seconds(0.15);
    Touch(grenade, Block({0.f, -1.f}, {4.f, 0.2f}));
    Seconds(0.15);
    EXPECT_EQ(kills.size(), 1u) << "the first fuse, not restarted";
    EXPECT_FALSE(grenade->isThrown());
}

TEST_F(Grenades, AThrownGrenadeFallsOntoTheGroundAndGoesOffHalfASecondLater) {
    Block({0.f, -1.f}, {6.f, 0.4f});
    Dummy* enemy = Enemy({1.f, -0.5f}, 0.2f);
    BaseGrenade* grenade = Throw({0.f, 0.f}, 2.f, 10.f, {1.f, 2.f});
    int framesToLand = 0;
    // Here real physics makes the contact. The limit of 300 frames turns a grenade that never
    // lands into a failed ASSERT instead of an endless loop.
    while (!grenade->isExploding && framesToLand < 300) {
        Frames(1);
        ++framesToLand;
    }
    ASSERT_TRUE(grenade->isExploding) << "it landed";
    // Landing only lights the fuse, so the enemy must still be unhurt at this point.
    EXPECT_TRUE(enemy->taken.empty());
    Seconds(0.55);
    EXPECT_EQ(enemy->taken.size(), 1u);
    EXPECT_FALSE(grenade->isThrown());
    EXPECT_FALSE(grenade->gameObject()->activeSelf());
    EXPECT_TRUE(Playing(EffectObjectName::BulletImpactExplodeLarge));
    EXPECT_TRUE(Shaking());
    EXPECT_EQ(LastSfx(), StaticValue::SOUND_SFX_EXPLOSIVE);
    EffectTextBANG* bang = nullptr;
    for (const auto& object : Engine::Current().world().objects())
        if (auto* text = object->GetComponent<EffectTextBANG>(); text && text->isShown()) bang = text;
    ASSERT_NE(bang, nullptr);
    // The text has been rising since the blast, so its expected height adds age times rise speed
    // to the height it started from.
    EXPECT_NEAR(bang->transform().position().y,
                grenade->transform().position().y + BaseGrenade::TEXT_HEIGHT + bang->age() * bang->riseSpeed,
                0.05f);

    // Create() returning the same pointer shows that the spent grenade went back to the pool and
    // is handed out again.
    EXPECT_EQ(BaseGrenade::Create(GameResourcesUtils::GetGrenadePrefab(StaticValue::GRENADE_ID_F1)), grenade)
        << "back in its pool";
}

TEST_F(Grenades, EachVictimLosesMoreWithDistanceAndTheCutsCompound) {
    struct Case {
        float distance;
        float factor;  // of the damage the victim before it took
    };
    // Radius 2.5: full within 0.5, 60 % at the rim.
    const Case cases[] = {{0.3f, 1.f}, {1.5f, 0.8f}, {2.5f, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The factors stand for a Falloff of 0 in the core, 0.5 halfway and 1 at the rim. At 1.5
        // that is (1.5 - 0.5) / (2.5 - 0.5) = 0.5, and 1 - 0.4 * 0.5 = 0.8.
        EXPECT_NEAR(1.f - 0.4f * BaseGrenade::Falloff(c.distance, 2.5f), c.factor, 1e-5f);
    }
    EXPECT_EQ(BaseGrenade::Falloff(3.f, 0.4f), 0.f) << "a blast inside its core does not divide by it";

    // Three victims at the same distance: each takes 0.8 of what the one before took.
    for (float angle : {0.f, 120.f, 240.f}) Enemy(Vec2::FromAngle(angle) * 1.5f, 0.1f);
    // All three victims are equally far from the centre, so the order in which they are found does
    // not matter: 10 * 0.8 = 8, then 8 * 0.8 = 6.4, then 6.4 * 0.8 = 5.12.
    BaseGrenade* grenade = Throw({0.f, 0.f}, 2.5f, 10.f);
    grenade->Explode();
    std::vector<float> taken;
    for (const HitLog::Entry& e : hits.entries) taken.push_back(e.damage);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_NEAR(taken[0], 8.f, 1e-4f);
    EXPECT_NEAR(taken[1], 6.4f, 1e-4f);
    EXPECT_NEAR(taken[2], 5.12f, 1e-4f);
}

TEST_F(Grenades, ABlastHurtsTheFirstTenFoundEachUnitOnceAndNeverTheSoldier) {
    // Twelve separate enemies stand on a ring of 0.3, well inside the radius of 2, so only the cap
    // can keep the count down to ten.
    for (int i = 0; i < 12; ++i) Enemy(Vec2::FromAngle(30.f * static_cast<float>(i)) * 0.3f, 0.05f);
    BaseGrenade* grenade = Throw({0.f, 0.f}, 2.f);
    grenade->Explode();
    EXPECT_EQ(hits.entries.size(), 10u);

    hits.entries.clear();
    // The second blast is centred at (3, 3) with radius 2, out of reach of the ring around the
    // origin. The big enemy offers two colliders, its own and its arm's, yet must be hit once.
    Dummy* big = Enemy({3.f, 3.f}, 0.2f);
    GameObject* arm = GameObject::Create("arm", &big->transform());
    arm->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    HoldingSoldier* thrower = MakeSoldier({3.2f, 3.f});
    grenade = Throw({3.f, 3.f}, 2.f);
    // Throw() names the fixture's soldier as attacker, so the new thrower is put in before the
    // blast. He stands 0.2 from the centre and Throw() leaves his layer in the victim mask, so the
    // mask is not what spares him.
    grenade->attackData.attacker = thrower;
    grenade->Explode();
    ASSERT_EQ(hits.entries.size(), 1u) << "one hit for the unit, none for the soldier";
    EXPECT_EQ(hits.entries[0].unit, big);
    EXPECT_TRUE(thrower->taken.empty());
}

TEST_F(Grenades, EveryBlastReportsTheEnemiesItKilledZeroIncluded) {
    struct Case {
        const char* name;
        int enemiesKilled;
        int enemiesSpared;
        int obstaclesKilled;
        bool corpse;
        int reported;
    };
    const Case cases[] = {
        {"nobody there", 0, 0, 0, false, 0},
        {"all spared", 0, 2, 0, false, 0},
        {"two of three", 2, 1, 0, false, 2},
        {"obstacles are no enemies", 1, 0, 2, false, 1},
        {"a body already dead is no kill", 0, 0, 0, true, 0},
    };
    float x = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case moves 20 units along, far beyond the blast radius of 1, so survivors of
        // earlier cases are out of reach.
        x += 20.f;
        kills.clear();
        for (int i = 0; i < c.enemiesKilled; ++i) Mortal(StaticValue::TAG_ENEMY, {x, 0.1f * i}, 1.f);
        for (int i = 0; i < c.enemiesSpared; ++i) Mortal(StaticValue::TAG_ENEMY, {x + 0.2f, 0.1f * i}, 1e6f);
        for (int i = 0; i < c.obstaclesKilled; ++i)
            Mortal(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE, {x - 0.2f, 0.1f * i}, 1.f);
        // The unit is marked dead before the blast, so its TakeDamage returns at once and it must
        // not be counted.
        if (c.corpse) Mortal(StaticValue::TAG_ENEMY, {x, 0.f}, 1.f)->isDead = true;
        Throw({x, 0.f}, 1.f, 5.f)->Explode();
        ASSERT_EQ(kills.size(), 1u) << "one report per blast";
        EXPECT_EQ(kills[0], c.reported);
    }
}

}  // namespace
}  // namespace zivad::test
