/*
 * Checks loading of the gun, grenade and melee weapon tables, and the functions that turn a weapon
 * stat into a grade. The loading tests write JSON to a table's PATH, call Load, and look at the
 * order, the lookups by id or the field named in the error. Gun builds one valid entry as text and
 * lets a test override members, so a bad case differs from a good one in a single point. The grade
 * test calls static functions directly and needs neither a file nor a fixture.
 */
#include "game/data/StaticGunData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/data/DataTestSupport.h"

namespace zivad {
namespace {

using test::BadTableCase;

// One gun as written in content; "over" replaces members.
std::string Gun(int id, int index, bool special, const std::string& over = "") {
    Json gun = {{"id", id},
                {"index", index},
                {"isSpecialGun", special},
                {"gunName", "gun" + std::to_string(id)},
                {"statsPath", "Scriptable Object/Gun/x/gun_x_lv{0}"},
                {"coinUnlock", 100},
                {"gemUnlock", 0},
                {"medalUnlock", 0},
                {"ammoPrice", 3},
                {"upgradeInfo", {0, 50, 75}},
                {"otherWayObtain", {1, 4}}};
    // Overrides arrive as JSON text, so a case can give a member the wrong type, such as null or a
    // string. Merging can replace or add members but not remove one, which is why the missing
    // member test erases it separately.
    if (!over.empty()) gun.update(Json::parse(over));
    return gun.dump();
}

class StaticGunDataTest : public test::DataTableTest {};

TEST_F(StaticGunDataTest, NormalGunsComeFirstEachGroupByIndex) {
    // The file order is 100, 103, 2, 1. Normal guns 1 and 2 have indexes 0 and 5, and special guns
    // 103 and 100 have indexes 0 and 1, so the result is 1, 2, 103, 100. The last pair shows that
    // the index decides and not the id.
    Write(_StaticGunData::PATH, "{\"100\": " + Gun(100, 1, true) + ", \"103\": " + Gun(103, 0, true) +
                                    ", \"2\": " + Gun(2, 5, false) + ", \"1\": " + Gun(1, 0, false) + "}");
    auto guns = _StaticGunData::Load();
    ASSERT_TRUE(guns.ok()) << guns.error();
    std::vector<int32_t> order;
    for (const auto& [id, gun] : guns->guns) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 103, 100}));

    // Lookup goes by id, not by position: gun 2 is found although it is the third entry in the
    // file and the second after sorting.
    const auto* gun = guns->GetData(2);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->gunName, "gun2");
    EXPECT_EQ(gun->upgradeInfo, (std::vector<int32_t>{0, 50, 75}));
    // The numbers 1 and 4 are turned into enumerators while loading, in the order written.
    EXPECT_EQ(gun->otherWayObtain, (std::vector<WayToObtain>{WayToObtain::Gem, WayToObtain::DailyQuest}));
    EXPECT_EQ(guns->GetData(7), nullptr);
}

// TEST_P needs a fixture with WithParamInterface, so the bad-field cases have a class apart from
// the plain tests.
class StaticGunBadFieldTest : public test::DataTableTest,
                              public ::testing::WithParamInterface<BadTableCase> {};

TEST_P(StaticGunBadFieldTest, NamesFileAndField) {
    Write(_StaticGunData::PATH, GetParam().text);
    auto guns = _StaticGunData::Load();
    ASSERT_FALSE(guns.ok());
    EXPECT_NE(guns.error().find("static_gun_data"), std::string::npos) << guns.error();
    // The colons on both sides make the whole path match, so a longer path that merely contains
    // this field would not pass.
    EXPECT_NE(guns.error().find(": " + GetParam().field + ": "), std::string::npos) << guns.error();
}

// Paths start with the key in the file, not with the gun's id. In KeyDiffersFromId a valid gun
// with id 1 is filed under "4", and the error names "4.id". A bad list element is named with its
// index, as in otherWayObtain[0]. The names become part of the test names, so they must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaticGunBadFieldTest,
    ::testing::Values(
        BadTableCase{"NullName", "{\"1\": " + Gun(1, 0, false, R"({"gunName": null})") + "}", "1.gunName"},
        BadTableCase{"FlagAsNumber", "{\"1\": " + Gun(1, 0, false, R"({"isSpecialGun": 1})") + "}",
                     "1.isSpecialGun"},
        BadTableCase{"PriceAsText", "{\"1\": " + Gun(1, 0, false, R"({"coinUnlock": "100"})") + "}",
                     "1.coinUnlock"},
        BadTableCase{"UnknownWay", "{\"1\": " + Gun(1, 0, false, R"({"otherWayObtain": [9]})") + "}",
                     "1.otherWayObtain[0]"},
        BadTableCase{"UpgradeNotList", "{\"1\": " + Gun(1, 0, false, R"({"upgradeInfo": 5})") + "}",
                     "1.upgradeInfo"},
        BadTableCase{"KeyDiffersFromId", "{\"4\": " + Gun(1, 0, false) + "}", "4.id"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaticGunDataTest, MissingMemberIsNamed) {
    Json gun = Json::parse(Gun(1, 0, false));
    gun.erase("ammoPrice");
    Write(_StaticGunData::PATH, "{\"1\": " + gun.dump() + "}");
    auto guns = _StaticGunData::Load();
    ASSERT_FALSE(guns.ok());
    // The word "missing" is checked too, so an absent member must be reported as absent and not as
    // a wrong type.
    EXPECT_NE(guns.error().find("static_gun_data: 1.ammoPrice: missing"), std::string::npos)
        << guns.error();
}

TEST_F(StaticGunDataTest, GrenadeAndMeleeTablesKeepOrderAndCheckFields) {
    Write(_StaticGrenadeData::PATH,
          R"({"201": {"id": 201, "grenadeName": "Tet", "statsPath": "g{0}", "coinUnlock": 0, "gemUnlock": 30,
                     "medalUnlock": 0, "pricePerUnit": 20, "upgradeInfo": [0, 10], "otherWayObtain": []},
              "200": {"id": 200, "grenadeName": "F1", "statsPath": "f{0}", "coinUnlock": 0, "gemUnlock": 0,
                     "medalUnlock": 0, "pricePerUnit": 10, "upgradeInfo": [0], "otherWayObtain": [5]}})");
    auto grenades = _StaticGrenadeData::Load();
    ASSERT_TRUE(grenades.ok()) << grenades.error();
    ASSERT_EQ(grenades->grenades.size(), 2u);
    // Grenade 201 is written before 200 and stays first: this table keeps the file's order,
    // whereas guns are sorted.
    EXPECT_EQ(grenades->grenades.entries().front().first, 201);
    ASSERT_NE(grenades->GetData(200), nullptr);
    EXPECT_EQ(grenades->GetData(200)->pricePerUnit, 10);
    EXPECT_EQ(grenades->GetData(202), nullptr);

    Write(_StaticMeleeWeaponData::PATH,
          R"({"1": {"id": 1, "weaponName": "Knife", "statsPath": "k{0}", "coinUnlock": 0, "gemUnlock": 0,
                   "medalUnlock": 0, "upgradeInfo": [0, 5], "otherWayObtain": []}})");
    auto melee = _StaticMeleeWeaponData::Load();
    ASSERT_TRUE(melee.ok()) << melee.error();
    ASSERT_NE(melee->GetData(1), nullptr);
    EXPECT_EQ(melee->GetData(1)->weaponName, "Knife");
    EXPECT_EQ(melee->GetData(2), nullptr);

    // Writes over the same file, so the next Load must read the new text. The fraction 5.5 is
    // refused in a list of whole numbers, not cut to 5, and the error points at element 1.
    Write(_StaticMeleeWeaponData::PATH,
          R"({"1": {"id": 1, "weaponName": "Knife", "statsPath": "k{0}", "coinUnlock": 0, "gemUnlock": 0,
                   "medalUnlock": 0, "upgradeInfo": [0, 5.5], "otherWayObtain": []}})");
    auto bad = _StaticMeleeWeaponData::Load();
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("static_melee_weapon_data: 1.upgradeInfo[1]:"), std::string::npos)
        << bad.error();
}

}  // namespace
}  // namespace zivad

namespace zivad {
namespace {

TEST(WeaponStatsGradeTest, ThresholdsTakeTheHigherGrade) {
    using G = WeaponStatsGrade;
    using Grade = G (*)(float);
    // Each row carries a plain function pointer, so one loop can cover the static functions of all
    // three weapon classes.
    struct Case {
        const char* name;
        Grade grade;
        float value;
        G expected;
    };
    // NaN fails every ordered comparison. A chain that began with "below the lowest threshold
    // gives C" would let it slip through to a high grade, so both rising and falling scales are
    // tried with it.
    const float nan = std::nanf("");
    // Rows on a boundary fix which side it belongs to: gun damage 3.5 is already B while 3.4 is C,
    // but crit damage 100 is still S and only 100.5 reaches SS. Cooldown runs the other way, since
    // shorter is better: 0.5 gives SS, 3 gives A and 4.1 gives C. Changing a threshold or swapping
    // an inclusive comparison for a strict one can break these rows.
    for (const Case& c : {
             Case{"gun damage 40", &_StaticGunData::GetGradeDamage, 40.f, G::Grade_SS},
             Case{"gun damage 3.4", &_StaticGunData::GetGradeDamage, 3.4f, G::Grade_C},
             Case{"gun damage 3.5", &_StaticGunData::GetGradeDamage, 3.5f, G::Grade_B},
             Case{"gun fire rate 2.2", &_StaticGunData::GetGradeFireRate, 2.2f, G::Grade_A},
             Case{"gun crit rate 15", &_StaticGunData::GetGradeCritRate, 15.f, G::Grade_S},
             Case{"crit damage 100", &_StaticGunData::GetGradeCritDamage, 100.f, G::Grade_S},
             Case{"crit damage 100.5", &_StaticGunData::GetGradeCritDamage, 100.5f, G::Grade_SS},
             Case{"crit damage 49", &_StaticMeleeWeaponData::GetGradeCritDamage, 49.f, G::Grade_C},
             Case{"grenade damage 50", &_StaticGrenadeData::GetGradeDamage, 50.f, G::Grade_S},
             Case{"grenade radius 1", &_StaticGrenadeData::GetGradeRadius, 1.f, G::Grade_B},
             Case{"grenade cooldown 0.5", &_StaticGrenadeData::GetGradeCooldown, 0.5f, G::Grade_SS},
             Case{"grenade cooldown 3", &_StaticGrenadeData::GetGradeCooldown, 3.f, G::Grade_A},
             Case{"grenade cooldown 4.1", &_StaticGrenadeData::GetGradeCooldown, 4.1f, G::Grade_C},
             Case{"grenade cooldown NaN", &_StaticGrenadeData::GetGradeCooldown, nan, G::Grade_C},
             Case{"melee damage 70", &_StaticMeleeWeaponData::GetGradeDamage, 70.f, G::Grade_S},
             Case{"melee speed 0.25", &_StaticMeleeWeaponData::GetGradeAttackSpeed, 0.25f, G::Grade_B},
             Case{"melee crit rate 35", &_StaticMeleeWeaponData::GetGradeCritRate, 35.f, G::Grade_S},
             Case{"gun damage NaN", &_StaticGunData::GetGradeDamage, nan, G::Grade_C},
         })
        EXPECT_EQ(c.grade(c.value), c.expected) << c.name;
}

}  // namespace
}  // namespace zivad
