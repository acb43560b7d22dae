// Damage intake: critical feedback, debuffs and stun through the shared
// formula, the one UnitDie a life reports, the drop roll, and the bosses'
// death (slow motion, hidden controls, the stage-end events).
#include <gtest/gtest.h>

#include "tests/game/enemies/EnemyTestSupport.h"

namespace zivad::test {
namespace {

// The empty subclass gives these tests their own suite name. Spawn, Player, the frame stepping and
// the recorders (log, drops, hud, camera) come from EnemyTest, so a test hits an enemy and then
// reads what the recorders heard.
class EnemyDamage : public EnemyTest {};

// Builds a hit with no attacker, a radius of 0 and weapon id -1, so a test varies just the damage,
// the critical flag and the debuffs. Tests that need an attacker or a weapon id build AttackData
// themselves.
AttackData Hit(float damage, bool isCritical = false, DebuffList debuffs = {}) {
    return AttackData(nullptr, damage, 0.f, isCritical, WeaponType::NormalGun, -1, debuffs);
}

// The meaning of damage depends on the type: for TakeMoreDamageWhenHighHP it is a percentage, so
// 50 turns a hit of 1 into 1.5. The duration is in seconds and stays 0 for debuffs that act on the
// hit itself.
DebuffList One(DebuffType type, float duration, float damage = 0.f) {
    DebuffList list;
    list.Add({type, duration, damage});
    return list;
}

// The critical event and the health loss are independent. A critical hit of 0 raises the count to
// 1 and leaves health and tint alone; a plain hit of 2 then lowers health and starts the flash,
// while the count stays at 1.
TEST_F(EnemyDamage, ACriticalHitIsAnnouncedEvenWithoutDamage) {
    TestEnemy* enemy = Spawn();
    AttackData zero = Hit(0.f, true);
    enemy->TakeDamage(zero);
    EXPECT_EQ(log.criticals, 1);
    EXPECT_FLOAT_EQ(enemy->stats.hp, TEST_ENEMY_HP);
    EXPECT_FALSE(enemy->isBlinkingEffect) << "no flash without damage";
    AttackData plain = Hit(2.f);
    enemy->TakeDamage(plain);
    EXPECT_EQ(log.criticals, 1);
    EXPECT_FLOAT_EQ(enemy->stats.hp, TEST_ENEMY_HP - 2.f);
    EXPECT_TRUE(enemy->isBlinkingEffect);
    Frames(10);
    EXPECT_FALSE(enemy->isBlinkingEffect);
    EXPECT_EQ(enemy->skeletonAnimation->tint(), Color::White()) << "the flash ends white";
}

// The bonus is judged on the health before the hit. At 5 a hit of 1 still takes 1.5, although it
// leaves less than 5, while at 4 it takes the plain 1. The limit therefore lies above 4 and no
// higher than 5.
TEST_F(EnemyDamage, MoreDamageAtHighHealthOnly) {
    struct Case {
        float hp;
        float taken;
    };
    for (const Case& c : {Case{10.f, 1.5f}, Case{5.f, 1.5f}, Case{4.f, 1.f}}) {
        TestEnemy* enemy = Spawn();
        enemy->stats.hp = c.hp;
        AttackData hit = Hit(1.f, false, One(DebuffType::TakeMoreDamageWhenHighHP, 0.f, 50.f));
        enemy->TakeDamage(hit);
        EXPECT_FLOAT_EQ(c.hp - enemy->stats.hp, c.taken) << "at hp " << c.hp;
        enemy->Deactive();
    }
}

TEST_F(EnemyDamage, StunFreezesForItsTimeOnceAndNotBosses) {
    struct Case {
        const char* name;
        bool isMiniBoss, isFinalBoss, isEffectMeleeWeapon;
        bool stuns;
    };
    // A stun needs three things at once: no mini boss, no final boss, and isEffectMeleeWeapon set.
    // Each of the last three rows breaks exactly one of them, so a failing row names the condition
    // that was lost.
    const Case cases[] = {{"soldier", false, false, true, true},
                          {"mini boss", true, false, true, false},
                          {"final boss", false, true, true, false},
                          {"melee-proof", false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnemy* enemy = Spawn();
        enemy->isMiniBoss = c.isMiniBoss;
        enemy->isFinalBoss = c.isFinalBoss;
        enemy->isEffectMeleeWeapon = c.isEffectMeleeWeapon;
        AttackData hit = Hit(1.f, false, One(DebuffType::Stun, 1.f));
        enemy->TakeDamage(hit);
        EXPECT_EQ(enemy->isStun, c.stuns);
        EXPECT_EQ(enemy->enabled(), !c.stuns) << "no per-frame step while stunned";
        EXPECT_EQ(enemy->effectStun->activeSelf(), c.stuns);
        if (c.stuns) {
            Seconds(0.5);
            // The second stun arrives at 0.5 s and asks for 5 s more. The check at 1.1 s falls
            // after the first stun's end at 1 s and long before 5.5 s, so a restarted or
            // lengthened stun would still be holding the enemy.
            AttackData again = Hit(1.f, false, One(DebuffType::Stun, 5.f));
            enemy->TakeDamage(again);
            Seconds(0.6);
            EXPECT_FALSE(enemy->isStun) << "a second stun does not extend the first";
            EXPECT_TRUE(enemy->enabled());
            EXPECT_FALSE(enemy->effectStun->activeSelf());
            // The body outlives the stun and goes back to the pool with the enemy, so its angular
            // damping has to be at the default again once the stun is over.
            EXPECT_FLOAT_EQ(enemy->Rigid()->angularDamping(), BaseEnemy::DEFAULT_ANGULAR_DRAG);
        }
        enemy->isMiniBoss = enemy->isFinalBoss = false;
        enemy->Deactive();
    }
}

// The same hit lands twice on one enemy and just the boss flag changes, so the flag alone explains
// the difference. On the soldier the debuff's own 3 is not added to the hit's 3: the loss is 3,
// not 6.
TEST_F(EnemyDamage, AReflectedHitHurtsNoFinalBoss) {
    TestEnemy* enemy = Spawn();
    enemy->isFinalBoss = true;
    AttackData reflected = Hit(3.f, false, One(DebuffType::Reflect, 0.f, 3.f));
    enemy->TakeDamage(reflected);
    EXPECT_FLOAT_EQ(enemy->stats.hp, TEST_ENEMY_HP);
    enemy->isFinalBoss = false;
    AttackData onSoldier = Hit(3.f, false, One(DebuffType::Reflect, 0.f, 3.f));
    enemy->TakeDamage(onSoldier);
    EXPECT_FLOAT_EQ(enemy->stats.hp, TEST_ENEMY_HP - 3.f);
}

// Two hits of 6 are needed: the first leaves the enemy alive and must stay silent, the second
// kills. The death event carries the killing hit's record, through which a listener learns the
// attacker and the weapon id.
TEST_F(EnemyDamage, OnlyTheKillingHitReportsTheDeathWithItsRecord) {
    PlayerDummy* shooter = Player({50.f, 0.f});
    TestEnemy* enemy = Spawn();
    AttackData first = AttackData(shooter, 6.f, 0.f, false, WeaponType::SpecialGun, 103);
    enemy->TakeDamage(first);
    EXPECT_TRUE(log.deaths.empty());
    AttackData kill = AttackData(shooter, 6.f, 0.f, false, WeaponType::SpecialGun, 103);
    enemy->TakeDamage(kill);
    ASSERT_EQ(log.deaths.size(), 1u);
    EXPECT_EQ(log.deaths[0].unit.Get(), enemy);
    EXPECT_TRUE(log.deaths[0].hasAttackData);
    EXPECT_EQ(log.deaths[0].attackData.attacker.Get(), shooter);
    EXPECT_EQ(log.deaths[0].attackData.weaponId, 103);
    EXPECT_EQ(enemy->state, EnemyState::Die);
    EXPECT_EQ(enemy->bodyCollider->layer(), StaticValue::LAYER_DEFAULT) << "bullets pass the corpse";
    EXPECT_FALSE(enemy->farSensor->gameObject()->activeSelf());

    // Both overloads, the one with a record and the one with a bare number, have to stop at a dead
    // enemy. Otherwise anything that counts deaths would count this life twice.
    AttackData overkill = Hit(6.f);
    enemy->TakeDamage(overkill);
    enemy->TakeDamage(4.f);
    EXPECT_EQ(log.deaths.size(), 1u) << "a dead enemy reports nothing more";
}

// The critical event is heard inside TakeDamage, so a listener can kill the enemy before the outer
// call has finished. That call must notice the death when it resumes: going on would post a second
// death, and this one would carry a record.
TEST_F(EnemyDamage, AHitThatLandsOnAnEnemyKilledMeanwhileReportsNothing) {
    TestEnemy* enemy = Spawn();
    // Something hearing the critical hit finishes the enemy first.
    GameObject* finisher = GameObject::Create("finisher");
    EventDispatcher::Instance().RegisterListener(
        EventID::GetCriticalHit, finisher->AddComponent<PlayerDummy>(),
        [enemy](Component*, const EventParam&) { enemy->TakeDamage(100.f); });
    AttackData critical = Hit(1.f, true);
    enemy->TakeDamage(critical);
    ASSERT_EQ(log.deaths.size(), 1u);
    EXPECT_FALSE(log.deaths[0].hasAttackData) << "the death belongs to the hit that made it";
}

// Each refused hit is 100, enough to kill, so full health afterwards shows that the whole hit was
// dropped and not just reduced. The last hit has the same strength and does kill, which proves
// that the two earlier conditions did the blocking.
TEST_F(EnemyDamage, PlainDamageReportsADeathWithoutARecordAndShieldsHold) {
    TestEnemy* enemy = Spawn();
    enemy->isImmortal = true;
    enemy->TakeDamage(100.f);
    EXPECT_FLOAT_EQ(enemy->stats.hp, TEST_ENEMY_HP);
    enemy->isImmortal = false;

    PlayerDummy* dead = Player({50.f, 0.f});
    dead->isDead = true;
    AttackData fromTheDead = AttackData(dead, 100.f);
    enemy->TakeDamage(fromTheDead);
    EXPECT_FLOAT_EQ(enemy->stats.hp, TEST_ENEMY_HP) << "hits of a dead attacker are ignored";

    enemy->TakeDamage(100.f);
    ASSERT_EQ(log.deaths.size(), 1u);
    EXPECT_FALSE(log.deaths[0].hasAttackData);
}

// Death and leaving the stage are separate steps. TakeDamage starts the animation and the object
// stays active; the animation's end then deactivates it, stores it in the pool and takes it out of
// the UnitRegistry, so lookups no longer find the corpse.
TEST_F(EnemyDamage, TheDeathAnimationsEndReturnsTheEnemyToItsPoolOnce) {
    TestEnemy* enemy = Spawn();
    enemy->TakeDamage(100.f);
    EXPECT_TRUE(enemy->gameObject()->activeSelf()) << "the death animation plays first";
    Seconds(0.6);
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_EQ(PoolCount(), 1u);
    EXPECT_EQ(UnitRegistry::Instance().GetUnit(enemy->gameObject()), nullptr);
    // A second death event heard by map code: still stored once.
    enemy->Deactive();
    EXPECT_EQ(PoolCount(), 1u);
}

// With no animation there is no end event to send the enemy home, so the end of the frame does it.
// The death event and the drop have both happened by the time TakeDamage returns, before the enemy
// is stored.
TEST_F(EnemyDamage, WithoutDeathAnimationsTheEnemyLeavesAtTheEndOfTheFrame) {
    TestEnemy* enemy = Spawn();
    enemy->dieAnimationNames.clear();
    enemy->TakeDamage(100.f);
    ASSERT_EQ(log.deaths.size(), 1u) << "the death is told first";
    EXPECT_EQ(drops.spawned.size(), 1u);
    Frames(1);
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_EQ(PoolCount(), 1u);
}

// The list is walked from its end and stops at the first success, so the first row needs one draw
// for two entries. A failed entry takes its rate off the remaining 100: after the gun's 30 fails,
// health has 30 of 70, about 42.9 %, so a draw of 43 still wins and 44 loses. Overall, health
// keeps roughly its 30 %.
TEST_F(EnemyDamage, TheDropRollTriesTheListFromItsEnd) {
    using T = ItemDropType;
    const ItemDropData health{T::Health, 0.f, 30.f}, gun{T::GunLaser, 0.f, 30.f};
    struct Case {
        const char* name;
        std::vector<ItemDropData> list;
        std::initializer_list<double> draws;
        int bounty;
        std::vector<ItemDropData> dropped;
    };
    // A bounty becomes a coin entry whose value is the bounty and whose rate is 100. It is
    // appended after the roll without a draw of its own, so it comes on top of an item and does
    // not replace it.
    const ItemDropData coin5{T::Coin, 5.f, 100.f};
    const Case cases[] = {
        {"last entry first, 30 %", {health, gun}, {30}, 0, {gun}},
        {"then 30 of the 70 left", {health, gun}, {31, 43}, 0, {health}},
        {"neither", {health, gun}, {31, 44}, 0, {}},
        {"rate 0 never", {{T::Health, 0.f, 0.f}}, {1}, 0, {}},
        {"rate 100 always", {{T::Health, 0.f, 100.f}}, {100}, 0, {{T::Health, 0.f, 100.f}}},
        {"rate 50 at 50", {{T::Health, 0.f, 50.f}}, {50}, 0, {{T::Health, 0.f, 50.f}}},
        {"rate 50 at 51", {{T::Health, 0.f, 50.f}}, {51}, 0, {}},
        {"bounty always adds coins", {}, {}, 5, {coin5}},
        {"bounty after a drop", {gun}, {1}, 5, {gun, coin5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Random random;
        random.Script(c.draws);
        EXPECT_EQ(BaseEnemy::RollItemDrop(c.list, c.bounty, random), c.dropped);
        // A draw left in the script would mean that an entry was skipped or that the walk stopped
        // too early, even where the dropped items happen to match.
        EXPECT_EQ(random.ScriptedLeft(), 0u) << "one draw per entry tried";
    }
}

// The chance is rate divided by remaining, held between 0 and 1: 30 of 70 gives about 0.43 and 200
// of 100 gives 1. When remaining is 0 or less nothing is divided; any positive rate becomes
// certain and a rate of 0 stays impossible.
TEST_F(EnemyDamage, AnEntryTriedWithNothingRemainingIsCertainOrImpossible) {
    struct Case {
        float rate, remaining, chance;
    };
    const Case cases[] = {{30.f, 100.f, 0.3f}, {30.f, 70.f, 30.f / 70.f}, {200.f, 100.f, 1.f},
                          {20.f, 0.f, 1.f},    {0.f, 0.f, 0.f},           {50.f, -5.f, 1.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BaseEnemy::DropChance(c.rate, c.remaining), c.chance)
            << c.rate << " of " << c.remaining;
}

class BossDeath : public EnemyTest {};

TEST_F(BossDeath, AMiniBossEndsTheCampaignStageAfterItsSlowMotion) {
    GameData::mode = GameMode::Campaign;
    TestEnemy* boss = Spawn();
    boss->isMiniBoss = true;
    boss->TakeDamage(100.f);
    EXPECT_EQ(hud.shown, std::vector<bool>{false}) << "the controls are hidden";
    EXPECT_EQ(camera.slowMotions, std::vector<float>{3.5f});
    EXPECT_TRUE(log.finalBossDie.empty());
    Seconds(3.0);
    EXPECT_TRUE(log.finishStage.empty());
    Seconds(0.6);
    EXPECT_EQ(log.finishStage, std::vector<float>{0.5f});
    EXPECT_EQ(log.bossSurvivalDie, 0);
}

// The mode decides which ending follows. In survival the final boss event goes out within the
// killing call and carries the enemy's id; after the slow motion the wave's event is posted in
// place of the stage's, and the hud is never touched.
TEST_F(BossDeath, AFinalBossInSurvivalIsAnnouncedAtOnceAndEndsItsWave) {
    GameData::mode = GameMode::Survival;
    TestEnemy* boss = Spawn();
    boss->isFinalBoss = true;
    boss->id = 1002;
    boss->TakeDamage(100.f);
    EXPECT_EQ(log.finalBossDie, std::vector<int>{1002});
    EXPECT_TRUE(hud.shown.empty()) << "survival keeps its controls";
    Seconds(3.6);
    EXPECT_EQ(log.bossSurvivalDie, 1);
    EXPECT_TRUE(log.finishStage.empty());
}

}  // namespace
}  // namespace zivad::test
