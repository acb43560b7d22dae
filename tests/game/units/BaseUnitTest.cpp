// The base unit's life (Active, Renew, Deactive), the dead-attacker rule, the
// registry, the screen test, and breakable obstacles whose blasts chain
// through each other and hurt enemies but never the soldier.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/core/BootTestSupport.h"
#include "game/core/StaticValue.h"
#include "game/units/AutoAimSensor.h"
#include "game/units/ColliderDetectNearbyEnemies.h"
#include "game/units/DestructibleUnit.h"
#include "game/units/SensorListener.h"
#include "game/units/UnitRegistry.h"

namespace zivad::test {
namespace {

// Returned as a pointer to const, so units can share one asset without changing it. The attack
// rate is fixed at 2 per second because no test here varies it.
std::shared_ptr<const SO_BaseUnitStats> Asset(float hp, float damage = 1.f, float speed = 2.f) {
    auto asset = std::make_shared<SO_BaseUnitStats>();
    asset->hp = hp;
    asset->damage = damage;
    asset->moveSpeed = speed;
    asset->attackTimePerSecond = 2.f;
    return asset;
}

// A unit that takes hits the way every kind does, counting what reached it.
class Target : public BaseUnit {
public:
    void LoadScriptableObject() override { baseStats = Asset(10.f); }
    // The raw damage is recorded before the clamp, so a hit of 15 on 10 hit points logs 15 and
    // leaves 0. A refused hit logs nothing, which lets the tests read acceptance straight from the
    // list.
    void TakeDamage(AttackData& hit) override {
        if (isDead || IsAttackerDead(hit)) return;
        taken.push_back(hit.damage);
        stats.hp = std::max(0.f, stats.hp - hit.damage);
        if (stats.hp <= 0.f) Die();
    }
    std::vector<float> taken;
};

class Units : public GameTest {
protected:
    void SetUp() override { UnitRegistry::Instance(); }

    // Builds a tagged, collidable and registered unit. The steps are ordered: Active fills the
    // stats from the 10-point asset, so a different hp has to be written after it or a 100-point
    // target would start with 10.
    Target* MakeTarget(const char* tag, Vec2 at, float hp = 10.f) {
        GameObject* object = GameObject::Create("target");
        object->SetTag(tag);
        object->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        auto* unit = object->AddComponent<Target>();
        unit->Active(StaticValue::ID_ENEMY_RIFLE, 1, at);
        unit->stats.hp = hp;
        UnitRegistry::Instance().AddUnit(object, unit);
        return unit;
    }
    // Unlike MakeTarget, this calls neither Active nor AddUnit. The barrel enters the registry
    // during the frames that follow, so a test must run some before it relies on a lookup.
    DestructibleUnit* MakeBarrel(Vec2 at, float hp = 1.f) {
        GameObject* object = GameObject::Create("barrel");
        object->SetTag(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE);
        object->transform().SetPosition(at);
        object->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        auto* barrel = object->AddComponent<DestructibleUnit>();
        barrel->baseStats = Asset(hp, 5.f);
        barrel->isDealDamageAround = true;
        // Every bit of the mask is set, so no layer is filtered out and the tests see only the
        // tag, distance and count rules.
        barrel->layerVictimExplode = ~0u;
        return barrel;
    }
};

TEST_F(Units, ActiveRenewsEveryPerLifeFlagAndFillsTheStats) {
    Target* unit = MakeTarget(StaticValue::TAG_ENEMY, {0.f, 0.f});
    // Everything a previous life could leave behind is dirtied first: flags, hit points and the
    // object's own active state. Without this the checks below would pass even if Active did
    // nothing.
    unit->isDead = unit->isStun = unit->isKnockBack = true;
    unit->isImmortal = true;
    unit->stats.hp = 1.f;
    unit->gameObject()->SetActive(false);
    // A second Active on the same object, with an id, level and position that all differ from
    // MakeTarget's, so a value kept from the first life shows up.
    unit->Active(StaticValue::ID_ENEMY_KNIFE, 4, {3.f, 1.f});
    EXPECT_FALSE(unit->isDead || unit->isStun || unit->isKnockBack);
    EXPECT_TRUE(unit->isImmortal) << "the kinds manage immortality";
    EXPECT_EQ(unit->id, StaticValue::ID_ENEMY_KNIFE);
    EXPECT_EQ(unit->level, 4);
    EXPECT_FLOAT_EQ(unit->stats.hp, 10.f);
    EXPECT_FLOAT_EQ(unit->HpPercent(), 1.f);
    EXPECT_TRUE(unit->gameObject()->activeSelf());
    EXPECT_EQ(unit->transform().position(), (Vec2{3.f, 1.f}));
    EXPECT_FALSE(unit->IsTargetable()) << "immortal units are no target";
}

TEST_F(Units, DeactiveCancelsPendingDelayedCalls) {
    Target* unit = MakeTarget(StaticValue::TAG_ENEMY, {0.f, 0.f});
    int called = 0;
    unit->DelayAction([&called] { ++called; }, 0.5f);
    unit->DelayAction([&called] { ++called; }, 0.1f);
    // 0.2 s is past the 0.1 s call but short of the 0.5 s one, so exactly one call is still
    // pending when Deactive runs. The later wait brings the total to 1.2 s, well past its due
    // time.
    Seconds(0.2);
    EXPECT_EQ(called, 1);
    unit->Deactive();
    Seconds(1.0);
    EXPECT_EQ(called, 1);
}

TEST_F(Units, HitsFromADeadAttackerAreIgnoredExceptAnObstaclesBlast) {
    Target* victim = MakeTarget(StaticValue::TAG_ENEMY, {0.f, 0.f});
    Target* shooter = MakeTarget(StaticValue::TAG_ENEMY, {5.f, 0.f});
    DestructibleUnit* barrel = MakeBarrel({9.f, 0.f});
    Frames(1);
    // Only the flag is set, not a full death, so the object still exists and isDead alone decides
    // whether the hit counts.
    shooter->isDead = true;
    AttackData late = shooter->GetCurentAttackData();
    victim->TakeDamage(late);
    EXPECT_TRUE(victim->taken.empty());
    // The barrel is just as dead as the shooter, yet its 5 damage lands. A barrel dies before its
    // own blast arrives, so without the exception no blast could hurt anything.
    barrel->isDead = true;
    AttackData blast = barrel->GetCurentAttackData();
    victim->TakeDamage(blast);
    EXPECT_EQ(victim->taken, (std::vector<float>{5.f}));
    AttackData nobody(nullptr, 2.f);
    victim->TakeDamage(nobody);
    EXPECT_EQ(victim->taken.size(), 2u) << "a hit with no attacker is not from a dead one";
}

// Spacing carries this test. Neighbouring barrels are 0.8 apart and the enemy is 0.6 from the
// third but 1.4 from the second, so one recorded hit shows that the blast travelled down the whole
// row. Blasts also reach back towards barrels already dead, which must not go off again.
TEST_F(Units, BarrelBlastsChainThroughEachOtherAndSpareTheSoldier) {
    DestructibleUnit* first = MakeBarrel({0.f, 0.f});
    DestructibleUnit* second = MakeBarrel({0.8f, 0.f});
    DestructibleUnit* third = MakeBarrel({1.6f, 0.f});  // only the second reaches it
    // With 100 hit points the enemy survives the first 5 damage. A target killed by it would
    // refuse further hits and hide a second blast.
    Target* enemy = MakeTarget(StaticValue::TAG_ENEMY, {2.2f, 0.f}, 100.f);
    Target* soldier = MakeTarget(StaticValue::TAG_PLAYER, {-0.5f, 0.f}, 100.f);
    Frames(2);
    // A fatal check, because the null lookup at the end means removal only if the barrel was
    // registered to begin with.
    ASSERT_EQ(UnitRegistry::Instance().GetUnit(first->gameObject()), first);

    AttackData shot = soldier->GetCurentAttackData();
    first->TakeDamage(shot);
    EXPECT_TRUE(first->isDead && second->isDead && third->isDead) << "one shot sets off the row";
    EXPECT_EQ(enemy->taken, (std::vector<float>{5.f})) << "the third barrel's blast, once";
    // The soldier stands 0.5 from the first barrel, closer than the second barrel at 0.8, so it is
    // not distance that spares it.
    EXPECT_TRUE(soldier->taken.empty());
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(UnitRegistry::Instance().GetUnit(first->gameObject()), nullptr);
    // A barrel already gone takes nothing more.
    first->TakeDamage(shot);
    EXPECT_TRUE(first->isDead);
}

TEST_F(Units, ABlastReachesAtMostFiveCollidersOnce) {
    DestructibleUnit* barrel = MakeBarrel({0.f, 0.f});
    std::vector<Target*> crowd;
    // All seven stand within about 0.63 of the barrel, nearer than the 0.8 a blast is known to
    // cover, so only the cap of five can leave some unhurt.
    for (int i = 0; i < 7; ++i) crowd.push_back(MakeTarget(StaticValue::TAG_ENEMY, {0.1f * i, 0.2f}, 100.f));
    Frames(2);
    AttackData shot(nullptr, 5.f);
    barrel->TakeDamage(shot);
    int hit = 0;
    for (Target* t : crowd) {
        EXPECT_LE(t->taken.size(), 1u);
        hit += static_cast<int>(t->taken.size());
    }
    EXPECT_LE(hit, 5);
    // The order in which colliders are found is not fixed, so the test accepts either count: five
    // targets, or four plus the barrel itself.
    EXPECT_GE(hit, 4) << "the barrel's own collider may take one of the five places";
}

TEST_F(Units, OutOfScreenIsHalfAUnitBeyondAnyEdge) {
    GameObject* eye = GameObject::Create("camera");
    eye->SetTag(Camera::MAIN_TAG);
    auto* camera = eye->AddComponent<Camera>();
    const float w = camera->horizontalExtent();
    const float h = camera->verticalExtent();
    Target* unit = MakeTarget(StaticValue::TAG_ENEMY, {0.f, 0.f});
    struct Case {
        Vec2 at;
        bool out;
    };
    // Values sit 0.01 either side of the half-unit margin. The margin itself is left out because
    // rounding in the sum could tip it either way.
    const Case cases[] = {{{0.f, 0.f}, false},         {{w + 0.49f, 0.f}, false}, {{w + 0.51f, 0.f}, true},
                          {{-w - 0.51f, 0.f}, true},   {{0.f, h + 0.51f}, true},  {{0.f, -h - 0.51f}, true},
                          {{0.f, -h - 0.49f}, false}};
    for (const Case& c : cases) {
        // No frame runs between the move and the question, so the answer has to come from the
        // current position.
        unit->transform().SetPosition(c.at);
        EXPECT_EQ(unit->IsOutOfScreen(), c.out) << c.at.x << "," << c.at.y;
    }
}

// Mirrors the sensors' enter and exit calls in two lists. A doubled enter would show as an extra
// entry, while one exit erases every copy of that unit.
class Listener : public BaseUnit, public SensorListener {
public:
    void OnEnemyEnterAutoAimSensor(BaseUnit* e) override { aimed.push_back(e); }
    void OnEnemyExitAutoAimSensor(BaseUnit* e) override { std::erase(aimed, e); }
    void OnEnemyEnterNearby(BaseUnit* e) override { near.push_back(e); }
    void OnEnemyExitNearby(BaseUnit* e) override { std::erase(near, e); }
    bool IsSensing() const override { return !isDead; }
    std::vector<BaseUnit*> aimed, near;
};

class MeleeTarget : public Target {
public:
    bool IsEffectMeleeWeapon() const override { return true; }
};

TEST_F(Units, SensorsHandRegisteredEnemiesToTheSoldier) {
    GameObject* body = GameObject::Create("soldier");
    body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* soldier = body->AddComponent<Listener>();
    GameObject* aim = GameObject::Create("aim", &body->transform());
    // The aiming circle has radius 3 and the nearby one radius 1. Both are children of the
    // soldier's body, so they stay centred on it.
    aim->AddComponent<CircleCollider2D>()->SetRadius(3.f);
    aim->GetComponent<CircleCollider2D>()->SetTrigger(true);
    aim->AddComponent<AutoAimSensor>();
    GameObject* close = GameObject::Create("close", &body->transform());
    close->AddComponent<CircleCollider2D>()->SetRadius(1.f);
    close->GetComponent<CircleCollider2D>()->SetTrigger(true);
    close->AddComponent<ColliderDetectNearbyEnemies>();

    // At 2 units, with a radius of 0.3, this one is inside the aiming circle and wholly outside
    // the nearby one.
    Target* far = MakeTarget(StaticValue::TAG_ENEMY, {2.f, 0.f});
    GameObject* melee = GameObject::Create("brawler");
    melee->SetTag(StaticValue::TAG_ENEMY);
    melee->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    auto* brawler = melee->AddComponent<MeleeTarget>();
    brawler->Active(StaticValue::ID_ENEMY_KNIFE, 1, {0.5f, 0.f});
    UnitRegistry::Instance().AddUnit(melee, brawler);
    // The crate overlaps both circles, yet the count of two aimed units leaves it out, so overlap
    // alone is not enough.
    Target* crate = MakeTarget(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE, {-1.f, 0.f});
    Frames(3);
    EXPECT_EQ(soldier->aimed.size(), 2u);
    EXPECT_EQ(soldier->near, (std::vector<BaseUnit*>{brawler})) << "only enemies a melee weapon reaches";
    (void)far;
    (void)crate;

    // Leaving the circle must trigger the exit call for this unit only; the brawler has not moved
    // and stays listed.
    far->transform().SetPosition({20.f, 0.f});
    Frames(3);
    EXPECT_EQ(soldier->aimed, (std::vector<BaseUnit*>{brawler}));
}

}  // namespace
}  // namespace zivad::test
