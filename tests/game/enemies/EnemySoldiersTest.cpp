// The foot soldiers from their templates: each finds a soldier, fights him
// its own way, dies with its kill event once and comes back from its pool
// renewed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/GameResourcesUtils.h"
#include "game/data/StaticGunData.h"
#include "game/enemies/EnemyBodies.h"
#include "game/enemies/EnemyGeneral.h"
#include "game/enemies/EnemyGrenade.h"
#include "game/enemies/EnemyKnife.h"
#include "game/enemies/EnemyRifle.h"
#include "game/enemies/EnemySniper.h"
#include "game/enemies/EnemySoldierKit.h"
#include "game/enemies/EnemySoldiersTemplates.h"
#include "game/enemies/EnemyTestSupport.h"
#include "game/enemies/weapons/EnemyWeaponTemplates.h"

namespace zivad::test {
namespace {

// A soldier that keeps every hit it takes.
class HitSoldier : public BaseUnit {
public:
    // Stores a copy and leaves hp alone, so this soldier survives whatever hits him and stays a
    // target for the whole test. Tests read the copies in order of arrival: front() is the first
    // hit since the list was last cleared.
    void TakeDamage(AttackData& attackData) override { hits.push_back(attackData); }
    std::vector<AttackData> hits;
};

// SetUp listens to exactly these events. A kind whose kill event is not in this list would keep a
// count of zero in kills, however often it died.
constexpr EventID KILL_EVENTS[] = {EventID::KillEnemyRifle,   EventID::KillEnemyKnife,
                                   EventID::KillEnemyGrenade, EventID::KillEnemyGeneral,
                                   EventID::KillEnemySniper,  EventID::KillEnemySniperByGunAWP};

class EnemySoldiersTest : public EnemyTest {
protected:
    // Campaign on stage 1.1 fixes the weapon pick to the first template, so runs are repeatable; a
    // test that needs another map changes the stage before it spawns. Both template sets are
    // registered before the first spawn.
    void SetUp() override {
        EnemyTest::SetUp();
        GameData::mode = GameMode::Campaign;
        GameData::currentStage.id = "1.1";
        RegisterEnemyWeaponTemplates();
        RegisterEnemySoldiersTemplates();
        // The listeners need a component as their owner, so an otherwise idle object carries one.
        // Each lambda copies its own id, which lets one handler body count under the right key.
        GameObject* ear = GameObject::Create("kill ear");
        auto* owner = ear->AddComponent<PlayerDummy>();
        for (EventID id : KILL_EVENTS)
            EventDispatcher::Instance().RegisterListener(
                id, owner, [this, id](Component*, const EventParam&) { ++kills[id]; });
        Ground();
    }

    // Takes an enemy of class T from the pool, starts its life with Active and then registers it
    // as a unit. It reports a missing template with EXPECT, because ASSERT can't be used in a
    // function that returns a value, and hands back null; name and T must belong together.
    template <typename T>
    T* SpawnKind(const std::string& name, Vec2 at, int level = 1) {
        T* enemy = EnemyPool::Take<T>(name);
        EXPECT_NE(enemy, nullptr) << name;
        if (!enemy) return nullptr;
        enemy->Active(0, level, at);
        UnitRegistry::Instance().AddUnit(enemy->gameObject(), enemy);
        return enemy;
    }

    // Builds the target the enemies look for: tagged as player, with a body box and a body centre,
    // listed as a unit and set as the player.
    HitSoldier* Soldier(Vec2 at) {
        GameObject* object = GameObject::Create("soldier");
        object->SetTag(StaticValue::TAG_PLAYER);
        object->transform().SetPosition(at);
        // A kinematic body is not moved by gravity or pushes, so he stays where the test puts him
        // and distances in the tests hold until SetPosition changes them.
        object->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        // As tall as the real soldier, so shots at shoulder height meet him.
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize({0.6f, 1.7f});
        // Half the height of 1.7, so the box runs from the object's own position up to 1.7 above
        // it and the position given to Soldier is that of his feet.
        box->SetOffset({0.f, 0.85f});
        auto* unit = object->AddComponent<HitSoldier>();
        unit->stats.hp = unit->stats.maxHp = 1000.f;
        // A child with a local position, so the centre follows when a test moves the soldier: with
        // his feet at y 0 it lies at y 0.8.
        GameObject* centre = GameObject::Create("centre", &object->transform());
        centre->transform().SetLocalPosition({0.f, 0.8f});
        unit->bodyCenterPoint = &centre->transform();
        UnitRegistry::Instance().AddUnit(object, unit);
        UnitRegistry::Instance().SetPlayer(unit);
        return unit;
    }

    // Frames until the condition holds or the time runs out.
    template <typename F>
    bool RunUntil(double seconds, F&& done) {
        // Sixty frames count as one second, so 8.0 allows 480 frames. The condition is tested
        // before each frame and once more after the last; if it already holds, no frame runs,
        // which is why tests clear old hits before they wait for a new one.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // A blow of a million damage with no attacker. The id -1 stands for no gun and matters only
    // where a test asks which weapon killed.
    static AttackData Lethal(int weaponId = -1) {
        return AttackData(nullptr, 1e6f, 0.f, false, WeaponType::NormalGun, weaponId);
    }

    // Reading an event that was never posted gives 0, since operator[] creates the entry.
    std::map<EventID, int> kills;
};

// ---- what every soldier shares ----

struct KindCase {
    // Becomes the suffix of the generated test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    const char* templateName;
    const char* statFormat;
    EventID killEvent;
    // Hides the concrete class behind BaseEnemy, which lets one test body serve five unrelated
    // templates.
    std::function<BaseEnemy*(EnemySoldiersTest&, Vec2)> spawn;
    // Casts back down to the concrete class without a check, so it must name the same class as
    // spawn in its row.
    std::function<bool(BaseEnemy&)> hasWeapon;
};

class EnemySoldierKindTest : public EnemySoldiersTest, public ::testing::WithParamInterface<KindCase> {
public:
    // Public, because the free function Spawner calls it and SpawnKind is protected. Level 7 must
    // match the level the test asks GetEnemyStats for.
    template <typename T>
    BaseEnemy* Make(const char* name, Vec2 at) {
        return SpawnKind<T>(name, at, 7);
    }
};

// Turns a class and a template name into a spawn function for the table. The lambda keeps just the
// pointer to the name, which is fine for string literals as they live as long as the program.
template <typename T>
std::function<BaseEnemy*(EnemySoldiersTest&, Vec2)> Spawner(const char* name) {
    return [name](EnemySoldiersTest& test, Vec2 at) -> BaseEnemy* {
        // Valid because the callers pass *this from a TEST_P of EnemySoldierKindTest; called from
        // a plain EnemySoldiersTest the cast would be undefined.
        return static_cast<EnemySoldierKindTest&>(test).Make<T>(name, at);
    };
}

const KindCase KIND_CASES[] = {
    {"Rifle", "Enemy/enemy_rifle", StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_RIFLE, EventID::KillEnemyRifle,
     Spawner<EnemyRifle>("Enemy/enemy_rifle"),
     [](BaseEnemy& e) { return static_cast<EnemyRifle&>(e).gun.Get() != nullptr; }},
    {"Knife", "Enemy/enemy_knife", StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_KNIFE, EventID::KillEnemyKnife,
     Spawner<EnemyKnife>("Enemy/enemy_knife"),
     [](BaseEnemy& e) { return static_cast<EnemyKnife&>(e).knife.Get() != nullptr; }},
    {"Grenade", "Enemy/enemy_grenade", StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_GRENADE,
     EventID::KillEnemyGrenade, Spawner<EnemyGrenade>("Enemy/enemy_grenade"),
     [](BaseEnemy& e) { return static_cast<EnemyGrenade&>(e).gun.Get() != nullptr; }},
    {"General", "Enemy/enemy_general", StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_GENERAL,
     EventID::KillEnemyGeneral, Spawner<EnemyGeneral>("Enemy/enemy_general"),
     [](BaseEnemy& e) { return static_cast<EnemyGeneral&>(e).gun.Get() != nullptr; }},
    {"Sniper", "Enemy/enemy_sniper", StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_SNIPER,
     EventID::KillEnemySniper, Spawner<EnemySniper>("Enemy/enemy_sniper"),
     [](BaseEnemy& e) {
         // The sniper carries both a gun and a knife, so his check fails if either is absent.
         auto& sniper = static_cast<EnemySniper&>(e);
         return sniper.gun.Get() != nullptr && sniper.knife.Get() != nullptr;
     }},
};

TEST_P(EnemySoldierKindTest, SpawnsAtItsLevelDiesOnceAndComesBackRenewed) {
    const KindCase& kind = GetParam();
    BaseEnemy* enemy = kind.spawn(*this, {0.f, 0.1f});
    ASSERT_NE(enemy, nullptr);
    Frames(2);

    // The expected hp comes from the same asset format and level as the spawn, so a change of
    // balance in the data needs no change here.
    auto asset = GameResourcesUtils::GetEnemyStats(kind.statFormat, 7);
    ASSERT_TRUE(asset) << asset.error();
    EXPECT_FLOAT_EQ(enemy->stats.maxHp, (*asset)->hp);
    EXPECT_TRUE(enemy->gameObject()->CompareTag(StaticValue::TAG_ENEMY));
    EXPECT_EQ(enemy->bodyCollider->gameObject()->layer(), int(StaticValue::LAYER_BODY_ENEMY));
    EXPECT_EQ(enemy->footCollider->gameObject()->layer(), int(StaticValue::LAYER_FOOT_ENEMY));
    EXPECT_TRUE(enemy->farSensor && enemy->nearSensor && enemy->healthBar);
    EXPECT_TRUE(kind.hasWeapon(*enemy));

    // Two lethal hits with no frame between them: the second reaches an enemy that is already dead
    // and must not post the kill event or log a death again. TakeDamage takes a non-const
    // reference, hence the named variables.
    AttackData hit = Lethal();
    enemy->TakeDamage(hit);
    AttackData again = Lethal();
    enemy->TakeDamage(again);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(kills[kind.killEvent], 1);
    EXPECT_EQ(log.deaths.size(), 1u);
    // A corpse leaves the enemy body layer at once; the second life below must put it back.
    EXPECT_EQ(enemy->bodyCollider->gameObject()->layer(), StaticValue::LAYER_DEFAULT);

    // The next spawn can return the same object only after the dead one has gone inactive, so this
    // wait has to come first.
    ASSERT_TRUE(RunUntil(5.0, [&] { return !enemy->gameObject()->activeSelf(); }));
    BaseEnemy* back = kind.spawn(*this, {2.f, 0.1f});
    EXPECT_EQ(back, enemy) << "the pool hands the same soldier out again";
    EXPECT_FALSE(back->isDead);
    EXPECT_FLOAT_EQ(back->stats.hp, back->stats.maxHp);
    EXPECT_EQ(back->state, EnemyState::Idle);
    EXPECT_EQ(back->bodyCollider->gameObject()->layer(), int(StaticValue::LAYER_BODY_ENEMY));
    EXPECT_TRUE(kind.hasWeapon(*back)) << "weapons are made once and kept";
}

INSTANTIATE_TEST_SUITE_P(Soldiers, EnemySoldierKindTest, ::testing::ValuesIn(KIND_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the weapon rule ----

TEST_F(EnemySoldiersTest, TheWeaponTemplateFollowsTheMapAndFallsBackToTheFirst) {
    struct Case {
        GameMode mode;
        const char* stage;
        int count;
        int expected;
    };
    // The number before the dot picks the template, counted from zero: "2.1" gives 1 and "3.8"
    // gives 2. With one template, 2 is out of range and falls back to 0, as do "x.1" and an empty
    // id. With no templates the answer is -1.
    const Case cases[] = {
        {GameMode::Campaign, "1.4", 3, 0},  {GameMode::Campaign, "2.1", 3, 1},
        {GameMode::Campaign, "3.8", 3, 2},  {GameMode::Campaign, "3.8", 1, 0},
        {GameMode::Campaign, "x.1", 3, 0},  {GameMode::Campaign, "", 3, 0},
        {GameMode::Campaign, "2.1", 0, -1},
    };
    for (const Case& c : cases) {
        GameData::mode = c.mode;
        GameData::currentStage.id = c.stage;
        EXPECT_EQ(soldier::WeaponTemplateIndex(c.count), c.expected) << c.stage << " of " << c.count;
    }
    // Outside the campaign no particular index is promised, so twenty calls are merely held to the
    // range 0 to 2.
    GameData::mode = GameMode::Survival;
    for (int i = 0; i < 20; ++i) {
        const int index = soldier::WeaponTemplateIndex(3);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 3);
    }
}

// ---- the rifle soldier ----

TEST_F(EnemySoldiersTest, RifleAimsThenShootsTheSoldierWithItsPlainHit) {
    auto* rifle = SpawnKind<EnemyRifle>("Enemy/enemy_rifle", {0.f, 0.1f}, 4);
    HitSoldier* player = Soldier({4.f, 0.f});
    ASSERT_TRUE(RunUntil(8.0, [&] { return !player->hits.empty(); })) << "no shot reached the soldier";
    EXPECT_EQ(rifle->target.Get(), player);
    EXPECT_EQ(player->hits.front().attacker.Get(), rifle);
    // Compares with the attack data the rifle itself reports, so the shot must arrive with its
    // damage unchanged.
    EXPECT_FLOAT_EQ(player->hits.front().damage, rifle->GetCurentAttackData().damage);
}

// ---- the knife soldier ----

TEST_F(EnemySoldiersTest, KnifeRunsInAndStabsAndANewLifeIsNotLeftMidStab) {
    auto* knifer = SpawnKind<EnemyKnife>("Enemy/enemy_knife", {0.f, 0.1f}, 3);
    HitSoldier* player = Soldier({3.f, 0.f});
    ASSERT_TRUE(RunUntil(8.0, [&] { return !player->hits.empty(); })) << "no stab landed";
    EXPECT_EQ(player->hits.front().attacker.Get(), knifer);
    EXPECT_GT(knifer->transform().position().x, 0.5f) << "it walked up to the soldier";

    // Killed while a stab is under way: the next life must stab again.
    ASSERT_TRUE(RunUntil(4.0, [&] { return knifer->flagKnife; }));
    AttackData hit = Lethal();
    knifer->TakeDamage(hit);
    ASSERT_TRUE(RunUntil(5.0, [&] { return !knifer->gameObject()->activeSelf(); }));
    auto* back = SpawnKind<EnemyKnife>("Enemy/enemy_knife", {1.f, 0.1f}, 3);
    ASSERT_EQ(back, knifer);
    EXPECT_FALSE(back->flagKnife);
    EXPECT_TRUE(back->canJump);
    // Without this the wait below would succeed on a stab from the first life.
    player->hits.clear();
    EXPECT_TRUE(RunUntil(6.0, [&] { return !player->hits.empty(); })) << "the renewed knife never stabbed";
}

TEST_F(EnemySoldiersTest, KnifeOnTheLabMapFightsWithItsShieldSet) {
    // Set before the spawn, because the shield animation names are expected as soon as the knife
    // soldier is active.
    GameData::currentStage.id = "2.3";
    auto* knifer = SpawnKind<EnemyKnife>("Enemy/enemy_knife", {0.f, 0.1f});
    EXPECT_EQ(knifer->idle, EnemyKnifeNames::IDLE_SHIELD);
    EXPECT_EQ(knifer->meleeAttack, EnemyKnifeNames::MELEE_ATTACK_SHIELD);
    EXPECT_EQ(knifer->moveFast, EnemyKnifeNames::RUN_SHIELD);
    HitSoldier* player = Soldier({2.5f, 0.f});
    EXPECT_TRUE(RunUntil(8.0, [&] { return !player->hits.empty(); })) << "the shield stab never landed";
}

// ---- the grenadier ----

TEST_F(EnemySoldiersTest, GrenadierThrowsTwiceThreeSecondsApartThenFiresThreeShots) {
    auto* grenadier = SpawnKind<EnemyGrenade>("Enemy/enemy_grenade", {0.f, 0.1f}, 2);
    EXPECT_FALSE(grenadier->isUsingGun) << "every life starts with grenades";
    HitSoldier* player = Soldier({5.f, 0.f});
    std::vector<float> throws, shots;
    // Starting values of the two timestamps. A later change marks a throw or a shot, so these must
    // be read before the first frame, or the initial value would count as one.
    float lastThrow = grenadier->lastTimeThrowGrenade, lastShot = grenadier->lastTimeAttack;
    // Ends at the fourth throw or after 25 seconds, which is 1500 frames. Four throws are two
    // pairs, with the round of gunfire between the second and the third.
    for (int i = 0; i < 60 * 25 && throws.size() < 4; ++i) {
        Frames(1);
        if (grenadier->lastTimeThrowGrenade != lastThrow)
            throws.push_back(lastThrow = grenadier->lastTimeThrowGrenade);
        if (grenadier->lastTimeAttack != lastShot) shots.push_back(lastShot = grenadier->lastTimeAttack);
    }
    ASSERT_GE(throws.size(), 4u);
    EXPECT_GT(throws[1] - throws[0], EnemyGrenade::TIME_BETWEEN_GRENADES);
    EXPECT_GT(throws[3] - throws[2], EnemyGrenade::TIME_BETWEEN_GRENADES);
    int between = 0;
    // The comparison yields 0 or 1, so this counts the shots strictly between the end of the first
    // pair and the start of the second.
    for (float t : shots) between += t > throws[1] && t < throws[2];
    EXPECT_EQ(between, 3);
    // A blast is told from a bullet by its positive damage radius; bullets from the same grenadier
    // don't count here.
    bool grenadeHit = false;
    for (const AttackData& hit : player->hits)
        grenadeHit |= hit.attacker.Get() == grenadier && hit.radiusDealDamage > 0.f;
    EXPECT_TRUE(grenadeHit) << "no grenade blast reached the soldier";
}

// ---- the general ----

TEST_F(EnemySoldiersTest, GeneralThrowsOnlyAfterHisBulletsStopHitting) {
    struct Case {
        const char* what;
        bool wallBetween;
    };
    for (const Case c : {Case{"every bullet hits", false}, Case{"a wall takes his bullets", true}}) {
        SCOPED_TRACE(c.what);
        auto* general = SpawnKind<EnemyGeneral>("Enemy/enemy_general", {0.f, 0.1f}, 2);
        // Held in place, so his muzzle stays on his side of the wall.
        general->canMove = false;
        HitSoldier* player = Soldier({4.f, 0.f});
        // The wall stands at x 2, halfway between the general at 0 and the soldier at 4.
        GameObject* wall = c.wallBetween ? Wall(2.f) : nullptr;
        std::vector<float> throws;
        for (int i = 0; i < 60 * 8; ++i) {
            // Reads the flag on both sides of the frame, so a throw is noted once, when it begins,
            // and not on each frame it lasts.
            const bool wasThrowing = general->flagThrow;
            Frames(1);
            if (general->flagThrow && !wasThrowing) throws.push_back(soldier::Now());
        }
        if (!c.wallBetween) {
            EXPECT_GT(player->hits.size(), 2u);
            EXPECT_TRUE(throws.empty()) << "a general whose bullets hit never throws";
        } else {
            int bullets = 0;
            // Counts hits without a damage radius. Grenade blasts may reach him despite the wall,
            // so the list itself need not be empty.
            for (const AttackData& hit : player->hits) bullets += hit.radiusDealDamage == 0.f;
            EXPECT_EQ(bullets, 0);
            ASSERT_FALSE(throws.empty()) << "he never threw";
            EXPECT_GT(throws.front(), general->timeSwitchGrenade) << "not before 3 s without a hit";
            for (size_t i = 1; i < throws.size(); ++i)
                EXPECT_GT(throws[i] - throws[i - 1], general->timeSwitchGrenade)
                    << "the count restarts at each throw";
        }
        // Clears the scene for the next case: the general returns to his pool, and the soldier and
        // any wall are destroyed. A soldier left over would be a second target in the next pass.
        AttackData hit = Lethal();
        general->TakeDamage(hit);
        RunUntil(5.0, [&] { return !general->gameObject()->activeSelf(); });
        GameObject::Destroy(player->gameObject());
        if (wall) GameObject::Destroy(wall);
        Frames(1);
    }
}

// ---- the sniper ----

TEST_F(EnemySoldiersTest, SniperShootsFromAfarWithItsSightOnAndStabsUpClose) {
    auto* sniper = SpawnKind<EnemySniper>("Enemy/enemy_sniper", {0.f, 0.1f}, 5);
    HitSoldier* player = Soldier({6.f, 0.f});
    ASSERT_TRUE(RunUntil(8.0, [&] { return !player->hits.empty(); })) << "no shot from afar";
    EXPECT_NEAR(sniper->transform().position().x, 0.f, 0.05f) << "a sniper never walks up";
    EXPECT_TRUE(sniper->gun->laserAim->gameObject()->activeSelf())
        << "the sight is on while it holds a target";
    EXPECT_TRUE(sniper->isUsingGun);

    // Moves him from 6 units away to 0.6, inside knife range, so the sniper must swap weapons
    // within a second.
    player->transform().SetPosition({0.6f, 0.f});
    ASSERT_TRUE(RunUntil(1.0, [&] { return !sniper->isUsingGun; })) << "it never drew the knife";
    EXPECT_TRUE(sniper->knife->gameObject()->activeSelf());
    EXPECT_FALSE(sniper->gun->gameObject()->activeSelf());
    // Drops the rifle hits from the first part, so that just a hit landed after the knife came out
    // can satisfy the wait.
    player->hits.clear();
    EXPECT_TRUE(RunUntil(4.0, [&] { return !player->hits.empty(); })) << "no stab landed";

    // Far enough to lose him: the sniper drops his target, goes back to the gun and must switch
    // its sight off.
    player->transform().SetPosition({20.f, 0.f});
    ASSERT_TRUE(RunUntil(1.0, [&] { return !sniper->target; }));
    EXPECT_TRUE(sniper->isUsingGun);
    EXPECT_FALSE(sniper->gun->laserAim->gameObject()->activeSelf()) << "no target, no sight";
}

TEST_F(EnemySoldiersTest, SniperKilledByTheAWPTellsSoOnlyOnTheKillingHit) {
    // The gun table is what links a weapon id to its gun, so it is loaded before the hits; the id
    // 9999 checks a lookup that finds nothing.
    auto table = _StaticGunData::Load();
    ASSERT_TRUE(table) << table.error();
    GameData::staticGunData = std::make_shared<_StaticGunData>(std::move(*table));
    struct Case {
        const char* what;
        int weaponId;
        int byAwp;
    };
    const Case cases[] = {
        {"the AWP", StaticValue::GUN_ID_AWP, 1},
        {"another gun", StaticValue::GUN_ID_UZI, 0},
        {"a gun the table lacks", 9999, 0},
        {"no gun", -1, 0},
    };
    for (const Case& c : cases) {
        kills.clear();
        auto* sniper = SpawnKind<EnemySniper>("Enemy/enemy_sniper", {0.f, 0.1f});
        // Same weapon as the killing hit but too weak to kill, which shows that the AWP event
        // depends on the death and not on the weapon alone.
        AttackData graze(nullptr, 0.01f, 0.f, false, WeaponType::NormalGun, c.weaponId);
        sniper->TakeDamage(graze);
        EXPECT_EQ(kills[EventID::KillEnemySniperByGunAWP], 0) << c.what << ": a graze is no kill";
        AttackData kill = Lethal(c.weaponId), after = Lethal(c.weaponId);
        sniper->TakeDamage(kill);
        sniper->TakeDamage(after);
        EXPECT_EQ(kills[EventID::KillEnemySniperByGunAWP], c.byAwp) << c.what;
        // The ordinary sniper kill is posted whatever the weapon. An AWP kill therefore gives two
        // events, one of each kind, and the extra hit after death adds neither.
        EXPECT_EQ(kills[EventID::KillEnemySniper], 1) << c.what;
        RunUntil(5.0, [&] { return !sniper->gameObject()->activeSelf(); });
    }
    // The table is global state, so it is dropped again before other tests run.
    GameData::staticGunData.reset();
}

}  // namespace
}  // namespace zivad::test
