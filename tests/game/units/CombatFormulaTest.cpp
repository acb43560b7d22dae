// The damage formula: stat floors, the critical roll, the soldier's hit
// records with and without skills, the stat modifiers, a hit on the soldier
// and an enemy's debuffs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/units/CombatFormula.h"
#include "game/units/UnitsTestSupport.h"

namespace zivad::test {
namespace {

using Combat = CombatUnitsTest;

TEST(UnitStatsFloors, MoveSpeedStopsAtAFifthAndEveryOtherStatAtZero) {
    struct Case {
        StatsType type;
        float delta;
        float expected;
    };
    // Each stat starts at 1, so -0.5 gives a speed of 0.5, while -10 would give -9 and is held at
    // 0.2. The last row shows that a critical rate has a floor but no ceiling at 1.
    const Case cases[] = {
        {StatsType::MoveSpeed, -10.f, 0.2f},   {StatsType::MoveSpeed, -0.5f, 0.5f},
        {StatsType::Damage, -10.f, 0.f},       {StatsType::Hp, -10.f, 0.f},
        {StatsType::MaxHp, -10.f, 0.f},        {StatsType::AttackTimePerSecond, -10.f, 0.f},
        {StatsType::CriticalRate, -10.f, 0.f}, {StatsType::CriticalDamageBonus, -10.f, 0.f},
        {StatsType::CriticalRate, 2.5f, 3.5f},
    };
    for (const Case& c : cases) {
        UnitStats stats;
        stats.damage = stats.hp = stats.maxHp = stats.moveSpeed = 1.f;
        stats.attackTimePerSecond = stats.criticalRate = stats.criticalDamageBonus = 1.f;
        stats.AdjustStats(c.delta, c.type);
        EXPECT_FLOAT_EQ(stats.Get(c.type), c.expected)
            << "stat " << static_cast<int>(c.type) << " by " << c.delta;
    }
}

// The rate is the reciprocal of attacks per second, 1 / 4 = 0.25 s. At zero attacks the gap must
// be infinite, so that no elapsed time ever reaches it.
TEST(UnitStatsFloors, AttackRateIsTheGapBetweenAttacksAndInfiniteForAUnitThatNeverAttacks) {
    UnitStats stats;
    stats.attackTimePerSecond = 4.f;
    EXPECT_FLOAT_EQ(stats.AttackRate(), 0.25f);
    stats.attackTimePerSecond = 0.f;
    EXPECT_TRUE(std::isinf(stats.AttackRate()));
}

// Rates are percentages and draws are fractions: a rate of 25 is critical up to and including a
// draw of 0.25. The inclusive test means that even a rate of 0 is critical on a draw of exactly 0.
TEST_F(Combat, CriticalRollIncludesBothEndsOfTheDraw) {
    struct Case {
        float rate;
        double draw;
        bool critical;
    };
    const Case cases[] = {
        {0.f, 0.0, true},   {0.f, 0.001, false}, {25.f, 0.25, true},   {25.f, 0.2501, false},
        {100.f, 1.0, true}, {100.f, 0.0, true},  {100.f, 0.999, true},
    };
    for (const Case& c : cases) {
        // Scripting the draw makes the roll deterministic, and the count left afterwards shows
        // that it was consumed.
        Random::Game().Script({c.draw});
        EXPECT_EQ(RollCritical(c.rate), c.critical) << "rate " << c.rate << " draw " << c.draw;
        EXPECT_EQ(Random::Game().ScriptedLeft(), 0u) << "one draw per roll";
    }
}

// The soldier with 10 damage; its stats block's own critical bonus is a
// decoy: the weapon asset's bonus must be the one used.
class SoldierHits : public Combat {
protected:
    // The numbers are chosen so that a wrong source gives a wrong result. The gun's 50 % bonus
    // turns 10 into 15, whereas the soldier's own 900 % would give 100. The grenade's 20 likewise
    // differs from the soldier's 10.
    void SetUp() override {
        soldier = MakeUnit("soldier");
        soldier->stats.damage = 10.f;
        // With the inclusive roll, a draw of 0.5 is still critical at this rate, and 0.9 is not.
        soldier->stats.criticalRate = 50.f;
        soldier->stats.criticalDamageBonus = 900.f;
        gun.criticalDamageBonus = 50.f;
        melee.criticalDamageBonus = 100.f;
        grenade.damage = 20.f;
        grenade.radius = 1.5f;
        tree = MakeTree();
    }
    StunRecordingUnit* soldier = nullptr;
    SO_GunStats gun;
    SO_MeleeWeaponStats melee;
    SO_GrenadeStats grenade;
    SkillTreeZivad_0* tree = nullptr;
};

TEST_F(SoldierHits, GunHitsRollTheCriticalAndTakeTheirSkills) {
    struct Case {
        const char* name;
        bool isNormalGun;
        double draw;
        float normalSkill, specialSkill, muchHpSkill;  // 0: not learnt
        bool useTree;
        float damage;
        bool critical;
    };
    // Skill and critical multiply rather than add: 10 × 1.5 × 1.1 = 16.5, where summed percentages
    // would give 16. In the rows with both gun skills learnt, 10 % and 40 % tell them apart,
    // giving 11 for a normal gun and 14 for a special one.
    const Case cases[] = {
        {"plain soldier, no crit", true, 0.9, 0, 0, 0, false, 10.f, false},
        {"crit uses the gun asset's bonus", true, 0.5, 0, 0, 0, false, 15.f, true},
        {"normal gun skill", true, 0.9, 10, 40, 0, true, 11.f, false},
        {"normal gun skill on a crit", true, 0.0, 10, 40, 0, true, 16.5f, true},
        {"special gun takes only its own skill", false, 0.9, 10, 40, 0, true, 14.f, false},
        {"unlearnt skills leave the hit alone", false, 0.9, 0, 0, 0, true, 10.f, false},
        {"much-HP skill adds a debuff, not damage", true, 0.9, 0, 0, 25, true, 10.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One tree serves every row, so each skill is set again each time. Level 0 puts back to
        // unlearnt what an earlier row had learnt.
        Learn(tree->increaseNormalGunDamage.Get(), c.normalSkill, c.normalSkill > 0 ? 1 : 0);
        Learn(tree->increaseSpecialGunDamage.Get(), c.specialSkill, c.specialSkill > 0 ? 1 : 0);
        Learn(tree->increaseDamageUnitMuchHP.Get(), c.muchHpSkill, c.muchHpSkill > 0 ? 1 : 0);
        Random::Game().Script({c.draw});
        // A null tree is a valid argument and means that no skill applies.
        AttackData hit = MakeGunAttack(*soldier, gun, 3, c.isNormalGun, c.useTree ? tree : nullptr);
        EXPECT_FLOAT_EQ(hit.damage, c.damage);
        EXPECT_EQ(hit.isCritical, c.critical);
        EXPECT_EQ(hit.weapon, c.isNormalGun ? WeaponType::NormalGun : WeaponType::SpecialGun);
        EXPECT_EQ(hit.weaponId, 3);
        EXPECT_EQ(hit.radiusDealDamage, 0.f);
        EXPECT_EQ(hit.attacker.Get(), soldier);
        DebuffList expected;
        // The bonus travels with the hit as a debuff because it depends on the victim's health,
        // which is unknown when the shot is made. The 25 goes in the last field and the duration
        // stays 0.
        if (c.muchHpSkill > 0) expected.Add({DebuffType::TakeMoreDamageWhenHighHP, 0.f, c.muchHpSkill});
        EXPECT_EQ(hit.debuffs, expected);
    }
}

// The gun skills are learnt as decoys: the normal gun's 50 % would turn the plain hit of 12 into
// 15 or 18, and the high-HP skill would leave a debuff.
TEST_F(SoldierHits, MeleeHitsUseTheMeleeAssetAndOnlyTheMeleeSkill) {
    Learn(tree->increaseMeleeWeaponDamage.Get(), 20.f);
    Learn(tree->increaseNormalGunDamage.Get(), 50.f);
    Learn(tree->increaseDamageUnitMuchHP.Get(), 30.f);
    // Two draws for two swings, in order: 0.9 misses the 50 % rate and 0.1 meets it.
    Random::Game().Script({0.9, 0.1});
    AttackData plain = MakeMeleeAttack(*soldier, melee, 600, tree);
    EXPECT_FLOAT_EQ(plain.damage, 12.f);
    EXPECT_FALSE(plain.isCritical);
    AttackData critical = MakeMeleeAttack(*soldier, melee, 600, tree);
    EXPECT_FLOAT_EQ(critical.damage, 24.f) << "10 × (1 + 100 %) × 1.2";
    EXPECT_TRUE(critical.isCritical);
    EXPECT_EQ(critical.weapon, WeaponType::MeleeWeapon);
    EXPECT_EQ(critical.weaponId, 600);
    EXPECT_TRUE(critical.debuffs.empty()) << "the high-HP bonus is for guns";
}

TEST_F(SoldierHits, GrenadesTakeTheBoosterFactorAndTheStunButNeverCrit) {
    // At this rate every roll would succeed, so a hit that is not critical means the rate was not
    // consulted.
    soldier->stats.criticalRate = 100.f;
    struct Case {
        bool isDamageBuffed;
        float stunSeconds;  // 0: skill not learnt
        float damage;
    };
    // The booster is worth 15 %, 20 × 1.15 = 23, and the stun leaves the damage unchanged. The
    // rows cover both switches on and off together and apart.
    const Case cases[] = {{false, 0.f, 20.f}, {true, 0.f, 23.f}, {true, 2.5f, 23.f}, {false, 1.f, 20.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buffed " << c.isDamageBuffed << " stun " << c.stunSeconds);
        Learn(tree->grenadeStun.Get(), c.stunSeconds, c.stunSeconds > 0 ? 1 : 0);
        // This draw is bait. It would be critical if anything read it, and the check below expects
        // it to be still there.
        Random::Game().Script({0.0});
        AttackData hit = MakeGrenadeAttack(*soldier, grenade, c.isDamageBuffed, tree);
        EXPECT_EQ(Random::Game().ScriptedLeft(), 1u) << "no critical roll";
        // Reseeding keeps the unread draw from being counted in the next row.
        Random::Game().Seed(1);
        EXPECT_FLOAT_EQ(hit.damage, c.damage);
        EXPECT_FALSE(hit.isCritical);
        EXPECT_EQ(hit.weapon, WeaponType::Grenade);
        EXPECT_EQ(hit.weaponId, -1);
        EXPECT_FLOAT_EQ(hit.radiusDealDamage, 1.5f);
        DebuffList expected;
        // A stun carries only its duration; the damage field stays 0.
        if (c.stunSeconds > 0) expected.Add({DebuffType::Stun, c.stunSeconds, 0.f});
        EXPECT_EQ(hit.debuffs, expected);
    }
}

TEST_F(SoldierHits, SkillStatsAreSharesOfTheLevelAssetNotOfTheStatsSoFar) {
    SO_BaseUnitStats asset;
    asset.hp = 200.f;
    asset.moveSpeed = 4.f;
    UnitStats stats;
    // The current stats are deliberately above the asset's. 10 % of the asset's 200 adds 20 and
    // gives 320, while 10 % of the current 300 would give 330. For speed, 5 + 25 % of 4 = 6,
    // against 6.25 from the current value.
    stats.maxHp = 300.f;  // boosted already
    stats.moveSpeed = 5.f;
    // The first call runs with nothing learnt and must change nothing, since the second call adds
    // to the same block.
    AddSkillBaseStats(stats, asset, tree);
    EXPECT_FLOAT_EQ(stats.maxHp, 300.f) << "unlearnt";
    Learn(tree->increaseHP.Get(), 10.f);
    Learn(tree->increaseSpeed.Get(), 25.f);
    AddSkillBaseStats(stats, asset, tree);
    EXPECT_FLOAT_EQ(stats.maxHp, 320.f);
    EXPECT_FLOAT_EQ(stats.moveSpeed, 6.f);
}

// Each modifier on a unit whose current stats differ from its asset, so a
// wrong reference shows.
TEST(Modifiers, EachStatTakesItsPercentageOfItsOwnReference) {
    SO_BaseUnitStats asset;
    asset.hp = 100.f;
    asset.moveSpeed = 2.f;
    struct Case {
        ModifierData modifier;
        StatsType read;
        float expected;
    };
    // Maximum health and speed take their share from the asset: 150 + 50 = 200 and 3 + 1 = 4.
    // Damage, attack speed and the critical stats take it from the current value, such as 10 to
    // 15. The -5 speed row would reach 3 - 10 = -7 and stops at the 0.2 floor. Current health
    // keeps its 40 under both modifier types.
    const Case cases[] = {
        {{StatsType::Damage, ModifierType::AddPercentBase, 0.5f}, StatsType::Damage, 15.f},
        {{StatsType::Damage, ModifierType::AddPoint, 2.f}, StatsType::Damage, 12.f},
        {{StatsType::MaxHp, ModifierType::AddPercentBase, 0.5f}, StatsType::MaxHp, 200.f},
        {{StatsType::MoveSpeed, ModifierType::AddPercentBase, 0.5f}, StatsType::MoveSpeed, 4.f},
        {{StatsType::MoveSpeed, ModifierType::AddPercentBase, -5.f}, StatsType::MoveSpeed, 0.2f},
        {{StatsType::AttackTimePerSecond, ModifierType::AddPercentBase, 0.5f},
         StatsType::AttackTimePerSecond,
         3.f},
        {{StatsType::CriticalRate, ModifierType::AddPercentBase, 0.5f}, StatsType::CriticalRate, 30.f},
        {{StatsType::CriticalDamageBonus, ModifierType::AddPercentBase, 0.5f},
         StatsType::CriticalDamageBonus,
         75.f},
        {{StatsType::Hp, ModifierType::AddPercentBase, 0.5f}, StatsType::Hp, 40.f},
        {{StatsType::Hp, ModifierType::AddPoint, 5.f}, StatsType::Hp, 40.f},
    };
    for (const Case& c : cases) {
        // A fresh block for each row, so that no modifier builds on the one before.
        UnitStats stats;
        stats.damage = 10.f;
        stats.hp = 40.f;
        stats.maxHp = 150.f;
        stats.moveSpeed = 3.f;
        stats.attackTimePerSecond = 2.f;
        stats.criticalRate = 20.f;
        stats.criticalDamageBonus = 50.f;
        const ModifierData list[] = {c.modifier};
        ApplyModifiers(stats, list, &asset);
        EXPECT_FLOAT_EQ(stats.Get(c.read), c.expected)
            << "stat " << static_cast<int>(c.modifier.stats) << " type " << static_cast<int>(c.modifier.type);
    }
}

// Order matters because each percentage applies to the running value. Adding both percentages to
// the base 10 and then the 5 points would give 25 instead of 30.
TEST(Modifiers, DamagePercentagesCompoundInListOrder) {
    UnitStats stats;
    stats.damage = 10.f;
    const std::vector<ModifierData> list = {{StatsType::Damage, ModifierType::AddPercentBase, 0.5f},
                                            {StatsType::Damage, ModifierType::AddPoint, 5.f},
                                            {StatsType::Damage, ModifierType::AddPercentBase, 0.5f}};
    // The asset may be null here because damage takes no reference from it.
    ApplyModifiers(stats, list, nullptr);
    EXPECT_FLOAT_EQ(stats.damage, 30.f) << "10 → 15 → 20 → 30";
}

// The list may hold equal modifiers, for instance from two sources of the same bonus. Removing one
// must take a single entry, or the other source would lose its effect too.
TEST(Modifiers, RemovalTakesOnlyTheFirstExactMatch) {
    const ModifierData speed{StatsType::MoveSpeed, ModifierType::AddPercentBase, 0.2f};
    const ModifierData damage{StatsType::Damage, ModifierType::AddPercentBase, 0.15f};
    std::vector<ModifierData> list;
    AddModifier(list, speed);
    AddModifier(list, damage);
    AddModifier(list, speed);

    // Each entry differs from the stored speed modifier in one field only. The first is one float
    // step away, so values are compared exactly and a caller must pass back the same number it
    // added.
    const ModifierData nearMisses[] = {
        {StatsType::MoveSpeed, ModifierType::AddPercentBase, std::nextafter(0.2f, 1.f)},
        {StatsType::MoveSpeed, ModifierType::AddPoint, 0.2f},
        {StatsType::CriticalRate, ModifierType::AddPercentBase, 0.2f},
    };
    for (const ModifierData& miss : nearMisses) EXPECT_FALSE(RemoveModifier(list, miss));
    EXPECT_EQ(list, (std::vector<ModifierData>{speed, damage, speed}));

    EXPECT_TRUE(RemoveModifier(list, speed));
    EXPECT_EQ(list, (std::vector<ModifierData>{damage, speed})) << "the first one goes, order kept";
    EXPECT_TRUE(RemoveModifier(list, speed));
    // With both copies gone, removal reports false and leaves the unrelated damage modifier in
    // place.
    EXPECT_FALSE(RemoveModifier(list, speed));
    EXPECT_EQ(list, (std::vector<ModifierData>{damage}));
}

class HitsOnSoldier : public Combat {
protected:
    void SetUp() override {
        soldier = MakeUnit("soldier");
        enemy = MakeUnit("enemy");
        tree = MakeTree();
    }
    StunRecordingUnit* soldier = nullptr;
    StunRecordingUnit* enemy = nullptr;
    SkillTreeZivad_0* tree = nullptr;
};

TEST_F(HitsOnSoldier, ImmortalityThenEvasionThenReduction) {
    // Not learnt has to be distinct from a value of 0, because an evade of 0 and a reflected 0 are
    // cases of their own.
    constexpr float NONE = -1.f;
    struct Case {
        const char* name;
        bool soldierDead, attackerDead, immortal, shieldUp;
        float evade, reduce;  // skill values; NONE: not learnt
        // Evade draws are written on the skill's own percentage scale, so 13 is compared with 13,
        // unlike the 0 to 1 fractions of the critical roll. An empty list means no roll may take
        // place.
        std::vector<double> draws;
        float damage;
        PlayerHitResult result;
        float damageAfter;
        float reflected;  // NONE: no reflect
    };
    // The early rows switch on several outcomes at once to show which wins. A dead soldier or
    // attacker beats immortality, shield and a 100 % evade; immortality then beats evading. The
    // last rows test the limits of the reduction: 25 % of 20 leaves 15, 150 % stops at 0, and -10
    // % counts as none.
    const Case cases[] = {
        {"dead soldier", true, false, true, true, 100, 50, {}, 20, PlayerHitResult::Ignored, 20, NONE},
        {"dead attacker", false, true, true, true, 100, 50, {}, 20, PlayerHitResult::Ignored, 20, NONE},
        {"immortal blocks before evading",
         false,
         false,
         true,
         false,
         100,
         50,
         {},
         20,
         PlayerHitResult::Blocked,
         20,
         NONE},
        {"shield sends 15 % back",
         false,
         false,
         true,
         true,
         NONE,
         NONE,
         {},
         20,
         PlayerHitResult::Blocked,
         20,
         3},
        {"shield with a 0 hit", false, false, true, true, NONE, NONE, {}, 0, PlayerHitResult::Blocked, 0, 0},
        {"evade at its value",
         false,
         false,
         false,
         false,
         13,
         50,
         {13},
         20,
         PlayerHitResult::Evaded,
         20,
         NONE},
        {"evade just missed, then reduced",
         false,
         false,
         false,
         false,
         13,
         25,
         {14},
         20,
         PlayerHitResult::Taken,
         15,
         NONE},
        {"evade of 0 never evades",
         false,
         false,
         false,
         false,
         0,
         NONE,
         {1},
         20,
         PlayerHitResult::Taken,
         20,
         NONE},
        {"reduction over 100 % leaves 0",
         false,
         false,
         false,
         false,
         NONE,
         150,
         {},
         20,
         PlayerHitResult::Taken,
         0,
         NONE},
        {"negative reduction adds nothing",
         false,
         false,
         false,
         false,
         NONE,
         -10,
         {},
         20,
         PlayerHitResult::Taken,
         20,
         NONE},
        {"no skills", false, false, false, true, NONE, NONE, {}, 20, PlayerHitResult::Taken, 20, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soldier->isDead = c.soldierDead;
        soldier->isImmortal = c.immortal;
        enemy->isDead = c.attackerDead;
        // The sentinel is passed as the value too, but with level 0, so the level decides whether
        // the skill counts.
        Learn(tree->evade.Get(), c.evade, c.evade == NONE ? 0 : 1);
        Learn(tree->reduceDamageTaken.Get(), c.reduce, c.reduce == NONE ? 0 : 1);
        // Clears the way for this row's draws, so that the count checked below belongs to this row
        // alone.
        Random::Game().Seed(1);
        for (double draw : c.draws) Random::Game().Script({draw});

        AttackData hit(enemy, c.damage);
        // The hit is changed in place. Only a hit that is taken has its damage reduced; an
        // ignored, blocked or evaded one keeps the original figure.
        PlayerHitOutcome outcome = ResolveHitOnPlayer(*soldier, hit, c.shieldUp, tree);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_FLOAT_EQ(hit.damage, c.damageAfter);
        EXPECT_EQ(Random::Game().ScriptedLeft(), 0u) << "the evade roll is drawn exactly when it is needed";
        // The flag is compared in both directions, so a missing reflect and an unexpected one both
        // stop the test before the reflected hit is read.
        ASSERT_EQ(outcome.hasReflect, c.reflected != NONE);
        if (!outcome.hasReflect) continue;
        const AttackData& back = outcome.reflect;
        // The roles swap: the soldier becomes the attacker of the returned hit. Its damage is 15 %
        // of the incoming one, 20 × 0.15 = 3, even though the blocked hit did no harm.
        EXPECT_EQ(back.attacker.Get(), soldier);
        EXPECT_FLOAT_EQ(back.damage, c.reflected);
        EXPECT_FALSE(back.isCritical);
        EXPECT_EQ(back.weapon, WeaponType::NormalGun);
        EXPECT_EQ(back.weaponId, -1);
        EXPECT_EQ(back.radiusDealDamage, 0.f);
        DebuffList reflect;
        // The amount appears twice, as the hit's damage and in a Reflect debuff, which lets the
        // receiver recognise where the hit came from.
        reflect.Add({DebuffType::Reflect, 0.f, c.reflected});
        EXPECT_EQ(back.debuffs, reflect);
    }
}

TEST_F(HitsOnSoldier, AnUnlearntEvadeDrawsNothing) {
    Random::Game().Script({1.0});
    AttackData hit(enemy, 5.f);
    EXPECT_EQ(ResolveHitOnPlayer(*soldier, hit, false, tree).result, PlayerHitResult::Taken);
    EXPECT_EQ(Random::Game().ScriptedLeft(), 1u) << "an unused draw would shift every later roll";
}

// Immortality and the shield are both on, the setup that normally reflects. With a null attacker
// there is nobody to send damage to, but the hit is still blocked.
TEST_F(HitsOnSoldier, ABlockedHitWithoutAnAttackerReflectsNothing) {
    soldier->isImmortal = true;
    AttackData hit(nullptr, 10.f);
    PlayerHitOutcome outcome = ResolveHitOnPlayer(*soldier, hit, true, tree);
    EXPECT_EQ(outcome.result, PlayerHitResult::Blocked);
    EXPECT_FALSE(outcome.hasReflect);
}

TEST_F(Combat, EnemyDebuffsByKind) {
    struct Case {
        const char* name;
        DebuffData debuff;
        float hp;  // of 100
        bool isFinalBoss;
        float damageAfter;  // from 10
        bool stunned;
        bool reflectText;
    };
    // The high-HP bonus includes exactly half health: 10 × 1.2 = 12 at 50, but plain 10 at 49.9. A
    // final boss cancels a reflected hit to 0 and shows no text, yet a stun is still passed to it,
    // since accepting it is the victim's decision. The last five kinds leave the hit untouched
    // here.
    const Case cases[] = {
        {"high-HP bonus at half health",
         {DebuffType::TakeMoreDamageWhenHighHP, 0.f, 20.f},
         50.f,
         false,
         12.f,
         false,
         false},
        {"high-HP bonus at full health",
         {DebuffType::TakeMoreDamageWhenHighHP, 0.f, 20.f},
         100.f,
         false,
         12.f,
         false,
         false},
        {"no bonus just under half",
         {DebuffType::TakeMoreDamageWhenHighHP, 0.f, 20.f},
         49.9f,
         false,
         10.f,
         false,
         false},
        {"reflect on a final boss is nothing",
         {DebuffType::Reflect, 0.f, 10.f},
         100.f,
         true,
         0.f,
         false,
         false},
        {"reflect elsewhere shows its text",
         {DebuffType::Reflect, 0.f, 10.f},
         100.f,
         false,
         10.f,
         false,
         true},
        {"stun asks the victim", {DebuffType::Stun, 2.5f, 0.f}, 100.f, true, 10.f, true, false},
        {"freeze", {DebuffType::Freeze, 3.f, 5.f}, 100.f, false, 10.f, false, false},
        {"knockback", {DebuffType::Knockback, 3.f, 5.f}, 100.f, false, 10.f, false, false},
        {"burn", {DebuffType::Burn, 3.f, 5.f}, 100.f, false, 10.f, false, false},
        {"electric", {DebuffType::Electric, 3.f, 5.f}, 100.f, false, 10.f, false, false},
        {"none", {DebuffType::None, 3.f, 5.f}, 100.f, false, 10.f, false, false},
    };
    StunRecordingUnit* attacker = MakeUnit("attacker");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new victim for each row, because its list of stuns would otherwise carry over.
        StunRecordingUnit* victim = MakeUnit("victim", c.hp, 100.f);
        DebuffList debuffs;
        debuffs.Add(c.debuff);
        AttackData hit(attacker, 10.f, 0.f, false, WeaponType::NormalGun, -1, debuffs);
        DebuffOutcome outcome = ApplyEnemyDebuffs(*victim, hit, c.isFinalBoss);
        EXPECT_FLOAT_EQ(hit.damage, c.damageAfter);
        // The stun must arrive once and with its own duration of 2.5, not merely be flagged.
        EXPECT_EQ(victim->stuns, c.stunned ? std::vector<float>{2.5f} : std::vector<float>{});
        EXPECT_EQ(outcome.isStunCalled, c.stunned);
        EXPECT_EQ(outcome.isReflectTextShown, c.reflectText);
        EXPECT_FLOAT_EQ(victim->stats.hp, c.hp) << "debuffs change the hit, not the victim's hit points";
    }
}

TEST_F(Combat, EnemyDebuffsApplyInListOrder) {
    // A stunning grenade with the high-HP bonus: the stun lands and the bonus
    // is judged on the victim's health as the hit arrives.
    StunRecordingUnit* victim = MakeUnit("victim", 80.f, 100.f);
    DebuffList debuffs;
    debuffs.Add({DebuffType::Stun, 1.f, 0.f});
    debuffs.Add({DebuffType::TakeMoreDamageWhenHighHP, 0.f, 50.f});
    // The same debuff twice shows that entries are neither merged nor summed: 10 × 1.5 × 1.5 =
    // 22.5, where adding the percentages would give 20. At 80 of 100 the victim qualifies both
    // times.
    debuffs.Add({DebuffType::TakeMoreDamageWhenHighHP, 0.f, 50.f});
    AttackData hit(nullptr, 10.f, 0.f, false, WeaponType::Grenade, -1, debuffs);
    ApplyEnemyDebuffs(*victim, hit, false);
    EXPECT_FLOAT_EQ(hit.damage, 22.5f);
    EXPECT_EQ(victim->stuns, std::vector<float>{1.f});
}

}  // namespace
}  // namespace zivad::test
