// The records stages are built from: enemy layouts with their drops, and
// survival waves read as stat assets. A bad file must be refused with the
// member named, never read half-way.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/DataTestSupport.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/ItemDropData.h"
#include "game/data/MapData.h"
#include "game/data/stats/SO_SurvivalWave.h"

namespace zivad {
namespace {

using test::BadTableCase;

// The wave tests load through GameResourcesUtils and share one path, so its cache is emptied after
// each test. Otherwise a wave cached under that path could answer for the different text the next
// test writes. The cache goes first, then the base fixture tears down its own state.
class StageRecordsTest : public test::DataTableTest {
protected:
    void TearDown() override {
        GameResourcesUtils::ClearCache();
        DataTableTest::TearDown();
    }
};

// One valid enemy entry.
std::string Enemy(int index, int id) {
    // Only index and id vary; the other members are fixed at accepted values, so a refused layout
    // can be traced to what the caller changed. Enemy(0, 3) gives index 0, id 3, level 3 and an
    // empty drop list.
    return R"({"index": )" + std::to_string(index) + R"(, "id": )" + std::to_string(id) +
           R"(, "level": 3, "position": {"x": 1.5, "y": -2}, "zoneId": 1, "packId": 0,
              "isMainUnit": true, "isCanMove": false, "isCanJump": true, "isRunPassArea": false,
              "bounty": 0, "items": []})";
}

// Takes the entries already joined by commas, as in Enemy(0, 0) + "," + Enemy(1, 1). An empty
// string would give an empty list.
std::string Layout(const std::string& enemies) {
    return R"({"enemyData": [)" + enemies + "]}";
}

// A layout of one valid enemy with `member` set to the JSON `value`, or
// removed when there is none.
std::string LayoutWith(const std::string& member, std::optional<std::string> value) {
    // The entry is edited as parsed JSON, not as text, so the swapped member keeps valid syntax
    // around it. `value` must itself be JSON: "-1" sets a number, and a string value would need
    // its own quotes inside the text.
    Json enemy = Json::parse(Enemy(0, 0));
    if (value)
        enemy[member] = Json::parse(*value);
    else
        enemy.erase(member);
    return Layout(enemy.dump());
}

TEST_F(StageRecordsTest, LayoutReadsBackWhole) {
    const std::string path = MapDataPath("2.3");
    // Pins the literal path, because the other layout tests write and load by spelled-out paths
    // instead of calling MapDataPath.
    EXPECT_EQ(path, "JSON/Map Enemy Data/2.3");
    // The second enemy inverts all four flags of the first, so a flag that is ignored or stuck at
    // one value fails on one of the two. One enemy has two drops and the other an empty list,
    // which covers both shapes of "items".
    Write(path, R"({
      "enemyData": [
        {"index": 0, "id": 0, "level": 4, "position": {"x": 12.5, "y": -3}, "zoneId": 1, "packId": 0,
         "isMainUnit": true, "isCanMove": false, "isCanJump": true, "isRunPassArea": false, "bounty": 7,
         "items": [{"type": 2, "value": 15, "dropRate": 40}, {"type": 6, "value": 0, "dropRate": 5.5}]},
        {"index": 1, "id": 102, "level": 9, "position": {"x": 40, "y": 0.25}, "zoneId": 2, "packId": 3,
         "isMainUnit": false, "isCanMove": true, "isCanJump": false, "isRunPassArea": true, "bounty": 0,
         "items": []}
      ],
      "bomberData": [{"position": {"x": 5, "y": 8}, "isFromLeft": true, "levelInNormal": 6}],
      "helicopterData": [{"position": {"x": 90, "y": 4}, "levelInNormal": 11, "isFinalBoss": true}],
      "bossData": {"position": {"x": 120, "y": 1}, "bossId": 1002}
    })");
    auto map = LoadMapData(path);
    ASSERT_TRUE(map.ok()) << map.error();

    // These initializers go by member order, not by name: index, id, level, position, zoneId,
    // packId, the four flags, bounty, items. Reordering the struct's members would silently shift
    // values of the same type here.
    MapData expected;
    expected.enemyData = {
        {0,
         0,
         4,
         {12.5f, -3.f},
         1,
         0,
         true,
         false,
         true,
         false,
         7,
         {{ItemDropType::Coin, 15.f, 40.f}, {ItemDropType::GunLaser, 0.f, 5.5f}}},
        {1, 102, 9, {40.f, 0.25f}, 2, 3, false, true, false, true, 0, {}},
    };
    expected.bomberData = {{{5.f, 8.f}, true, 6}};
    expected.helicopterData = {{{90.f, 4.f}, 11, true}};
    expected.bossData = {{120.f, 1.f}, 1002};
    // Compares whole records with exact float equality. That works because fractions such as 12.5,
    // 0.25 and 5.5 have exact binary forms; a value like 0.1 would depend on how the loader
    // narrows it to float.
    EXPECT_EQ(*map, expected);
}

TEST_F(StageRecordsTest, AbsentListsStayEmpty) {
    // A stage without air support or a boss point simply leaves them out.
    Write("JSON/Map Enemy Data/1.1", Layout(Enemy(0, 3)));
    auto map = LoadMapData("JSON/Map Enemy Data/1.1");
    ASSERT_TRUE(map.ok()) << map.error();
    EXPECT_EQ(map->enemyData.size(), 1u);
    EXPECT_TRUE(map->bomberData.empty());
    EXPECT_TRUE(map->helicopterData.empty());
    // An absent boss point reads as a default-constructed record, not as an error or a separate
    // "none" state.
    EXPECT_EQ(map->bossData, BossPointData{});

    // Even the enemy list may be left out at the top level. Inside an entry the rule is stricter:
    // the ItemsMissing and ZoneMissing cases below expect a refusal.
    Write("JSON/Map Enemy Data/1.2", "{}");
    auto empty = LoadMapData("JSON/Map Enemy Data/1.2");
    ASSERT_TRUE(empty.ok()) << empty.error();
    EXPECT_EQ(*empty, MapData{});
}

TEST_F(StageRecordsTest, MissingLayoutIsAnError) {
    // No test writes this path. The message has to contain the stage number, so that a failed load
    // can be traced to its file.
    auto map = LoadMapData("JSON/Map Enemy Data/9.9");
    ASSERT_FALSE(map.ok());
    EXPECT_NE(map.error().find("9.9"), std::string::npos) << map.error();
}

// Adds a parameter to the fixture, so each bad text runs as its own test with its own set-up and
// tear-down. A BadTableCase holds the test's name, the file text and the member the error must
// name.
class BrokenLayoutTest : public StageRecordsTest, public ::testing::WithParamInterface<BadTableCase> {};

TEST_P(BrokenLayoutTest, IsRefusedNamingTheMember) {
    const std::string path = "JSON/Map Enemy Data/1.5";
    Write(path, GetParam().text);
    auto map = LoadMapData(path);
    ASSERT_FALSE(map.ok()) << GetParam().text;
    // The error must contain path, member and a closing ": " in that order. The closing colon
    // makes the match exact: an error about "enemyData[0].items[0].type" does not satisfy a case
    // that expects "enemyData[0].items". A fault in the file as a whole is named "-".
    EXPECT_NE(map.error().find(path + ": " + GetParam().field + ": "), std::string::npos) << map.error();
}

const std::string ITEM_COIN = R"({"type": 2, "value": 10, "dropRate": 20})";

// Indexes must count up from 0 in file order, so after 0 the second entry must be 1; both a
// repeated 0 and a jump to 2 are blamed on enemyData[1]. RateAbove100 puts a good drop first, to
// prove that the error carries the position of the bad one. 1e39 fits a double but exceeds the
// largest float, about 3.4e38. The lambda turns each case name into the test's suffix, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLayoutTest,
    ::testing::Values(
        BadTableCase{"NotAnObject", "[]", "-"},
        BadTableCase{"IndexRepeated", Layout(Enemy(0, 0) + "," + Enemy(0, 1)), "enemyData[1].index"},
        BadTableCase{"IndexSkipsOne", Layout(Enemy(0, 0) + "," + Enemy(2, 1)), "enemyData[1].index"},
        // 6 sits in the gap of the soldier ids; bosses come from their own trigger.
        BadTableCase{"EnemyIdInGap", Layout(Enemy(0, 6)), "enemyData[0].id"},
        BadTableCase{"EnemyIdIsBoss", Layout(Enemy(0, 1000)), "enemyData[0].id"},
        BadTableCase{"RateAbove100", LayoutWith("items", R"([{"type": 2, "value": 10, "dropRate": 20},
                                             {"type": 0, "value": 0, "dropRate": 100.5}])"),
                     "enemyData[0].items[1].dropRate"},
        BadTableCase{"RateNegative", LayoutWith("items", R"([{"type": 0, "value": 0, "dropRate": -1}])"),
                     "enemyData[0].items[0].dropRate"},
        BadTableCase{"CoinAmountNegative",
                     LayoutWith("items", R"([{"type": 2, "value": -5, "dropRate": 10}])"),
                     "enemyData[0].items[0].value"},
        BadTableCase{"DropTypeUnknown", LayoutWith("items", R"([{"type": 12, "value": 0, "dropRate": 1}])"),
                     "enemyData[0].items[0].type"},
        BadTableCase{"DropTypeAsName",
                     LayoutWith("items", R"([{"type": "Coin", "value": 1, "dropRate": 1}])"),
                     "enemyData[0].items[0].type"},
        BadTableCase{"DropRateMissing", LayoutWith("items", R"([{"type": 2, "value": 1}])"),
                     "enemyData[0].items[0].dropRate"},
        BadTableCase{"ItemsMissing", LayoutWith("items", std::nullopt), "enemyData[0].items"},
        BadTableCase{"ZoneMissing", LayoutWith("zoneId", std::nullopt), "enemyData[0].zoneId"},
        BadTableCase{"ZoneNegative", LayoutWith("zoneId", "-1"), "enemyData[0].zoneId"},
        BadTableCase{"PackNegative", LayoutWith("packId", "-2"), "enemyData[0].packId"},
        BadTableCase{"BountyNegative", LayoutWith("bounty", "-3"), "enemyData[0].bounty"},
        BadTableCase{"PositionBeyondFloat", LayoutWith("position", R"({"x": 0, "y": 1e39})"),
                     "enemyData[0].position.y"},
        BadTableCase{"PositionAsArray", LayoutWith("position", "[0, 0]"), "enemyData[0].position"},
        BadTableCase{"FlagAsNumber", LayoutWith("isMainUnit", "1"), "enemyData[0].isMainUnit"},
        BadTableCase{"BomberSideMissing",
                     R"({"bomberData": [{"position": {"x": 0, "y": 0}, "levelInNormal": 1}]})",
                     "bomberData[0].isFromLeft"},
        BadTableCase{"HelicopterNotAList", R"({"helicopterData": {"position": {"x": 0, "y": 0}}})",
                     "helicopterData"},
        BadTableCase{"BossIdUnknown", R"({"bossData": {"position": {"x": 0, "y": 0}, "bossId": 1006}})",
                     "bossData.bossId"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Survival waves ----

const std::string WAVE_PATH = "Scriptable Object/Survival/wave_7";

TEST_F(StageRecordsTest, WaveReadsBackAsStatAsset) {
    // Sits on several accepted edges: equal minimum and maximum levels, a release at time 0, a
    // release with no units, and a drop rate of exactly 100. The broken cases below step just past
    // some of these.
    Write(WAVE_PATH, R"({
      "_waveId": 7, "_isBossWave": true, "_bossType": 1004, "_minLevelUnit": 3, "_maxLevelUnit": 3,
      "_time": [
        {"time": 0, "units": [{"type": 0, "quantity": 4}, {"type": 101, "quantity": 1}]},
        {"time": 12.5, "units": [{"type": 1004, "quantity": 1}]},
        {"time": 20, "units": []}
      ],
      "_timeDropItem": [{"time": 8, "item": {"type": 11, "value": 0, "dropRate": 100}}]
    })");
    auto wave = GameResourcesUtils::LoadStats<SO_SurvivalWave>(WAVE_PATH);
    ASSERT_TRUE(wave.ok()) << wave.error();
    // The first star unwraps the Result and the second the pointer it holds, so this is valid only
    // after the ASSERT above.
    const SO_SurvivalWave& w = **wave;
    EXPECT_EQ(w.waveId, 7);
    EXPECT_TRUE(w.isBossWave);
    // 1004 appears twice in the file and is read through two enums: as the wave's BossType here,
    // and as a SurvivalEnemy in the second release below.
    EXPECT_EQ(w.bossType, BossType::Professor);
    EXPECT_EQ(w.minLevelUnit, 3);
    EXPECT_EQ(w.maxLevelUnit, 3);
    EXPECT_EQ(w.time, (std::vector<TimeData>{
                          {0.f, {{SurvivalEnemy::Rifle, 4}, {SurvivalEnemy::Bomber, 1}}},
                          {12.5f, {{SurvivalEnemy::BossProfessor, 1}}},
                          {20.f, {}},
                      }));
    EXPECT_EQ(w.timeDropItem, (std::vector<TimeDropItemData>{{8.f, {ItemDropType::GunFlame, 0.f, 100.f}}}));
}

// A whole wave with one member swapped for a broken one.
std::string Wave(const std::string& boss, const std::string& levels, const std::string& time,
                 const std::string& drops) {
    // `boss` and `levels` are bare member lists without braces, while `time` and `drops` are
    // complete JSON values placed after their keys. `boss` also carries the wave id.
    return "{" + boss + ", " + levels + R"(, "_time": )" + time + R"(, "_timeDropItem": )" + drops + "}";
}
// Accepted pieces for Wave(). Each broken case replaces or drops one of them, so the member named
// in the error comes from that change. Boss type 0 goes with a wave that is not a boss wave.
const std::string BOSS_OK = R"("_waveId": 2, "_isBossWave": false, "_bossType": 0)";
const std::string LEVELS_OK = R"("_minLevelUnit": 1, "_maxLevelUnit": 4)";
const std::string TIME_OK = R"([{"time": 0, "units": [{"type": 3, "quantity": 2}]}])";
const std::string DROPS_OK = R"([{"time": 5, "item": {"type": 0, "value": 0, "dropRate": 50}}])";

// The same scheme as BrokenLayoutTest, applied to the stat asset loader.
class BrokenWaveTest : public StageRecordsTest, public ::testing::WithParamInterface<BadTableCase> {};

TEST_P(BrokenWaveTest, IsRefusedNamingTheMember) {
    Write(WAVE_PATH, GetParam().text);
    auto wave = GameResourcesUtils::LoadStats<SO_SurvivalWave>(WAVE_PATH);
    ASSERT_FALSE(wave.ok()) << GetParam().text;
    // Members are named as the file spells them, with the leading underscore, and not as the C++
    // fields that WaveReadsBackAsStatAsset checks.
    EXPECT_NE(wave.error().find(WAVE_PATH + ": " + GetParam().field + ": "), std::string::npos)
        << wave.error();
}

// When the levels are upside down (5 to 4) the maximum is blamed, not the minimum. A release
// without "units" is refused, although an empty list is accepted above. DropListMissing builds its
// text by hand because Wave() always writes "_timeDropItem".
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWaveTest,
    ::testing::Values(
        BadTableCase{
            "BossTypeUnknown",
            Wave(R"("_waveId": 2, "_isBossWave": true, "_bossType": 1006)", LEVELS_OK, TIME_OK, DROPS_OK),
            "_bossType"},
        BadTableCase{
            "BossTypeAsName",
            Wave(R"("_waveId": 2, "_isBossWave": true, "_bossType": "Venom")", LEVELS_OK, TIME_OK, DROPS_OK),
            "_bossType"},
        BadTableCase{"BossFlagMissing", Wave(R"("_waveId": 2, "_bossType": 0)", LEVELS_OK, TIME_OK, DROPS_OK),
                     "_isBossWave"},
        BadTableCase{"LevelsUpsideDown",
                     Wave(BOSS_OK, R"("_minLevelUnit": 5, "_maxLevelUnit": 4)", TIME_OK, DROPS_OK),
                     "_maxLevelUnit"},
        BadTableCase{"ReleaseBeforeStart",
                     Wave(BOSS_OK, LEVELS_OK, R"([{"time": -0.5, "units": []}])", DROPS_OK), "_time[0].time"},
        // 1003 is a boss, but not one survival spawns.
        BadTableCase{
            "UnitKindNotSpawned",
            Wave(BOSS_OK, LEVELS_OK, R"([{"time": 0, "units": [{"type": 1003, "quantity": 1}]}])", DROPS_OK),
            "_time[0].units[0].type"},
        BadTableCase{
            "UnitQuantityNegative",
            Wave(BOSS_OK, LEVELS_OK, R"([{"time": 0, "units": [{"type": 0, "quantity": -1}]}])", DROPS_OK),
            "_time[0].units[0].quantity"},
        BadTableCase{"UnitsMissing", Wave(BOSS_OK, LEVELS_OK, R"([{"time": 0}])", DROPS_OK),
                     "_time[0].units"},
        BadTableCase{"DropBeforeStart",
                     Wave(BOSS_OK, LEVELS_OK, TIME_OK,
                          R"([{"time": -1, "item": {"type": 0, "value": 0, "dropRate": 50}}])"),
                     "_timeDropItem[0].time"},
        BadTableCase{"DropRateAbove100",
                     Wave(BOSS_OK, LEVELS_OK, TIME_OK,
                          R"([{"time": 1, "item": {"type": 0, "value": 0, "dropRate": 101}}])"),
                     "_timeDropItem[0].item.dropRate"},
        BadTableCase{"DropListMissing", "{" + BOSS_OK + ", " + LEVELS_OK + R"(, "_time": )" + TIME_OK + "}",
                     "_timeDropItem"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Gun drops ----

TEST(ItemDropGunIdTest, EveryKind) {
    // Health, ammo and coins give no gun, which is nullopt and not an id of 0. The gun kinds map
    // to consecutive ids: GunLaser, 6 in the files, gives 103, and GunFlame, 11, gives 108.
    const std::pair<ItemDropType, std::optional<int>> cases[] = {
        {ItemDropType::Health, std::nullopt}, {ItemDropType::Ammo, std::nullopt},
        {ItemDropType::Coin, std::nullopt},   {ItemDropType::GunSpread, 100},
        {ItemDropType::GunRocketChaser, 101}, {ItemDropType::GunFamas, 102},
        {ItemDropType::GunLaser, 103},        {ItemDropType::GunSplit, 104},
        {ItemDropType::GunFireBall, 105},     {ItemDropType::GunTesla, 106},
        {ItemDropType::GunKamePower, 107},    {ItemDropType::GunFlame, 108},
    };
    // Every named kind is covered above, and the names follow the numbers.
    ASSERT_EQ(std::size(cases), EnumNames<ItemDropType>::table.size());
    // The second check sends each kind through its number and back, so a kind whose number the
    // enum table does not resolve to the same kind fails here.
    for (const auto& [type, gunId] : cases) {
        EXPECT_EQ(ItemDropGunId(type), gunId) << EnumName(type);
        EXPECT_EQ(EnumFromInt<ItemDropType>(static_cast<int>(type)), type);
    }
    // 12 is one past GunFlame. It must give no gun, not the next id in the run, 109.
    EXPECT_EQ(ItemDropGunId(static_cast<ItemDropType>(12)), std::nullopt);
}

}  // namespace
}  // namespace zivad
