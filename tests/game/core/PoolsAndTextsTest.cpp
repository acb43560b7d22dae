// The stage pools (last in, first out; never the same object twice; objects
// destroyed while stored are passed over) and the pooled hit texts (styles,
// the shown number's rounding, back to the pool once).
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EffectController.h"
#include "game/core/ObjectPooling.h"
#include "game/core/PoolingController.h"
#include "game/core/effects/EffectTextCRIT.h"
#include "game/core/effects/TextDamage.h"

namespace zivad::test {
namespace {

// Checks pooling from the bare container up to the hit texts that live in it. Thing is an empty
// component used as the pooled object. ObjectPooling is tried alone first, then through
// PoolingController, whose Take falls back on a registered prefab when nothing is stored. The last
// test spawns texts through EffectController and lets time pass until they have stored themselves;
// tests that use the controller call InitPool first.
class Thing : public Component {};

class Pools : public GameTest {
protected:
    Thing* Make(const char* name) { return GameObject::Create(name)->AddComponent<Thing>(); }
};

TEST_F(Pools, LastInFirstOutAndNeverTwice) {
    ObjectPooling<Thing> pool;
    // An empty pool answers null and creates nothing; making a new object is left to the caller.
    EXPECT_EQ(pool.New(), nullptr);
    EXPECT_EQ(pool.Count(), 0u);
    Thing* a = Make("a");
    Thing* b = Make("b");
    EXPECT_TRUE(pool.Store(a));
    EXPECT_TRUE(pool.Store(b));
    EXPECT_FALSE(pool.Store(b)) << "two ends in one step store it once";
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_EQ(pool.New(), b);
    EXPECT_EQ(pool.New(), a);
    EXPECT_EQ(pool.New(), nullptr);
}

TEST_F(Pools, ObjectsDestroyedWhileStoredArePassedOver) {
    ObjectPooling<Thing> pool;
    Thing* kept = Make("kept");
    Thing* gone = Make("gone");
    pool.Store(kept);
    // The doomed object is stored last, so New would meet it first and has to step over it to
    // reach kept.
    pool.Store(gone);
    GameObject::Destroy(gone->gameObject());
    Frames(1);
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_EQ(pool.New(), kept);
}

TEST_F(Pools, TakeReusesTheStoredObjectElseCopiesTheTemplate) {
    int made = 0;
    Prefabs::Register("test/thing", [&made](GameObject& root) {
        ++made;
        root.AddComponent<Thing>();
    });
    PoolingController& pools = PoolingController::Instance();
    pools.InitPool();
    Thing* first = pools.Take<Thing>("test/thing", pools.groupBullet());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(made, 1);
    pools.Pool<Thing>().Store(first);
    // Store was given no prefab name: the pool is chosen by component type, and the stored object
    // comes back without running the builder again.
    EXPECT_EQ(pools.Take<Thing>("test/thing"), first);
    EXPECT_EQ(made, 1);
    // The only Thing is in use again, so the pool is empty and Take has to look up the name, which
    // is not registered.
    EXPECT_EQ(pools.Take<Thing>("test/none"), nullptr);
    // The registered builder holds a reference to the local made, so it must not stay behind after
    // this test.
    Prefabs::Clear();
}

TEST(TextNumbers, HitNumbersRoundHalfToEven) {
    struct Case {
        float damage, spread;
        long shown;
    };
    const Case cases[] = {
        // Exact binary halves, so the tie is real.
        {1.25f, 1.f, 12},   // 12.5 → 12
        {1.75f, 1.f, 18},   // 17.5 → 18
        {0.25f, 1.f, 2},    // 2.5 → 2
        {0.75f, 1.f, 8},    // 7.5 → 8
        {2.f, 0.85f, 17},   // 17
        {2.f, 1.15f, 23},   // 23
        {10.f, 1.f, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(TextDamage::ShownNumber(c.damage, c.spread), c.shown) << c.damage;
    EXPECT_EQ(TextDamage::RoundHalfToEven(-2.5), -2.0);
}

TEST_F(Pools, HitTextsTakeTheirStyleAndGoBackToThePoolOnce) {
    PoolingController& pools = PoolingController::Instance();
    pools.InitPool();
    EffectController& effects = EffectController::Instance();
    struct Case {
        const char* name;
        WeaponType weapon;
        bool critical;
        float points;
    };
    const Case cases[] = {
        {"normal", WeaponType::NormalGun, false, 3.5f},
        {"critical", WeaponType::SpecialGun, true, 7.f},
        {"grenade wins over critical", WeaponType::Grenade, true, 7.f},
    };
    // Each round leaves its text in the pool, so the later cases get a used object and must
    // replace the style it had before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the spread fixed at 1, damage 2.25 gives 22.5, which shows as 22.
        Random::Game().Script({1.0});  // no spread
        AttackData hit(nullptr, 2.25f, 0.f, c.critical, c.weapon);
        GameObject* object = effects.SpawnTextDamageTMP({0.f, 0.f}, hit);
        auto* text = object->GetComponent<TextDamage>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(object->GetComponent<TextMesh>()->text, "22") << "22.5 rounds to even";
        EXPECT_FLOAT_EQ(object->GetComponent<TextMesh>()->size, c.points * BaseEffect::WORLD_SIZE_PER_POINT);
        Seconds(1.0);
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(pools.Pool<TextDamage>().Count(), 1u);
        text->Deactive();
        EXPECT_EQ(pools.Pool<TextDamage>().Count(), 1u) << "a second end changes nothing";
        // Plain texts draw from the same pool as damage numbers, so the object just stored comes
        // straight back.
        EXPECT_EQ(effects.SpawnTextTMP({0.f, 0.f}, Color::White(), "BLOCK", 3.5f), object) << "reused";
        Seconds(1.0);
    }
    // Critical texts have a pool of their own, chosen by their component type.
    GameObject* crit = effects.SpawnTextCRIT({0.f, 0.f});
    Seconds(1.0);
    EXPECT_EQ(pools.Pool<EffectTextCRIT>().Count(), 1u);
    EXPECT_EQ(effects.SpawnTextCRIT({1.f, 1.f}), crit);
}

}  // namespace
}  // namespace zivad::test
