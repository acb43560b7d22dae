/*
 * Checks how JSON stat files become typed stat objects, how levels are clamped, what the cache
 * keeps and how battle power is worked out. Helpers build a valid set of members, a case changes
 * or removes some, writes the result under a temp content root and reads it back through the
 * look-ups. The cache and the gun and soldier tables are static, so the fixture empties or swaps
 * them before a case and restores the tables after it. Expected powers are worked out from the
 * numbers in GunStats.
 */
#include "game/data/GameResourcesUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "game/core/GameData.h"
#include "game/data/DataTestSupport.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticZivadData.h"

namespace zivad {
namespace {

using test::BadTableCase;

// Members shared by the soldier, enemy and boss files here. The values all differ, so one read
// into the wrong field is noticed.
Json UnitStats() {
    return {{"_damage", 2.5},
            {"_bulletSpeed", 12},
            {"_hp", 40},
            {"_moveSpeed", 3},
            {"_attackTimePerSecond", 1.5},
            {"_criticalRate", 10},
            {"_criticalDamageBonus", 50}};
}

// The battle power cases depend on these numbers: damage 4, 5 attacks per second, bullet speed 20,
// critical 20 % at +50 %. Changing one means working out the expected powers again.
Json GunStats() {
    return {
        {"_hasCartouche", true}, {"_damage", 4}, {"_attackTimePerSecond", 5}, {"_bulletSpeed", 20},
        {"_bulletPerShoot", 1},  {"_ammo", 120}, {"_criticalRate", 20},       {"_criticalDamageBonus", 50}};
}

// Works on its own copy of the base. Members in `over` replace those of the same name and new ones
// are added: With(GunStats(), {{"_damage", 7}}) turns damage 4 into 7 and leaves the rest.
Json With(Json base, const Json& over) {
    base.update(over);
    return base;
}

// Unit members plus one block of attack members for each of three phases, told apart by prefix.
Json MonkeyStats() {
    Json stats = UnitStats();
    for (const char* prefix : {"_", "_hp65_", "_hp35_"}) {
        std::string p = prefix;
        // Scales 1, 2 and 3 give every phase its own numbers, for example 5, 10 and 15 spikes, so
        // a phase read with the wrong prefix shows.
        float scale = p == "_" ? 1.f : (p == "_hp65_" ? 2.f : 3.f);
        // The products are floats, so the two counts are cast back to int to be written as whole
        // JSON numbers.
        stats.update({{p + "stoneDamage", 1 * scale},
                      {p + "spikeDamage", 2 * scale},
                      {p + "spikeSpeed", 3 * scale},
                      {p + "spikeDelay", 4 * scale},
                      {p + "numberSpikes", static_cast<int>(5 * scale)},
                      {p + "numberMinions", static_cast<int>(6 * scale)}});
    }
    // One value for the whole boss, so it stands outside the phase loop.
    stats["_levelMinions"] = 7;
    return stats;
}

// For formats with one number. Soldier files take an id and a level and call FormatPath directly.
std::string Path(const char* format, int level) {
    return StaticValue::FormatPath(format, {level});
}

// Stat assets in a temp content root; the cache and the weapon and soldier
// tables are put back after each case.
class GameResourcesUtilsTest : public test::DataTableTest {
protected:
    // Both tables are taken away so that a case starts without level caps from a loaded gun table.
    // A test that needs a cap puts its own table in with SetGunCap.
    void SetUp() override {
        DataTableTest::SetUp();
        GameResourcesUtils::ClearCache();
        savedGuns_ = std::exchange(GameData::staticGunData, nullptr);
        savedZivads_ = std::exchange(GameData::staticZivadData, nullptr);
    }
    // Moving the saved tables back also drops any table SetGunCap put in.
    void TearDown() override {
        GameResourcesUtils::ClearCache();
        GameData::staticGunData = std::move(savedGuns_);
        GameData::staticZivadData = std::move(savedZivads_);
        DataTableTest::TearDown();
    }

    void WriteJson(const std::string& path, const Json& json) { Write(path, json.dump()); }

    // A gun table holding one gun whose upgrade list gives it `cap` levels.
    void SetGunCap(int32_t gunId, int cap) {
        auto table = std::make_shared<_StaticGunData>();
        StaticGunData gun;
        gun.id = gunId;
        // Only the length matters for the cap: 3 entries mean 3 levels. The 10 is filler.
        gun.upgradeInfo.assign(static_cast<size_t>(cap), 10);
        table->guns.Insert(gunId, gun);
        // Replaces the whole table, so a second call would forget the first gun.
        GameData::staticGunData = table;
    }

private:
    // Whatever was loaded before the case, possibly null, held here so it is not freed meanwhile.
    std::shared_ptr<_StaticGunData> savedGuns_;
    std::shared_ptr<_StaticZivadData> savedZivads_;
};

// Writes a laser gun, a boss, a soldier and a helicopter, and reads each through its own look-up,
// checking members of the specific kind as well as shared ones.
TEST_F(GameResourcesUtilsTest, AssetsReadAsTheirOwnKind) {
    WriteJson(Path(StaticValue::FORMAT_PATH_BASE_STATS_GUN_LASER, 2),
              With(GunStats(), {{"_timeApplyDamage", 0.25}}));
    WriteJson(Path(StaticValue::FORMAT_PATH_BASE_STATS_BOSS_MONKEY, 1), MonkeyStats());
    // The numbers are soldier id and level, so this file is the one found by ZIVAD_ID_RUVE at
    // level 3 below.
    WriteJson(StaticValue::FormatPath(StaticValue::FORMAT_PATH_BASE_STATS_ZIVAD, {0, 3}), UnitStats());
    WriteJson(Path(StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_HELICOPTER, 4),
              With(UnitStats(), {{"_projectileDamage", 9},
                                 {"_projectileDamageRadius", 1.5},
                                 {"_projectileSpeed", 6},
                                 {"_numberOfProjectilePerShot", 3}}));

    auto laser = GameResourcesUtils::GetGunStats(StaticValue::GUN_ID_LASER, 2);
    ASSERT_TRUE(laser.ok()) << laser.error();
    EXPECT_TRUE((*laser)->hasCartouche);
    EXPECT_EQ((*laser)->ammo, 120);
    // The gun look-up returns a pointer to the base stats. The cast shows that a laser id really
    // built the laser kind, without which its extra member would be lost. `beam` stays valid only
    // while something holds the object.
    auto* beam = dynamic_cast<const SO_GunLaserStats*>(laser->get());
    ASSERT_NE(beam, nullptr);
    EXPECT_FLOAT_EQ(beam->timeApplyDamage, 0.25f);

    auto monkey = GameResourcesUtils::GetBossMonkeyStats(1);
    ASSERT_TRUE(monkey.ok()) << monkey.error();
    EXPECT_FLOAT_EQ((*monkey)->hp, 40.f);
    // From the phase scales: 6 · 1 minions at full health, 1 · 2 stone damage for hp65 and 5 · 3 =
    // 15 spikes for hp35.
    EXPECT_EQ((*monkey)->full.numberMinions, 6);
    EXPECT_EQ((*monkey)->levelMinions, 7);
    EXPECT_FLOAT_EQ((*monkey)->hp65.stoneDamage, 2.f);
    EXPECT_EQ((*monkey)->hp35.numberSpikes, 15);

    auto zivad = GameResourcesUtils::GetZivadStats(StaticValue::ZIVAD_ID_RUVE, 3);
    ASSERT_TRUE(zivad.ok()) << zivad.error();
    EXPECT_FLOAT_EQ((*zivad)->criticalDamageBonus, 50.f);

    // The caller names the stats type, and it has to fit the path given with it.
    auto heli = GameResourcesUtils::GetEnemyStats<SO_EnemyHelicopterStats>(
        StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_HELICOPTER, 4);
    ASSERT_TRUE(heli.ok()) << heli.error();
    EXPECT_FLOAT_EQ((*heli)->projectileDamageRadius, 1.5f);
    EXPECT_EQ((*heli)->numberOfProjectilePerShot, 3);
}

class BadStatAssetTest : public GameResourcesUtilsTest, public ::testing::WithParamInterface<BadTableCase> {};

// The Tesla gun is used because it has base members and members of its own, so either group can be
// broken.
TEST_P(BadStatAssetTest, ErrorNamesFileAndField) {
    const std::string path = Path(StaticValue::FORMAT_PATH_BASE_STATS_GUN_TESLA, 1);
    // Written as raw text, since one of the cases is not valid JSON and could not be built as a
    // Json value.
    Write(path, GetParam().text);
    auto stats = GameResourcesUtils::GetGunStats(StaticValue::GUN_ID_TESLA, 1);
    ASSERT_FALSE(stats.ok());
    EXPECT_NE(stats.error().find(path), std::string::npos) << stats.error();
    EXPECT_NE(stats.error().find(GetParam().field), std::string::npos) << stats.error();
}

// A complete, valid asset. Cases start from it and spoil one member, so the error can have only
// one cause.
Json TeslaStats() {
    return With(GunStats(), {{"_timeApplyDamage", 0.2}, {"_numberEnemyChain", 3}});
}

// Takes a copy, so the caller's object keeps the member.
Json Without(Json json, const char* member) {
    json.erase(member);
    return json;
}

// Covers a missing shared member, a missing Tesla member, a fraction where a count is needed, text
// where a flag is needed, a top-level array and cut-off text. The last two have no member to
// blame, so their third value is wording from the message. Case names become test names and must
// be unique, with letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStatAssetTest,
    ::testing::Values(BadTableCase{"BaseMemberMissing", Without(TeslaStats(), "_damage").dump(), "_damage"},
                      BadTableCase{"KindMemberMissing", Without(TeslaStats(), "_numberEnemyChain").dump(),
                                   "_numberEnemyChain"},
                      BadTableCase{"FractionForCount", With(TeslaStats(), {{"_ammo", 1.5}}).dump(), "_ammo"},
                      BadTableCase{"TextForFlag", With(TeslaStats(), {{"_hasCartouche", "yes"}}).dump(),
                                   "_hasCartouche"},
                      BadTableCase{"NotAnObject", "[1, 2]", "expected an object"},
                      BadTableCase{"Malformed", "{\"_damage\": ", "malformed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameResourcesUtilsTest, MonkeyPhaseMemberMissingIsNamed) {
    Json stats = MonkeyStats();
    // Only the last phase loses its member, so the error must give the full prefixed name.
    // "_numberMinions" is still present for the first phase.
    stats.erase("_hp35_numberMinions");
    WriteJson(Path(StaticValue::FORMAT_PATH_BASE_STATS_BOSS_MONKEY, 2), stats);
    auto monkey = GameResourcesUtils::GetBossMonkeyStats(2);
    ASSERT_FALSE(monkey.ok());
    EXPECT_NE(monkey.error().find("_hp35_numberMinions"), std::string::npos) << monkey.error();
}

// Compares pointers as well as values, since callers share one object per asset.
TEST_F(GameResourcesUtilsTest, CacheHandsOutOneObjectUntilCleared) {
    const std::string path = Path(StaticValue::FORMAT_PATH_BASE_STATS_KNIFE, 1);
    Json knife = {
        {"_damage", 30}, {"_attackTimePerSecond", 1}, {"_criticalRate", 5}, {"_criticalDamageBonus", 50}};
    WriteJson(path, knife);
    auto first = GameResourcesUtils::GetMeleeWeaponStats(StaticValue::MELEE_WEAPON_ID_KNIFE, 1);
    ASSERT_TRUE(first.ok()) << first.error();
    // The file changes behind the cache, and the second read must still give 30.
    knife["_damage"] = 99;
    WriteJson(path, knife);
    auto again = GameResourcesUtils::GetMeleeWeaponStats(StaticValue::MELEE_WEAPON_ID_KNIFE, 1);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(first->get(), again->get());
    EXPECT_FLOAT_EQ((*again)->damage, 30.f);

    GameResourcesUtils::ClearCache();
    // Reads the file again and builds a new object with 99, while `first` keeps the old one alive.
    auto fresh = GameResourcesUtils::GetMeleeWeaponStats(StaticValue::MELEE_WEAPON_ID_KNIFE, 1);
    ASSERT_TRUE(fresh.ok());
    EXPECT_FLOAT_EQ((*fresh)->damage, 99.f);
    // The first holder's object outlives the cache entry.
    EXPECT_FLOAT_EQ((*first)->damage, 30.f);
}

// The first read fails for lack of a file. The second succeeds without ClearCache, which it could
// not if the failure had been stored.
TEST_F(GameResourcesUtilsTest, FailedReadIsNotKept) {
    const std::string path = Path(StaticValue::FORMAT_PATH_BASE_STATS_BOSS_VENOM, 1);
    auto missing = GameResourcesUtils::GetBossVenomStats(1);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find(path), std::string::npos) << missing.error();

    WriteJson(path, With(UnitStats(), {{"_shootTimes", 3},
                                       {"_delayShootTime", 0.5},
                                       {"_laserDamage", 8},
                                       {"_rageLaserDamage", 12},
                                       {"_rageShootTimes", 5},
                                       {"_rageDamage", 4},
                                       {"_rageBulletSpeed", 15}}));
    auto found = GameResourcesUtils::GetBossVenomStats(1);
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_EQ((*found)->rageShootTimes, 5);
}

// An id with no asset path is refused with its kind and number in the message, before a file name
// could help the reader.
TEST_F(GameResourcesUtilsTest, IdWithoutAssetIsAnError) {
    auto gun = GameResourcesUtils::GetGunStats(42, 1);
    ASSERT_FALSE(gun.ok());
    EXPECT_NE(gun.error().find("gun id 42"), std::string::npos) << gun.error();
    // A gun id passed as a grenade id. Its value is 0, which is why the message is expected to say
    // "grenade id 0".
    auto grenade = GameResourcesUtils::GetGrenadeStats(StaticValue::GUN_ID_UZI, 1);
    ASSERT_FALSE(grenade.ok());
    EXPECT_NE(grenade.error().find("grenade id 0"), std::string::npos) << grenade.error();
}

struct LevelCase {
    const char* name;
    int32_t asked;
    // Empty means no cap is known, which is not the same as 0, a cap that leaves no level at all.
    std::optional<int32_t> cap;
    int32_t expected;  // 0: an error
};

// Found by GoogleTest through the namespace of LevelCase, so it has to stay beside the type.
// Failures then show the case name.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class ResolveLevelTest : public ::testing::TestWithParam<LevelCase> {};

// With a cap the level is forced into 1 to cap: 9 of 5 becomes 5, and 0 or -4 becomes 1. Without
// one a level of 1 or more passes unchanged, so 40 stays 40, and 0 is an error.
TEST_P(ResolveLevelTest, ClampsWithCapReportsWithout) {
    const auto& c = GetParam();
    auto level = GameResourcesUtils::ResolveLevel("asset", c.asked, c.cap);
    if (c.expected == 0) {
        ASSERT_FALSE(level.ok());
        // The message must give the level that was asked for, such as "level -1", not a clamped
        // one.
        EXPECT_NE(level.error().find("level " + std::to_string(c.asked)), std::string::npos) << level.error();
    } else {
        ASSERT_TRUE(level.ok()) << level.error();
        EXPECT_EQ(*level, c.expected);
    }
}

// In the last case the cap is 0, so there is no level to clamp to and an error is the only answer.
INSTANTIATE_TEST_SUITE_P(Cases, ResolveLevelTest,
                         ::testing::Values(LevelCase{"InsideCap", 3, 5, 3}, LevelCase{"AboveCap", 9, 5, 5},
                                           LevelCase{"ZeroWithCap", 0, 5, 1},
                                           LevelCase{"NegativeWithCap", -4, 5, 1},
                                           LevelCase{"NoCapKeepsHigh", 40, std::nullopt, 40},
                                           LevelCase{"NoCapZero", 0, std::nullopt, 0},
                                           LevelCase{"EmptyCapNegative", -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameResourcesUtilsTest, LevelsReachTheRightAsset) {
    WriteJson(Path(StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_RIFLE, 1), With(UnitStats(), {{"_hp", 1}}));
    // Only the lowest and highest levels get a file, with hp 1 and 20. A level clamped to anything
    // between would find nothing.
    WriteJson(Path(StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_RIFLE, StaticValue::MAX_LEVEL_ENEMY),
              With(UnitStats(), {{"_hp", 20}}));
    const char* rifle = StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_RIFLE;
    // Enemy levels are clamped without any table loaded: 0 reads level 1, and 27 reads the highest
    // level.
    auto low = GameResourcesUtils::GetEnemyStats(rifle, 0);
    auto high = GameResourcesUtils::GetEnemyStats(rifle, 27);
    ASSERT_TRUE(low.ok()) << low.error();
    ASSERT_TRUE(high.ok()) << high.error();
    EXPECT_FLOAT_EQ((*low)->hp, 1.f);
    EXPECT_FLOAT_EQ((*high)->hp, 20.f);

    // A gun's cap comes from the loaded gun table; without it a bad level is reported.
    WriteJson(Path(StaticValue::FORMAT_PATH_BASE_STATS_GUN_UZI, 3), With(GunStats(), {{"_damage", 7}}));
    // The gun table is null here, so level 0 is reported instead of being raised to 1.
    auto uncapped = GameResourcesUtils::GetGunStats(StaticValue::GUN_ID_UZI, 0);
    ASSERT_FALSE(uncapped.ok());
    // With 3 levels known, asking for level 8 reads the level 3 file written above, whose damage
    // is 7.
    SetGunCap(StaticValue::GUN_ID_UZI, 3);
    auto capped = GameResourcesUtils::GetGunStats(StaticValue::GUN_ID_UZI, 8);
    ASSERT_TRUE(capped.ok()) << capped.error();
    EXPECT_FLOAT_EQ((*capped)->damage, 7.f);

    // Megatron has no cap to clamp with, so level 0 is an error that names the boss.
    auto boss = GameResourcesUtils::GetBossMegatronStats(0);
    ASSERT_FALSE(boss.ok());
    EXPECT_NE(boss.error().find("Boss Megatron"), std::string::npos) << boss.error();
}

// Damage 4, critical 20 % at +50 %: one hit expects 4 · (0.8 + 0.2 · 1.5) = 4.4.
struct PowerCase {
    const char* name;
    int32_t gunId;
    const char* format;
    // Members the gun's kind needs on top of GunStats. Empty for kinds without any.
    Json extra;
    float power;
    // Expected shots or damage ticks per second.
    float fireRate;
};

void PrintTo(const PowerCase& c, std::ostream* os) {
    *os << c.name;
}

class GunBattlePowerTest : public GameResourcesUtilsTest, public ::testing::WithParamInterface<PowerCase> {};

// Writes one level 1 asset for the gun and checks two results drawn from it, the battle power and
// the fire rate.
TEST_P(GunBattlePowerTest, FollowsTheGunsKind) {
    const auto& c = GetParam();
    WriteJson(Path(c.format, 1), With(GunStats(), c.extra));
    auto power = GameResourcesUtils::GetGunBattlePower(c.gunId, 1);
    ASSERT_TRUE(power.ok()) << power.error();
    EXPECT_NEAR(*power, c.power, 1e-3f);
    // Comes from the cache, since the power call has already read this asset.
    auto stats = GameResourcesUtils::GetGunStats(c.gunId, 1);
    ASSERT_TRUE(stats.ok());
    EXPECT_NEAR(GetGunFireRate(c.gunId, **stats), c.fireRate, 1e-4f);
}

// Per-hit damage is 4.4. Guns with a fire rate multiply by 5, so the default gives 22, Spread
// three times that, 66, and RocketChaser 1.2 times, 26.4. Laser, Flame and Tesla divide by their
// damage period instead: 4.4 / 0.25 = 17.6, 4.4 / 0.5 = 8.8 and 1.3 · 4.4 / 0.2 = 28.6, with rates
// 1 / period = 4, 2 and 5. FireBall gives 4.4 · 0.1 / 0.1 · 5 = 22, and its distance does not
// enter. KamePower gives 0.75 · 22 / 2 = 8.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, GunBattlePowerTest,
    ::testing::Values(PowerCase{"Default", StaticValue::GUN_ID_M4, StaticValue::FORMAT_PATH_BASE_STATS_GUN_M4,
                                Json::object(), 4.4f * 5, 5},
                      PowerCase{"Spread", StaticValue::GUN_ID_SPREAD,
                                StaticValue::FORMAT_PATH_BASE_STATS_GUN_SPREAD, Json::object(), 3 * 4.4f * 5,
                                5},
                      PowerCase{"RocketChaser",
                                StaticValue::GUN_ID_ROCKET_CHASER,
                                StaticValue::FORMAT_PATH_BASE_STATS_GUN_ROCKET_CHASER,
                                {{"_radiusDealDamage", 2}},
                                1.2f * 4.4f * 5,
                                5},
                      PowerCase{"Laser",
                                StaticValue::GUN_ID_LASER,
                                StaticValue::FORMAT_PATH_BASE_STATS_GUN_LASER,
                                {{"_timeApplyDamage", 0.25}},
                                4.4f / 0.25f,
                                4},
                      PowerCase{"Flame",
                                StaticValue::GUN_ID_FLAME,
                                StaticValue::FORMAT_PATH_BASE_STATS_GUN_FLAME,
                                {{"_timeApplyDamage", 0.5}},
                                4.4f / 0.5f,
                                2},
                      PowerCase{"Tesla",
                                StaticValue::GUN_ID_TESLA,
                                StaticValue::FORMAT_PATH_BASE_STATS_GUN_TESLA,
                                {{"_timeApplyDamage", 0.2}, {"_numberEnemyChain", 3}},
                                1.3f * 4.4f / 0.2f,
                                5},
                      PowerCase{"FireBall",
                                StaticValue::GUN_ID_FIRE_BALL,
                                StaticValue::FORMAT_PATH_BASE_STATS_GUN_FIRE_BALL,
                                {{"_timeApplyDamage", 0.1}, {"_distance", 6}},
                                4.4f * (2.f / 20) / 0.1f * 5,
                                5},
                      PowerCase{"KamePower",
                                StaticValue::GUN_ID_KAME_POWER,
                                StaticValue::FORMAT_PATH_BASE_STATS_GUN_KAME_POWER,
                                {{"_chargeTime", 2}},
                                0.75f * 4.4f * 5 / 2,
                                5},
                      // A zero period would be an infinite figure: shown as 0, rate falls back.
                      PowerCase{"LaserWithoutPeriod",
                                StaticValue::GUN_ID_LASER,
                                StaticValue::FORMAT_PATH_BASE_STATS_GUN_LASER,
                                {{"_timeApplyDamage", 0}},
                                0,
                                5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameResourcesUtilsTest, GrenadeAndMeleeBattlePower) {
    WriteJson(Path(StaticValue::FORMAT_PATH_BASE_STATS_GRENADE_TET, 1), {{"_damage", 50},
                                                                         {"_radius", 2},
                                                                         {"_cooldown", 2},
                                                                         {"_criticalRate", 10},
                                                                         {"_criticalDamageBonus", 100}});
    // A critical rate of 0 makes the bonus of 60 count for nothing, so only damage and attack rate
    // are left.
    WriteJson(
        Path(StaticValue::FORMAT_PATH_BASE_STATS_GUITAR, 1),
        {{"_damage", 80}, {"_attackTimePerSecond", 0.5}, {"_criticalRate", 0}, {"_criticalDamageBonus", 60}});
    auto grenade = GameResourcesUtils::GetGrenadeBattlePower(StaticValue::GRENADE_ID_TET_HOLIDAY, 1);
    ASSERT_TRUE(grenade.ok()) << grenade.error();
    // Critical 10 % at +100 % gives 50 · 1.1 = 55 for a throw, and a cooldown of 2 halves it to
    // 27.5. The radius plays no part.
    EXPECT_NEAR(*grenade, 50 * (0.9f + 0.1f * 2) / 2, 1e-3f);
    auto melee = GameResourcesUtils::GetMeleeWeaponBattlePower(StaticValue::MELEE_WEAPON_ID_GUITAR, 1);
    ASSERT_TRUE(melee.ok()) << melee.error();
    // 80 damage at 0.5 attacks per second.
    EXPECT_NEAR(*melee, 40.f, 1e-4f);
    // No file was written for the pan, so the failed read must come through the power call with
    // its path, not turn into a power of 0.
    auto absent = GameResourcesUtils::GetMeleeWeaponBattlePower(StaticValue::MELEE_WEAPON_ID_PAN, 1);
    ASSERT_FALSE(absent.ok());
    EXPECT_NE(absent.error().find("Pan/pan_lv1"), std::string::npos) << absent.error();
}

}  // namespace
}  // namespace zivad
