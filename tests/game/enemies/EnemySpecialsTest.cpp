// The fire soldier, parachutist, gorilla, bazooka soldier, spider and marine
// from their templates: each finds a soldier, hurts it its own way, dies once
// and comes back out of its pool renewed.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyTestSupport.h"
#include "EnemyWeaponTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemyBazooka.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/EnemyMarine.h"
#include "game/enemies/EnemyMonkey.h"
#include "game/enemies/EnemyParachutist.h"
#include "game/enemies/EnemySoldierKit.h"
#include "game/enemies/EnemySpecialsTemplates.h"
#include "game/enemies/EnemySpider.h"
#include "game/enemies/projectiles/BulletSpider.h"

namespace zivad::test {
namespace {

class SpecialsTest : public EnemyWeaponTest {
protected:
    // The base set-up comes first, since the listeners below use its ear object.
    void SetUp() override {
        EnemyWeaponTest::SetUp();
        RegisterEnemySpecialsTemplates();
        EnemyDropHandler::Set(&drops);
        GameObject* g = GameObject::Create("ground");
        g->SetLayer(StaticValue::LAYER_GROUND);
        // A box 1 high centred at -0.5 has its top at y 0, and a width of 60 runs from x -30 to
        // 30. Enemies spawned at y 0.1 start just above it.
        g->transform().SetPosition({0.f, -0.5f});
        g->AddComponent<BoxCollider2D>()->SetSize({60.f, 1.f});
        auto& bus = EventDispatcher::Instance();
        bus.RegisterListener<UnitDieData>(EventID::UnitDie, ear->GetComponent<Ear>(),
                                          [this](Component*, const UnitDieData&) { ++deaths; });
        bus.RegisterListener(EventID::KillEnemyFire, ear->GetComponent<Ear>(),
                             [this](Component*, const EventParam&) { ++fireKills; });
    }
    void TearDown() override {
        // The handler holds a pointer to drops, a member of this fixture, so it is cleared before
        // the fixture goes away.
        EnemyDropHandler::Set(nullptr);
        EnemyWeaponTest::TearDown();
    }

    // Take, Active, then registration as a unit, as one step. The marine tests that need a
    // surfacing height call Active themselves instead.
    template <typename T>
    T* Spawn(const char* name, int id, Vec2 at, int level = 3) {
        T* enemy = EnemyPool::Take<T>(name);
        EXPECT_NE(enemy, nullptr) << name;
        if (!enemy) return nullptr;
        enemy->Active(id, level, at);
        UnitRegistry::Instance().AddUnit(enemy->gameObject(), enemy);
        return enemy;
    }
    // Makes the base fixture's soldier the registered player as well, so enemies can treat him as
    // their target.
    SlowableSoldier* Soldier(Vec2 at) {
        SlowableSoldier* unit = Player(at);
        UnitRegistry::Instance().SetPlayer(unit);
        return unit;
    }
    // Names the killer in the hit, unlike a blow with no attacker, and goes through TakeDamage so
    // the enemy's own death path runs.
    void Kill(BaseEnemy& enemy, BaseUnit& by) {
        AttackData hit(Ref<BaseUnit>(&by), 100000.f);
        enemy.TakeDamage(hit);
    }
    // Adds up the logged damage for one unit from whatever source, 0 if he was not hit. Tests
    // compare two readings to see whether damage has stopped.
    float Taken(const BaseUnit* unit) const {
        float sum = 0.f;
        for (const auto& e : hits.entries)
            if (e.unit == unit) sum += e.damage;
        return sum;
    }

    DropRecorder drops;
    int deaths = 0;
    int fireKills = 0;
};

// ---- the life every kind shares ----

struct KindCase {
    const char* templateName;
    int id;
    const char* statsFormat;
    // True for the fire soldier alone among the kinds below; for the others the test demands that
    // no fire kill is posted.
    bool postsFireKill;
};

class SpecialsLifeTest : public SpecialsTest {
public:
    // Runs one whole life and the start of a second for class T. T, the template name, the id and
    // the stats format must describe the same kind, as nothing but the run itself checks that they
    // match.
    template <typename T>
    void Life(const KindCase& kind) {
        SCOPED_TRACE(kind.templateName);
        // Thirty units away, so he serves as the named killer without standing in the enemy's way.
        SlowableSoldier* soldier = Soldier({30.f, 0.4f});
        T* enemy = Spawn<T>(kind.templateName, kind.id, {0.f, 0.1f}, 7);
        ASSERT_NE(enemy, nullptr);
        Frames(2);
        auto asset = GameResourcesUtils::GetEnemyStats(kind.statsFormat, 7);
        ASSERT_TRUE(asset) << asset.error();
        EXPECT_FLOAT_EQ(enemy->stats.maxHp, (*asset)->hp) << "the level's asset is loaded";
        EXPECT_EQ(enemy->gameObject()->tag(), StaticValue::TAG_ENEMY);
        ASSERT_TRUE(enemy->bodyCollider && enemy->footCollider);
        EXPECT_EQ(enemy->bodyCollider->gameObject()->layer(), int(StaticValue::LAYER_BODY_ENEMY));
        EXPECT_EQ(enemy->footCollider->gameObject()->layer(), int(StaticValue::LAYER_FOOT_ENEMY));
        ASSERT_TRUE(enemy->healthBar);

        enemy->isImmortal = false;  // the marine's appearance is tested on its own
        // The second blow lands in the same frame, on an enemy already dead, and must add neither
        // a death nor a fire kill.
        Kill(*enemy, *soldier);
        Kill(*enemy, *soldier);
        EXPECT_TRUE(enemy->isDead);
        EXPECT_EQ(deaths, 1) << "one death for two killing blows";
        EXPECT_EQ(fireKills, kind.postsFireKill ? 1 : 0);
        Seconds(3.f);
        EXPECT_FALSE(enemy->gameObject()->activeSelf());
        // Exactly one entry: none would mean the dead enemy was not handed back, two that it was
        // handed back twice.
        EXPECT_EQ(PoolingController::Instance().Pool<T>().Count(), 1u);

        // Spawned at level 2 after a life at level 7, so stats left over from the first life would
        // show up as the wrong hp.
        T* again = Spawn<T>(kind.templateName, kind.id, {2.f, 0.1f}, 2);
        EXPECT_EQ(again, enemy) << "the pooled one comes back";
        EXPECT_FALSE(again->isDead);
        auto lower = GameResourcesUtils::GetEnemyStats(kind.statsFormat, 2);
        ASSERT_TRUE(lower);
        EXPECT_FLOAT_EQ(again->stats.hp, (*lower)->hp) << "renewed at its new level";
        EXPECT_EQ(again->bodyCollider->gameObject()->layer(), int(StaticValue::LAYER_BODY_ENEMY));
    }
};

TEST_F(SpecialsLifeTest, Fire) {
    Life<EnemyFire>({"Enemy/enemy_fire", StaticValue::ID_ENEMY_FIRE,
                     StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_FIRE, true});
}
TEST_F(SpecialsLifeTest, Parachutist) {
    Life<EnemyParachutist>({"Enemy/enemy_parachutist", StaticValue::ID_ENEMY_PARACHUTIST,
                            StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_PARACHUTIST, false});
}
TEST_F(SpecialsLifeTest, Monkey) {
    Life<EnemyMonkey>({"Enemy/enemy_monkey", StaticValue::ID_ENEMY_MONKEY,
                       StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_MONKEY, false});
}
TEST_F(SpecialsLifeTest, Bazooka) {
    Life<EnemyBazooka>({"Enemy/enemy_bazooka", StaticValue::ID_ENEMY_BAZOOKA,
                        StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_BAZOOKA, false});
}
TEST_F(SpecialsLifeTest, Spider) {
    Life<EnemySpider>({"Enemy/enemy_spider", StaticValue::ID_ENEMY_SPIDER,
                       StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_SPIDER, false});
}
TEST_F(SpecialsLifeTest, Marine) {
    Life<EnemyMarine>({"Enemy/enemy_marine", StaticValue::ID_ENEMY_MARINE,
                       StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_MARINE, false});
}

// ---- the weapon pick ----

TEST_F(SpecialsTest, WeaponTemplateFollowsTheMapAndFallsBackToTheFirst) {
    struct Case {
        GameMode mode;
        const char* stage;
        int count;
        int expected;
    };
    // The map number less one is the index: "3.8" of three templates gives 2, while "3.1" of two
    // would also give 2, which is out of range, so it falls to 0.
    const Case cases[] = {
        {GameMode::Campaign, "1.4", 3, 0},  {GameMode::Campaign, "3.8", 3, 2},
        {GameMode::Campaign, "3.1", 2, 0},   // no template for map 3: the first
        {GameMode::Campaign, "x.1", 3, 0},   // unreadable stage id
        {GameMode::Campaign, "2.2", 0, -1},  // no templates: no weapon
    };
    for (const Case& c : cases) {
        GameData::mode = c.mode;
        GameData::currentStage.id = c.stage;
        EXPECT_EQ(soldier::WeaponTemplateIndex(c.count), c.expected) << c.stage << " of " << c.count;
    }
    // Survival has no fixed answer to compare with, so the calls are checked for range alone.
    GameData::mode = GameMode::Survival;
    for (int i = 0; i < 20; ++i) {
        const int index = soldier::WeaponTemplateIndex(3);
        EXPECT_TRUE(index >= 0 && index < 3) << index;
    }
    // Mode and stage are global; they are put back so this test's last values don't steer the
    // weapon pick elsewhere.
    GameData::mode = GameMode::Campaign;
    GameData::currentStage.id.clear();
}

// ---- the flame ----

// A flame lit on a soldier standing on its left, which it also burns.
class FlameTest : public SpecialsTest {
protected:
    // Brings the flame to a known state for the tests below: one victim, slowed once and already
    // burnt. Both members are set here, so it has to run before a test touches them.
    void Light() {
        enemy = Spawn<EnemyFire>("Enemy/enemy_fire", StaticValue::ID_ENEMY_FIRE, {0.f, 0.1f});
        soldier = Soldier({-1.5f, 0.9f});
        ASSERT_TRUE(enemy && enemy->fire);
        // Waits for the flame to catch him, since the slow and the burn start with that and not
        // with the spawn.
        RunUntil([&] { return enemy->fire->VictimCount() > 0; });
        // One modifier and not several: staying in the flame must not stack the slow.
        ASSERT_EQ(soldier->modifiers.size(), 1u) << "standing in the flame slows";
        Seconds(1.f);
        EXPECT_GT(Taken(soldier), 0.f) << "and burns";
    }
    EnemyFire* enemy = nullptr;
    SlowableSoldier* soldier = nullptr;
};

TEST_F(FlameTest, ItsOwnersDeathPutsItOutAndLiftsTheSlow) {
    Light();
    // The checks follow with no frame between, so the slow has to be lifted as part of the death
    // itself. Waiting for the soldier to leave the flame would be too late.
    Kill(*enemy, *soldier);
    EXPECT_TRUE(soldier->modifiers.empty());
    EXPECT_FALSE(enemy->fire->isActive);
    // Damage so far, taken after the death. An equal total one second later shows that the burning
    // has stopped.
    const float burnt = Taken(soldier);
    Seconds(1.f);
    EXPECT_EQ(Taken(soldier), burnt) << "no burn after its owner's death";
}

TEST_F(FlameTest, TheSoldiersDeathPutsItOut) {
    Light();
    // Posts the event directly, with the soldier still standing in the flame, so it is the event
    // and not his leaving that puts it out.
    PostEvent(ear->GetComponent<Ear>(), EventID::PlayerDie);
    EXPECT_TRUE(soldier->modifiers.empty()) << "a dead soldier keeps no slow";
    EXPECT_FALSE(enemy->fire->isActive);
}

TEST_F(SpecialsTest, FlameFacesWithItsOwner) {
    auto* enemy = Spawn<EnemyFire>("Enemy/enemy_fire", StaticValue::ID_ENEMY_FIRE, {0.f, 0.1f});
    SlowableSoldier* soldier = Soldier({1.5f, 0.9f});
    ASSERT_TRUE(enemy && enemy->fire);
    RunUntil([&] { return enemy->fire->VictimCount() > 0; });
    EXPECT_TRUE(enemy->IsFacingRight());
    EXPECT_EQ(soldier->modifiers.size(), 1u) << "a soldier on its right is in the flame too";
    // The range may vary from life to life, so anything from 2 to 3 passes, with 0.01 of slack at
    // both ends.
    EXPECT_GT(enemy->closeUpRange, 1.99f);
    EXPECT_LT(enemy->closeUpRange, 3.01f);
}

// ---- shooters ----

TEST_F(SpecialsTest, BazookaHoldsItsGroundAndHitsWithRockets) {
    auto* enemy = Spawn<EnemyBazooka>("Enemy/enemy_bazooka", StaticValue::ID_ENEMY_BAZOOKA, {0.f, 0.1f});
    ASSERT_TRUE(enemy && enemy->gun);
    Frames(5);
    // Read before the soldier appears, so any step towards him shows up as a difference at the
    // end.
    const float startX = enemy->transform().position().x;
    // Chest high: the rocket leaves the shoulder.
    SlowableSoldier* soldier = Soldier({-4.5f, 1.4f});
    // Up to twenty half-second steps, ten seconds in all, ending early once damage is logged.
    for (int i = 0; i < 20 && Taken(soldier) <= 0.f; ++i) Seconds(0.5f);
    EXPECT_GT(Taken(soldier), 0.f) << "a rocket reached the soldier";
    EXPECT_NEAR(enemy->transform().position().x, startX, 0.05f) << "it never walks up";
}

TEST_F(SpecialsTest, SpiderWalksUpAndSpits) {
    auto* enemy = Spawn<EnemySpider>("Enemy/enemy_spider", StaticValue::ID_ENEMY_SPIDER, {0.f, 0.1f});
    ASSERT_NE(enemy, nullptr);
    // Checked right after the spawn, before there is a soldier who could influence it.
    EXPECT_FLOAT_EQ(enemy->closeUpRange, enemy->MaxCloseUpRange()) << "its reach is the sensor's";
    // Five units off, with at most five seconds to close in and land a hit.
    SlowableSoldier* soldier = Soldier({-5.f, 0.5f});
    for (int i = 0; i < 10 && Taken(soldier) <= 0.f; ++i) Seconds(0.5f);
    EXPECT_GT(Taken(soldier), 0.f);
}

TEST_F(SpecialsTest, ParachutistFallsLandsAndShoots) {
    auto* enemy =
        Spawn<EnemyParachutist>("Enemy/enemy_parachutist", StaticValue::ID_ENEMY_PARACHUTIST, {0.f, 3.f});
    ASSERT_TRUE(enemy && enemy->gun);
    EXPECT_TRUE(enemy->isParachuting);
    // While he hangs from the parachute the body is kinematic, so gravity leaves his speed alone
    // and the descent stays even.
    EXPECT_EQ(enemy->Rigid()->bodyType(), RigidbodyType2D::Kinematic);
    Seconds(1.f);
    // From y 3, one second at one unit a second gives 2, with 0.1 allowed either way.
    EXPECT_NEAR(enemy->transform().position().y, 2.f, 0.1f) << "one unit a second";
    // Four seconds have then passed for a drop of three units, so he has landed with time to
    // spare.
    Seconds(3.f);
    EXPECT_FALSE(enemy->isParachuting);
    EXPECT_EQ(enemy->Rigid()->bodyType(), RigidbodyType2D::Dynamic);
    // Placed after the landing, so the damage must come from shots fired on the ground.
    SlowableSoldier* soldier = Soldier({-3.f, 1.4f});
    for (int i = 0; i < 20 && Taken(soldier) <= 0.f; ++i) Seconds(0.5f);
    EXPECT_GT(Taken(soldier), 0.f);
}

TEST_F(SpecialsTest, ParachutistShotInTheAirFalls) {
    auto* enemy =
        Spawn<EnemyParachutist>("Enemy/enemy_parachutist", StaticValue::ID_ENEMY_PARACHUTIST, {0.f, 4.f});
    SlowableSoldier* soldier = Soldier({20.f, 0.9f});
    ASSERT_NE(enemy, nullptr);
    Frames(3);
    Kill(*enemy, *soldier);
    // Checked straight after the kill: a body left kinematic would not fall under gravity, and the
    // dead parachutist would hang in the air.
    EXPECT_EQ(enemy->Rigid()->bodyType(), RigidbodyType2D::Dynamic);
    const float y = enemy->transform().position().y;
    Frames(20);
    EXPECT_LT(enemy->transform().position().y, y - 0.05f);
}

// ---- melee ----

TEST_F(SpecialsTest, GorillaWalksUpAndItsBlowLandsThroughItsArm) {
    auto* enemy = Spawn<EnemyMonkey>("Enemy/enemy_monkey", StaticValue::ID_ENEMY_MONKEY, {0.f, 0.1f});
    ASSERT_TRUE(enemy && enemy->colliderArm);
    // The arm's collider is what carries the blow, so while it is off, touching the gorilla does
    // no harm through it.
    EXPECT_FALSE(enemy->colliderArm->enabled()) << "no blow, no reach";
    SlowableSoldier* soldier = Soldier({-3.f, 0.5f});
    // Latched across the loop, because the attack flag need not be up at the moment the loop ends.
    bool sawBlow = false;
    for (int i = 0; i < 300 && Taken(soldier) <= 0.f; ++i) {
        Frames(1);
        sawBlow = sawBlow || enemy->IsAttacking();
    }
    EXPECT_TRUE(sawBlow);
    EXPECT_GT(Taken(soldier), 0.f);
    // He starts at 0 and the soldier stands at -3, so passing -1 takes real steps to the left.
    EXPECT_LT(enemy->transform().position().x, -1.f) << "it walked up";
    ASSERT_FALSE(enemy->IsFacingRight());
    EXPECT_EQ(enemy->healthBar->transform().parent()->parent(), enemy->healthBarLeft)
        << "the bar sits over the head, which leans the way it faces";
    // Lets the blow that hit run out, for 120 frames at most, before the collider is looked at
    // again.
    for (int i = 0; i < 120 && enemy->IsAttacking(); ++i) Frames(1);
    EXPECT_FALSE(enemy->colliderArm->enabled()) << "the arm is off after the blow";
}

TEST_F(SpecialsTest, MarineSurfacesThenStrikesAndLeavesWithTheSubmarine) {
    auto* enemy = EnemyPool::Take<EnemyMarine>("Enemy/enemy_marine");
    ASSERT_NE(enemy, nullptr);
    // The marine's own form of Active: he starts at y -1.5, below the ground's top, and rises to
    // the height given last, 0.2.
    enemy->Active(2, {0.f, -1.5f}, 0.2f);
    UnitRegistry::Instance().AddUnit(enemy->gameObject(), enemy);
    SlowableSoldier* soldier = Soldier({-0.8f, 0.5f});
    Frames(2);
    EXPECT_TRUE(enemy->isImmortal) << "untouchable while it surfaces";
    EXPECT_FALSE(enemy->isAppearDone);
    RunUntil([&] { return enemy->isAppearDone; });
    RunUntil([&] { return enemy->isAppearDone; });
    // The checks that follow hold for a marine who has finished surfacing, so the test stops here
    // if he has not.
    ASSERT_TRUE(enemy->isAppearDone);
    EXPECT_FALSE(enemy->isImmortal);
    // The tolerance accepts a height from 0.05 to 0.35, which leaves room for him to settle.
    EXPECT_NEAR(enemy->transform().position().y, 0.2f, 0.15f);
    for (int i = 0; i < 6 && Taken(soldier) <= 0.f; ++i) Seconds(0.5f);
    EXPECT_GT(Taken(soldier), 0.f) << "a bare-handed strike at close range";

    // The submarine's end removes him without a blow: he must be inactive at once and back in his
    // pool a single time.
    PostEvent(ear->GetComponent<Ear>(), EventID::BossSubmarineDie);
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_EQ(PoolingController::Instance().Pool<EnemyMarine>().Count(), 1u);
}

TEST_F(SpecialsTest, MarineOutOfReachOnlyWalks) {
    auto* enemy = EnemyPool::Take<EnemyMarine>("Enemy/enemy_marine");
    ASSERT_NE(enemy, nullptr);
    enemy->Active(2, {0.f, -1.5f}, 0.2f);
    SlowableSoldier* soldier = Soldier({-3.f, 3.f});  // far above: never in reach
    for (int i = 0; i < 3; ++i) RunUntil([&] { return enemy->isAppearDone; });
    // Time enough for a strike to start if he misjudged his reach, counted from after he has
    // surfaced; then neither damage nor a raised attack flag may be found.
    Seconds(2.f);
    EXPECT_EQ(Taken(soldier), 0.f);
    EXPECT_FALSE(enemy->flagAttack);
}

}  // namespace
}  // namespace zivad::test
