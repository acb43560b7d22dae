// The content check on a small but complete content tree: clean, it passes
// and reads every file; broken in one place, it reports exactly one line
// naming the file and the field.
#include "game/data/ContentValidator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/core/GameData.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticTables.h"
#include "support/TempDir.h"

namespace zivad {
namespace {

namespace fs = std::filesystem;

// Runs the content check against a private copy of the fixture tree, so a test can break files
// without touching the original. The fixture class points Resources at the copy; a test then
// edits, overwrites or removes a file, calls ValidateContent and compares the reported lines. Most
// faults are rows of one parameterised test that expects a single line with a given start. The
// last tests turn to the tables in GameData, which outlive a test: the check must leave them
// alone, while LoadStaticTables fills them and has to start from a reset.
const fs::path FIXTURE = fs::path(ZIVAD_TEST_FIXTURES) / "content";

// These are resource paths, without the Resources folder or the .json ending. The same text opens
// the error line, so one constant serves both to find the file and to build the expected message.
const std::string GUNS = "JSON/Static Data/static_gun_data";
const std::string STAGES = "JSON/Static Data/static_campaign_stage_data";
const std::string BOXES = "JSON/Static Data/static_campaign_box_reward_data";
const std::string RECOMMENDED = "JSON/Static Data/static_recommend_gun_data";
const std::string SKILLS = "JSON/Static Data/static_zivad_skill_data";
const std::string RANKS = "JSON/Static Data/static_rank_data";
const std::string STAGE_LEVELS = "JSON/Mix/campaign_stage_level_data";
const std::string NEW_GUNS = "JSON/New Player Data/new_player_gun_data";
const std::string MAX_PROGRESS = "JSON/TMP/max_campaign_progress";

// A copy of the fixture that one case may break.
class ContentTree {
public:
    // Copying a folder onto an existing one copies its contents, so Resources ends up directly
    // under the temporary folder.
    ContentTree() { fs::copy(FIXTURE, dir_.path(), fs::copy_options::recursive); }

    const test::TempDir& dir() const { return dir_; }
    // "JSON/Mix/tips" becomes Resources/JSON/Mix/tips.json inside the copy.
    fs::path File(const std::string& resourcePath) const {
        return dir_.path() / "Resources" / (resourcePath + ".json");
    }
    // Takes raw text so that a case can store something that is not JSON. Folders are created
    // first, as a case may add a file where the fixture has none; the temporary stream closes
    // before the check reads the file.
    void WriteText(const std::string& resourcePath, const std::string& text) const {
        fs::create_directories(File(resourcePath).parent_path());
        std::ofstream(File(resourcePath)) << text;
    }
    // Parses the whole file, lets the callback change it and writes it back. The input is fully
    // parsed before WriteText truncates the same file. Using [] with an unknown key inside the
    // callback adds that key, which several cases rely on.
    void Edit(const std::string& resourcePath, const std::function<void(Json&)>& change) const {
        std::ifstream in(File(resourcePath));
        Json json = Json::parse(in);
        change(json);
        WriteText(resourcePath, json.dump(2));
    }
    // fs::remove returns false when there was no such file, so a mistyped path fails the test
    // instead of leaving the tree whole. ASSERT leaves only this method; the calling test goes on.
    void Remove(const std::string& resourcePath) const { ASSERT_TRUE(fs::remove(File(resourcePath))); }

private:
    test::TempDir dir_{"zivad-content"};
};

class ContentValidatorTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetAssetsRoot(tree_.dir().str()); }
    // The tables, the cache and the assets root belong to the process. Left as they are, the next
    // test would see data read from this test's tree.
    void TearDown() override {
        GameData::Reset();
        GameResourcesUtils::ClearCache();
        Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    }

    // Destroyed after TearDown has run, so the assets root no longer points at the copy when it
    // goes.
    ContentTree tree_;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const auto& line : lines) out << "\n  " << line;
    return out.str();
}

TEST_F(ContentValidatorTest, TheCleanFixturePassesAndEveryFileInItIsRead) {
    // Counted on the fixture itself, whose copy is what gets checked. Equality fails both for a
    // file nobody reads and for one counted twice.
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(FIXTURE / "Resources"))
        if (entry.is_regular_file()) ++files;

    ContentReport report = ValidateContent();

    EXPECT_TRUE(report.ok()) << Joined(report.errors);
    EXPECT_EQ(report.filesChecked, static_cast<int>(files));
}

struct BreakCase {
    // Also becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::function<void(const ContentTree&)> breakIt;
    // The start of the one line expected: "content error: <file>: <field>: ..."
    std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BreakCase; without it a failing case would be printed as raw bytes.
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class ContentValidatorBreakTest : public ContentValidatorTest,
                                  public ::testing::WithParamInterface<BreakCase> {};

TEST_P(ContentValidatorBreakTest, OneFaultGivesOneLineWithItsFileAndField) {
    const BreakCase& c = GetParam();
    c.breakIt(tree_);

    ContentReport report = ValidateContent();

    // Exactly one line, so a fault that sets off further messages fails too. The assertion also
    // guards the access to errors[0] below.
    ASSERT_EQ(report.errors.size(), 1u) << Joined(report.errors);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // wording after the prefix is left open.
    EXPECT_EQ(report.errors[0].rfind("content error: " + c.line, 0), 0u) << report.errors[0];
}

// Each inner pair has a string first, so the list becomes an object: Reward(102, 1) is {"type":
// 102, "value": 1}.
Json Reward(int type, int value) {
    return {{"type", type}, {"value", value}};
}

// Each row plants one fault. In the expected line, array elements appear as [i], object members
// are joined with dots, and "-" stands where the fault concerns the file as a whole. When a change
// would leave other files pointing at something gone, the row changes those files as well, so that
// one line remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentValidatorBreakTest,
    ::testing::Values(
        // Parsing and types, through the game's own readers.
        BreakCase{
            "MalformedJson",
            [](const ContentTree& t) { t.WriteText("JSON/Static Data/static_booster_data", R"({"Hp": )"); },
            "JSON/Static Data/static_booster_data: -: malformed JSON"},
        BreakCase{"MissingTable", [](const ContentTree& t) { t.Remove("JSON/Mix/rank_name"); },
                  "JSON/Mix/rank_name: -: not found"},
        BreakCase{"WrongType",
                  [](const ContentTree& t) { t.Edit(GUNS, [](Json& j) { j["0"]["ammoPrice"] = "free"; }); },
                  GUNS + ": 0.ammoPrice: expected an integer"},
        BreakCase{"MissingMember",
                  [](const ContentTree& t) { t.Edit(STAGES, [](Json& j) { j[0].erase("stamina"); }); },
                  STAGES + ": [0].stamina: missing"},
        BreakCase{"TipThatIsNotText",
                  [](const ContentTree& t) { t.Edit("JSON/Mix/tips", [](Json& j) { j.push_back(3); }); },
                  "JSON/Mix/tips: [2]: expected a string"},
        BreakCase{
            "SurvivalScoreUnderANonDecimalId",
            [](const ContentTree& t) {
                // The value 10 is acceptable; the key is the fault, as it has to be an integer.
                t.Edit("JSON/Tournament Data/tournament_survival_unit_score_data",
                       [](Json& j) { j["rifle"] = 10; });
            },
            "JSON/Tournament Data/tournament_survival_unit_score_data: rifle: key 'rifle' is not an integer"},
        BreakCase{"StrayFileThatDoesNotParse",
                  [](const ContentTree& t) { t.WriteText("JSON/Map Enemy Data/map_1", "[1,"); },
                  "JSON/Map Enemy Data/map_1: -: malformed JSON"},

        // References between files.
        BreakCase{"GunRewardTheGunTableLacks",
                  [](const ContentTree& t) {
                      // Appended behind the one reward already there, hence rewards[1] in the
                      // expected path.
                      t.Edit("JSON/Static Data/static_achievement_data",
                             [](Json& j) { j[0]["milestones"][1]["rewards"].push_back(Reward(102, 1)); });
                  },
                  "JSON/Static Data/static_achievement_data: [0].milestones[1].rewards[1].type: GunScarH "
                  "gives gun 2"},
        BreakCase{"GrenadeRewardTheGrenadeTableLacks",
                  [](const ContentTree& t) {
                      // Replaces the whole list under key "1", so the bad reward is at index 0.
                      t.Edit(BOXES, [](Json& j) { j[1]["rewards"]["1"] = Json::array({Reward(201, 2)}); });
                  },
                  BOXES + ": [1].rewards.1[0].type: GrenadeTet gives grenade 501"},
        BreakCase{
            "RecommendedGunAboveItsCap",
            [](const ContentTree& t) { t.Edit(RECOMMENDED, [](Json& j) { j["Hard"]["2.1"]["level"] = 3; }); },
            RECOMMENDED + ": Hard.2.1.level: level 3 is outside 1..2 of gun 0"},
        BreakCase{"GemValueOfAGunTheTableLacks",
                  [](const ContentTree& t) {
                      t.Edit("JSON/Mix/weapon_exchange_to_gem", [](Json& j) { j["7"] = 30; });
                  },
                  "JSON/Mix/weapon_exchange_to_gem: 7: gun 7 is not in the gun table"},
        BreakCase{"SkillOfASoldierTheTableLacks",
                  [](const ContentTree& t) {
                      t.Edit(SKILLS, [](Json& j) {
                          // Starts from a complete, valid skill so that the soldier is the only
                          // thing wrong. The new id 3 avoids a clash with the copied one, and the
                          // record lands at index 3.
                          Json skill = j[2];
                          skill["id"] = 3;
                          skill["zivadId"] = 3;
                          j.push_back(skill);
                      });
                  },
                  SKILLS + ": [3].zivadId: soldier 3 is not in the soldier table"},
        BreakCase{"RequiredSkillThatDoesNotExist",
                  [](const ContentTree& t) { t.Edit(SKILLS, [](Json& j) { j[1]["requireSkillId"] = 9; }); },
                  SKILLS + ": [1].requireSkillId: skill 9"},
        BreakCase{"StageWithoutAnEnemyLevel",
                  [](const ContentTree& t) { t.Edit(STAGE_LEVELS, [](Json& j) { j.erase("1.3"); }); },
                  STAGE_LEVELS + ": 1.3: missing"},
        BreakCase{"NoBoxesForAMap",
                  [](const ContentTree& t) {
                      t.Edit(BOXES, [](Json& j) { j.erase(2); });
                      // The developer record for the same map goes too, leaving the absent boxes
                      // as the only fault.
                      t.Edit("JSON/TMP/max_campaign_reward_progress",
                             [](Json& j) { j.erase("Map_3_Jungle"); });
                  },
                  BOXES + ": -: no boxes for map Map_3_Jungle"},
        BreakCase{"RankWithoutAName",
                  [](const ContentTree& t) { t.Edit("JSON/Mix/rank_name", [](Json& j) { j.erase("3"); }); },
                  "JSON/Mix/rank_name: 3: missing"},

        // Stat assets, read as the game reads them.
        BreakCase{"MissingGunLevel",
                  [](const ContentTree& t) { t.Remove("Scriptable Object/Gun/Uzi/gun_uzi_lv2"); },
                  "Scriptable Object/Gun/Uzi/gun_uzi_lv2: -: not found"},
        BreakCase{"MissingBossLevel",
                  [](const ContentTree& t) {
                      t.Remove("Scriptable Object/Boss/Boss Monkey Minion/boss_monkey_minion_lv20");
                  },
                  "Scriptable Object/Boss/Boss Monkey Minion/boss_monkey_minion_lv20: -: not found"},
        BreakCase{"EnemyAssetNotOfItsKind",
                  [](const ContentTree& t) {
                      // The asset still parses; it only lacks a member that this kind of enemy
                      // requires.
                      t.Edit("Scriptable Object/Enemy/Enemy Helicopter/enemy_helicopter_lv7",
                             [](Json& j) { j.erase("_projectileSpeed"); });
                  },
                  "Scriptable Object/Enemy/Enemy Helicopter/enemy_helicopter_lv7: _projectileSpeed: missing"},
        BreakCase{"StatsPathNamingOtherFiles",
                  [](const ContentTree& t) {
                      // {0} is filled with the level, so the first path tried ends in gun_m4_lv1.
                      // Gun 1 has two levels, yet a single line is expected, for level 1.
                      t.Edit(GUNS,
                             [](Json& j) { j["1"]["statsPath"] = "Scriptable Object/Gun/M4/gun_m4_lv{0}"; });
                  },
                  GUNS + ": 1.statsPath: level 1: no asset"},
        BreakCase{"GunWithoutStatAssets",
                  [](const ContentTree& t) {
                      t.Edit(GUNS, [](Json& j) {
                          Json gun = j["0"];
                          // The id must agree with the new key "42". The copied statsPath still
                          // leads to existing files, so what remains wrong is that no stat asset
                          // carries id 42.
                          gun["id"] = 42;
                          j["42"] = gun;
                      });
                  },
                  GUNS + ": 42: no stat asset for gun id 42"},

        // Ranks and stages.
        BreakCase{"RanksOutOfOrder",
                  [](const ContentTree& t) { t.Edit(RANKS, [](Json& j) { j[2]["exp"] = 50; }); },
                  RANKS + ": [2].exp: exp 50 is not above"},
        BreakCase{"RanksNotFromZero",
                  [](const ContentTree& t) { t.Edit(RANKS, [](Json& j) { j[0]["exp"] = 5; }); },
                  RANKS + ": [0].exp: the first rank starts at exp 0"},
        BreakCase{"TournamentRanksNotFromZero",
                  [](const ContentTree& t) {
                      t.Edit("JSON/Tournament Data/tournament_rank_data",
                             [](Json& j) { j[0]["score"] = 10; });
                  },
                  "JSON/Tournament Data/tournament_rank_data: [0].score: the first rank starts at score 0"},
        BreakCase{"DuplicateStage",
                  [](const ContentTree& t) { t.Edit(STAGES, [](Json& j) { j.push_back(j[1]); }); },
                  STAGES + ": [5].stageNameId: duplicate stage \"1.2\", first at [1]"},
        BreakCase{"StageGap",
                  [](const ContentTree& t) {
                      // Index 1 is stage "1.2"; removing it leaves 1.1 and 1.3 on map 1. The enemy
                      // levels, recommended guns and developer progress also name this stage, so
                      // it is taken out of them below.
                      t.Edit(STAGES, [](Json& j) { j.erase(1); });
                      t.Edit(STAGE_LEVELS, [](Json& j) { j.erase("1.2"); });
                      // This file is grouped by difficulty first, so the stage has to be erased
                      // from each group.
                      t.Edit(RECOMMENDED, [](Json& j) {
                          for (auto& [difficulty, stages] : j.items()) stages.erase("1.2");
                      });
                      t.Edit(MAX_PROGRESS, [](Json& j) { j.erase("1.2"); });
                  },
                  STAGES + ": -: map 1 has no stage 1.2"},
        BreakCase{"StageIdOfAnotherMap",
                  [](const ContentTree& t) { t.Edit(STAGES, [](Json& j) { j[2]["map"] = 2; }); },
                  STAGES + ": [2].stageNameId: \"1.3\" is on map 1 but its map is 2"},

        // Starting and developer records.
        BreakCase{"StartingRecordWithABadField",
                  [](const ContentTree& t) { t.Edit(NEW_GUNS, [](Json& j) { j["0"]["level"] = "1"; }); },
                  NEW_GUNS + ": 0.level: expected an integer"},
        BreakCase{
            "StartingRecordThatIsNotJson",
            [](const ContentTree& t) { t.WriteText("JSON/New Player Data/new_player_profile", "level: 1"); },
            "JSON/New Player Data/new_player_profile: -: malformed JSON"},
        BreakCase{"StartingGunTheTableLacks",
                  [](const ContentTree& t) {
                      t.Edit(NEW_GUNS, [](Json& j) {
                          // A record with valid fields of its own; only the gun number is unknown,
                          // so the path stops at the key.
                          j["2"] = {{"id", 2}, {"level", 1}, {"ammo", 0}, {"isNew", false}};
                      });
                  },
                  NEW_GUNS + ": 2: gun 2 is not in the gun table"},
        BreakCase{
            "StartingSoldierMissing",
            [](const ContentTree& t) { t.WriteText("JSON/New Player Data/new_player_zivad_data", "{}"); },
            "JSON/New Player Data/new_player_zivad_data: 0: missing"},
        BreakCase{"StartingSkillOfNoSkill",
                  [](const ContentTree& t) {
                      // The outer key is the soldier and the inner one the skill, which gives the
                      // path 0.7.
                      t.Edit("JSON/New Player Data/new_player_zivad_skill_data",
                             [](Json& j) { j["0"]["7"] = 0; });
                  },
                  "JSON/New Player Data/new_player_zivad_skill_data: 0.7: skill 7 is not in the skill table"},
        BreakCase{"DeveloperRecordAboveTheCap",
                  [](const ContentTree& t) {
                      t.Edit("JSON/TMP/max_gun_data", [](Json& j) { j["1"]["level"] = 3; });
                  },
                  "JSON/TMP/max_gun_data: 1.level: level 3 is outside 1..2 of gun 1"},
        BreakCase{"DeveloperRecordOfAStageTheTableLacks",
                  [](const ContentTree& t) {
                      // The value has a valid form, three flags, so that only the unknown stage is
                      // reported.
                      t.Edit(MAX_PROGRESS, [](Json& j) { j["4.1"] = Json::array({true, true, true}); });
                  },
                  MAX_PROGRESS + ": 4.1: stage \"4.1\" is not in the stage table"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentValidatorTest, EveryFaultIsListedNotOnlyTheFirst) {
    tree_.Edit(GUNS, [](Json& j) { j["0"]["ammoPrice"] = "free"; });
    tree_.Edit(RANKS, [](Json& j) { j[2]["exp"] = 50; });
    tree_.Remove("Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv3");

    ContentReport report = ValidateContent();

    // The order counts as well: tables come before stat assets, and guns before ranks, whatever
    // order the faults were made in.
    ASSERT_EQ(report.errors.size(), 3u) << Joined(report.errors);
    EXPECT_EQ(report.errors[0].rfind("content error: " + GUNS + ": 0.ammoPrice:", 0), 0u);
    EXPECT_EQ(report.errors[1].rfind("content error: " + RANKS + ": [2].exp:", 0), 0u);
    EXPECT_EQ(
        report.errors[2].rfind("content error: Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv3: -:", 0),
        0u);
}

// A game already running has its own tables: the check neither uses their
// caps (which would clamp a missing level away) nor replaces them.
TEST_F(ContentValidatorTest, TheGamesTablesAreNeitherUsedNorChanged) {
    // Loaded while the tree is still whole, and changed before it is handed to GameData.
    auto gameGuns = std::make_shared<_StaticGunData>(_StaticGunData::Load().value());
    // One entry means one level. A check that used this table would stop at level 1, never look
    // for the removed level 2 file and report nothing.
    gameGuns->guns.entries().front().second.upgradeInfo = {0};  // the Uzi capped at level 1
    GameData::staticGunData = gameGuns;
    tree_.Remove("Scriptable Object/Gun/Uzi/gun_uzi_lv2");

    ContentReport report = ValidateContent();

    ASSERT_EQ(report.errors.size(), 1u) << Joined(report.errors);
    EXPECT_NE(report.errors[0].find("gun_uzi_lv2"), std::string::npos) << report.errors[0];
    // Compares pointers, so a reloaded table with equal contents would fail too.
    EXPECT_EQ(GameData::staticGunData, gameGuns);
    // This table was never loaded here, so null shows that the check does not leave its own tables
    // behind in GameData.
    EXPECT_EQ(GameData::staticZivadData, nullptr);
}

// The start-up read stops at the first broken table; its error becomes the
// same line the check prints.
TEST_F(ContentValidatorTest, TheStartUpReadReportsItsFaultAsAContentLine) {
    // Shows that the tree loads before it is broken, so the failure below comes from the edit
    // alone.
    ASSERT_TRUE(LoadStaticTables().ok());
    // Drops the tables just loaded, so that the next call has to read the edited file.
    GameData::Reset();
    tree_.Edit(STAGES, [](Json& j) { j[0].erase("stamina"); });

    auto loaded = LoadStaticTables();

    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(ContentErrorLine(loaded.error()), "content error: " + STAGES + ": [0].stamina: missing");
    // The stage table is still broken at this point. The error naming the gun table therefore
    // shows that guns are read before stages and that reading ends at the first fault.
    tree_.Remove(GUNS);
    GameData::Reset();
    auto missing = LoadStaticTables();
    ASSERT_FALSE(missing.ok());
    // Only the start is compared; the text after "under" is left open.
    EXPECT_EQ(ContentErrorLine(missing.error()).rfind("content error: " + GUNS + ": -: not found under ", 0),
              0u)
        << ContentErrorLine(missing.error());
}

}  // namespace
}  // namespace zivad
