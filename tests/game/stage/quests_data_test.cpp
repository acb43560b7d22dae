// The content file of the stages' quest sets: what it may hold, the faults
// the content check reports (each naming its stage), and the shipped sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/data/ContentValidator.h"
#include "game/stage/quests/StageQuestData.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

// Feeds small JSON texts to the quest set reader and compares the faults it returns word for word,
// then checks the shipped sets and the way a file on disk is handled. The tests of the rules go
// through Faults, which works in memory. The fixture at the end writes real files under a
// temporary assets root, so the same content passes through both the content check and the loader
// the game uses. The constant serves both sides: it starts each fault line and, with ".json"
// added, is the path below Resources.
constexpr const char* FILE_NAME = "JSON/Stage Quest Data/stage_quest_data";

// The text is parsed before the reader sees it, so it has to be well-formed JSON here; broken
// syntax is tested through a file at the end. The sets are handed out even when there are faults,
// which lets a test see which stages survived.
std::vector<std::string> Faults(const std::string& text, StageQuestSets* sets = nullptr) {
    std::vector<std::string> errors;
    StageQuestSets read = ReadStageQuestSets(Json::parse(text), FILE_NAME, errors);
    if (sets) *sets = read;
    return errors;
}

TEST(QuestData, AGoodFileGivesEachStageItsSetInOrder) {
    StageQuestSets sets;
    EXPECT_EQ(Faults(R"({"1.2": [{"type": "finish_stage"}, {"type": "remaining_hp", "requirement": 37.5},
                                 {"type": "kill_tank_by_grenade", "requirement": 2}],
                         "0.1": [{"type": "finish_stage"}]})",
                     &sets),
              std::vector<std::string>{});
    // The sizes are asserted because at() throws on a missing stage and an index past the end of a
    // set is undefined.
    ASSERT_EQ(sets.size(), 2u);
    const auto& set = sets.at("1.2");
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[0].type, "finish_stage");
    EXPECT_EQ(set[1].type, "remaining_hp");
    // A fraction is fine for a share of health, while the table below refuses 2.5 for
    // use_grenades, which is a count.
    EXPECT_FLOAT_EQ(set[1].requirement, 37.5f);
    EXPECT_FLOAT_EQ(set[2].requirement, 2.f);
    EXPECT_EQ(sets.at("0.1").size(), 1u);
}

// One text with a single broken entry and the fault it must give. PrintTo makes a failed case show
// its name instead of the raw bytes of the struct.
struct FaultCase {
    const char* name;
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
    const char* json;
    const char* line;  // the whole fault line
};

class QuestDataFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(QuestDataFaults, AreClearAndNameTheStage) {
    const FaultCase& c = GetParam();
    StageQuestSets sets;
    const std::vector<std::string> faults = Faults(c.json, &sets);
    // One mistake must give one line, without further faults following from it. It is an ASSERT
    // because the first element is read next.
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    // The table leaves out the file name, which is put in front here. The comparison is exact, so
    // a new wording, or a new quest kind in the list of known ones, has to be entered in the table
    // as well.
    EXPECT_EQ(faults[0], std::string(FILE_NAME) + ": " + c.line);
    EXPECT_EQ(sets.count("1.3"), 0u) << "a broken set is not used";
    EXPECT_EQ(sets.count("1.1"), 1u) << "the good sets around it are";
}

// Opens the object's content with a good set and ends in a comma; the row supplies the opening
// brace before it and the broken entry with the closing brace after it. It is a macro because only
// literals standing side by side are joined into one string, which a constant could not do.
#define GOOD R"("1.1": [{"type": "finish_stage"}], )"
// The place before the first colon counts from zero, so 1.3[1] is the second quest, while a fault
// of the whole list names the stage alone. Each row is kept free of second faults: MisspeltMember
// also carries the correct "requirement", or a missing one would be reported too. The names given
// by the lambda become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, QuestDataFaults,
    ::testing::Values(
        FaultCase{
            "UnknownType", "{" GOOD R"("1.3": [{"type": "finish_stage"}, {"type": "fly_to_moon"}]})",
            "1.3[1].type: stage \"1.3\": unknown quest type \"fly_to_moon\" (known: finish_stage, "
            "finish_stage_in_time, finish_stage_without_revive, combo_kill, combo_kill_by_special_gun, "
            "kill_enemy_by_grenade, kill_enemy_by_knife, kill_enemy_by_special_gun, kill_tank_by_grenade, "
            "use_grenades, remaining_hp, kill_final_boss, kill_final_boss_in_time, "
            "kill_boss_monkey_by_grenade, boat_not_hit_obstacle, use_booster_damage)"},
        FaultCase{"MissingRequirement",
                  "{" GOOD R"("1.3": [{"type": "finish_stage"}, {"type": "combo_kill"}]})",
                  "1.3[1].requirement: stage \"1.3\": missing requirement of \"combo_kill\""},
        FaultCase{"MoreThanThree",
                  "{" GOOD R"("1.3": [{"type": "finish_stage"}, {"type": "use_booster_damage"},
                                    {"type": "boat_not_hit_obstacle"}, {"type": "kill_final_boss"}]})",
                  "1.3: stage \"1.3\": 4 quests, at most 3"},
        FaultCase{"FirstIsNotTheWin", "{" GOOD R"("1.3": [{"type": "use_booster_damage"}]})",
                  "1.3[0].type: stage \"1.3\": the first quest must be \"finish_stage\", got "
                  "\"use_booster_damage\""},
        FaultCase{"TheWinLater", "{" GOOD R"("1.3": [{"type": "finish_stage"}, {"type": "finish_stage"}]})",
                  "1.3[1].type: stage \"1.3\": \"finish_stage\" may only be the first quest"},
        FaultCase{
            "TwiceTheSame",
            "{" GOOD
            R"("1.3": [{"type": "finish_stage"}, {"type": "kill_final_boss"}, {"type": "kill_final_boss"}]})",
            "1.3[2].type: stage \"1.3\": \"kill_final_boss\" twice in one set"},
        FaultCase{"RequirementWhereNoneIsTaken",
                  "{" GOOD R"("1.3": [{"type": "finish_stage", "requirement": 1}]})",
                  "1.3[0].requirement: stage \"1.3\": \"finish_stage\" takes no requirement"},
        FaultCase{"FractionOfACount",
                  "{" GOOD
                  R"("1.3": [{"type": "finish_stage"}, {"type": "use_grenades", "requirement": 2.5}]})",
                  "1.3[1].requirement: stage \"1.3\": the requirement of \"use_grenades\" must be an "
                  "integer, got a number"},
        FaultCase{"TextRequirement",
                  "{" GOOD
                  R"("1.3": [{"type": "finish_stage"}, {"type": "remaining_hp", "requirement": "half"}]})",
                  "1.3[1].requirement: stage \"1.3\": the requirement of \"remaining_hp\" must be a number, "
                  "got a string"},
        FaultCase{
            "NothingToReach",
            "{" GOOD R"("1.3": [{"type": "finish_stage"}, {"type": "combo_kill", "requirement": 0}]})",
            "1.3[1].requirement: stage \"1.3\": the requirement of \"combo_kill\" must be above 0, got 0"},
        FaultCase{"MoreThanAllTheHealth",
                  "{" GOOD
                  R"("1.3": [{"type": "finish_stage"}, {"type": "remaining_hp", "requirement": 150}]})",
                  "1.3[1].requirement: stage \"1.3\": the requirement of \"remaining_hp\" must be in (0, "
                  "100], got 150"},
        FaultCase{
            "MisspeltMember",
            "{" GOOD
            R"("1.3": [{"type": "finish_stage"}, {"type": "use_grenades", "requirment": 2, "requirement": 2}]})",
            "1.3[1].requirment: stage \"1.3\": unknown member \"requirment\""},
        FaultCase{"NoType", "{" GOOD R"("1.3": [{"requirement": 2}]})",
                  "1.3[0].type: stage \"1.3\": missing quest type"},
        FaultCase{"NotAList", "{" GOOD R"("1.3": {"type": "finish_stage"}})",
                  "1.3: stage \"1.3\": expected a list of quests, got an object"},
        FaultCase{"EmptyList", "{" GOOD R"("1.3": []})",
                  "1.3: stage \"1.3\": no quests (leave the stage out instead)"},
        FaultCase{"NotAStageId", "{" GOOD R"("stage3": [{"type": "finish_stage"}]})",
                  "stage3: expected a stage id \"<map>.<stage>\", got \"stage3\""}),
    [](const auto& info) { return std::string(info.param.name); });
#undef GOOD

TEST(QuestData, TheShippedSetsCoverMapOneAndThePracticeStages) {
    Result<StageQuestSets> sets = LoadStageQuestSets();
    ASSERT_TRUE(sets) << sets.error();
    std::set<std::string> stages;
    for (const auto& [stage, set] : *sets) stages.insert(stage);
    // The ids must match exactly, so a set for one more stage fails here until it is added to the
    // list.
    EXPECT_EQ(stages,
              (std::set<std::string>{"0.1", "0.2", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8"}));
    // The boat stages ask for a clean ride; the tank stages for grenades on tanks.
    auto has = [&](const char* stage, const char* type) {
        // at() throws for a stage without a set, and the comparison above lets the test go on, so
        // a missing boat or tank stage ends the test here.
        for (const StageQuestEntry& item : sets->at(stage))
            if (item.type == type) return true;
        return false;
    };
    for (const char* boat : {"0.2", "1.6"}) EXPECT_TRUE(has(boat, "boat_not_hit_obstacle")) << boat;
    for (const char* tanks : {"1.4", "1.7"}) EXPECT_TRUE(has(tanks, "kill_tank_by_grenade")) << tanks;
}

// Moves the assets root to a temporary directory, so a test can leave the quest file out or break
// it without touching the shipped one.
class QuestDataFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is shared by the whole process, so the old value is read before it is replaced.
        previous = Resources::AssetsRoot();
        Resources::SetAssetsRoot(root.str());
    }
    // Runs after a failed ASSERT in the test body too, so later tests find the shipped assets
    // again.
    void TearDown() override { Resources::SetAssetsRoot(previous); }
    // Replaces what an earlier call wrote. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the next check reads it.
    void Write(const std::string& text) {
        const auto path = root.path() / "Resources" / (std::string(FILE_NAME) + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    TempDir root;
    std::string previous;
};

TEST_F(QuestDataFile, TheContentCheckReportsEveryFaultAndAMissingFileIsNoQuests) {
    ContentReport report;
    std::set<std::string> read;
    ValidateStageQuestSets(report, read);
    // Nothing has been written yet: a missing file is no fault for the content check, and the
    // loader answers with success and an empty collection.
    EXPECT_TRUE(report.ok());
    Result<StageQuestSets> none = LoadStageQuestSets();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    // Two stages with one fault each, to show that the check goes on after the first.
    Write(
        R"({"2.1": [{"type": "finish_stage"}, {"type": "combo_kill"}], "2.2": [{"type": "use_grenades", "requirement": 1}]})");
    ValidateStageQuestSets(report, read);
    EXPECT_EQ(
        report.errors,
        (std::vector<std::string>{
            "content error: JSON/Stage Quest Data/stage_quest_data: 2.1[1].requirement: stage \"2.1\": "
            "missing requirement of \"combo_kill\"",
            "content error: JSON/Stage Quest Data/stage_quest_data: 2.2[0].type: stage \"2.2\": the first "
            "quest must be \"finish_stage\", got \"use_grenades\""}));
    // The same report went through two runs, but the first found no file and did not count: 0 + 1
    // = 1.
    EXPECT_EQ(report.filesChecked, 1);
    // The game takes the first fault and plays without quests.
    Result<StageQuestSets> broken = LoadStageQuestSets();
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("missing requirement"), std::string::npos);

    Write(R"({"2.1": [)");
    // A fresh report, so the two faults above are not counted again. The list in the text is never
    // closed, and the dash in the expected line stands where a stage would be named.
    ContentReport malformed;
    ValidateStageQuestSets(malformed, read);
    ASSERT_EQ(malformed.errors.size(), 1u);
    EXPECT_NE(
        malformed.errors[0].find("content error: JSON/Stage Quest Data/stage_quest_data: -: malformed JSON"),
        std::string::npos)
        << malformed.errors[0];
}

}  // namespace
}  // namespace zivad::test
