/*
 * Checks how the campaign stage and box reward tables are read from JSON and then queried. Each
 * loading test writes JSON text to the table's own PATH through the fixture, calls Load, and
 * examines either the parsed table or the path named in the error text. STAGES is the shared
 * input: used as it stands for the good cases and altered by one text replacement for each bad
 * one. The enemy level test writes no file and fills a static pointer in GameData instead, which
 * the fixture clears afterwards.
 */
#include "game/data/StaticCampaignStageData.h"

#include <gtest/gtest.h>

#include "game/core/GameData.h"
#include "game/data/DataTestSupport.h"

namespace zivad {
namespace {

// The order and gaps matter to the tests below. "1.2" stands before "1.1", so file order differs
// from sorted order, and "1.1" has one-entry lists where "1.2" has three. The rewards of "1.2"
// have an empty "Crazy" list and no "Hard" key, two different ways of having nothing to give.
const char* STAGES = R"([
  {"stageNameId": "1.2", "map": 1, "stamina": [5, 6, 7], "coinCompleteStage": [100, 200, 300],
   "firstTimeRewards": {"Normal": [{"type": 1, "value": 10}], "Hard": [{"type": 1, "value": 20}]},
   "rewards": {"Normal": [{"type": 0, "value": 40}, {"type": 2, "value": 9}, {"type": 0, "value": 60}],
               "Crazy": []}},
  {"stageNameId": "1.1", "map": 1, "stamina": [4], "coinCompleteStage": [50],
   "firstTimeRewards": {}, "rewards": {}}
])";

class StaticCampaignStageDataTest : public test::DataTableTest {
protected:
    // The level map is static, so without this reset it would still be set when the next test in
    // the same process starts.
    void TearDown() override {
        GameData::campaignStageLevelData.reset();
        DataTableTest::TearDown();
    }
    _StaticCampaignStageData LoadGood() {
        Write(_StaticCampaignStageData::PATH, STAGES);
        auto stages = _StaticCampaignStageData::Load();
        // ASSERT macros need a function returning void, so a failed load is recorded here and an
        // empty table returned; the caller's own checks then fail in turn.
        EXPECT_TRUE(stages.ok()) << stages.error();
        return stages.ok() ? *stages : _StaticCampaignStageData{};
    }
};

TEST_F(StaticCampaignStageDataTest, ReadsStagesInFileOrder) {
    auto stages = LoadGood();
    ASSERT_EQ(stages.stages.size(), 2u);
    EXPECT_EQ(stages.stages[0].stageNameId, "1.2");
    EXPECT_EQ(stages.stages[0].firstTimeRewards.entries()[1].first, Difficulty::Hard);
    // Comparing addresses shows that GetData points into the table's own vector, so the pointer is
    // good only while that table lives unchanged.
    EXPECT_EQ(stages.GetData("1.1"), &stages.stages[1]);
    EXPECT_EQ(stages.GetData("1.3"), nullptr);
}

TEST_F(StaticCampaignStageDataTest, LookUpsByStageAndDifficulty) {
    auto stages = LoadGood();
    // Type 0 rewards are summed, 40 + 60 = 100; the type 2 entry of 9 between them is left out.
    EXPECT_EQ(stages.GetCoinDrop("1.2", Difficulty::Normal), 100);
    EXPECT_EQ(stages.GetCoinDrop("1.2", Difficulty::Crazy), 0);
    EXPECT_EQ(stages.GetCoinDrop("1.2", Difficulty::Hard), 0);
    EXPECT_EQ(stages.GetCoinDrop("9.9", Difficulty::Normal), 0);

    ASSERT_NE(stages.GetFirstTimeRewards("1.2", Difficulty::Hard), nullptr);
    EXPECT_EQ(stages.GetFirstTimeRewards("1.2", Difficulty::Hard)->front(),
              (RewardData{RewardType::Gem, 20}));
    // Rewards come back as a pointer, null for an absent difficulty or stage, so callers must test
    // it before use.
    EXPECT_EQ(stages.GetFirstTimeRewards("1.2", Difficulty::Crazy), nullptr);
    EXPECT_EQ(stages.GetFirstTimeRewards("9.9", Difficulty::Normal), nullptr);

    // The difficulty is the position in the list: Crazy is index 2, hence 300.
    EXPECT_EQ(stages.GetCoinCompleteStage("1.2", Difficulty::Crazy), 300);
    // Lists shorter than the difficulty give nothing rather than reading past them.
    EXPECT_EQ(stages.GetCoinCompleteStage("1.1", Difficulty::Crazy), 0);
    EXPECT_EQ(stages.GetStamina("1.1", Difficulty::Normal), 4);
    // An absent stamina cost is nullopt, which stays distinct from a cost of 0; the coin lookup
    // above gives plain 0 instead.
    EXPECT_EQ(stages.GetStamina("1.1", Difficulty::Hard), std::nullopt);
    EXPECT_EQ(stages.GetStamina("1.2", Difficulty::Hard), 6);
    // Covers the lower bound of the list index, as "1.1" covers the upper one.
    EXPECT_EQ(stages.GetStamina("1.2", static_cast<Difficulty>(-1)), std::nullopt);
    // Stage ids compare exactly.
    EXPECT_EQ(stages.GetCoinCompleteStage("1.2 ", Difficulty::Normal), 0);
}

TEST_F(StaticCampaignStageDataTest, EnemyLevelRisesWithDifficultyWithinBounds) {
    _StaticCampaignStageData stages;
    // With no level map set, the level is the minimum of 1, even on Crazy.
    EXPECT_EQ(stages.GetLevelEnemy("1.1", Difficulty::Crazy), 1);
    GameData::campaignStageLevelData = std::make_shared<std::map<std::string, int>>(
        std::map<std::string, int>{{"1.1", 0}, {"1.2", 5}, {"3.9", 19}});
    struct Case {
        const char* stage;
        Difficulty difficulty;
        int32_t level;
    };
    // A base of 5 stays 5 on Normal and becomes 7 on Hard and 12 on Crazy. A base of 0 is raised
    // to 1, 19 on Crazy stops at 20, and a stage absent from the map gives 1 with no rise for
    // difficulty.
    for (const Case& c : {Case{"1.1", Difficulty::Normal, 1}, Case{"1.2", Difficulty::Normal, 5},
                          Case{"1.2", Difficulty::Hard, 7}, Case{"1.2", Difficulty::Crazy, 12},
                          Case{"3.9", Difficulty::Crazy, 20}, Case{"2.2", Difficulty::Crazy, 1}})
        EXPECT_EQ(stages.GetLevelEnemy(c.stage, c.difficulty), c.level) << c.stage;
}

TEST_F(StaticCampaignStageDataTest, BadFieldsNameFileAndField) {
    struct Case {
        std::string from, to, field;
    };
    // Both records hold "map": 1, so the first two cases include the stamina list in the search
    // text to pick the right record.
    for (const Case& c :
         {Case{R"("map": 1, "stamina": [5)", R"("map": "Map_1_Desert", "stamina": [5)", "[0].map"},
          Case{R"("map": 1, "stamina": [4])", R"("map": 4, "stamina": [4])", "[1].map"},
          Case{R"("Hard": [{"type": 1, "value": 20}])", R"("Expert": [])", "[0].firstTimeRewards.Expert"},
          Case{R"("stamina": [4])", R"("stamina": [true])", "[1].stamina[0]"},
          Case{R"("stageNameId": "1.1")", R"("stageNameId": 11)", "[1].stageNameId"}}) {
        std::string text = STAGES;
        auto at = text.find(c.from);
        // Replacing at npos would throw, so a case that no longer matches STAGES stops here and
        // shows its text.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        Write(_StaticCampaignStageData::PATH, text);
        auto stages = _StaticCampaignStageData::Load();
        ASSERT_FALSE(stages.ok()) << c.field;
        EXPECT_NE(stages.error().find("static_campaign_stage_data: " + c.field + ":"),
                  std::string::npos)
            << stages.error();
    }
}

TEST_F(StaticCampaignStageDataTest, BoxRewardsOfTheFirstRecordOfTheMap) {
    Write(_StaticCampaignBoxRewardData::PATH, R"([
      {"map": 2, "rewards": {"0": [{"type": 0, "value": 1}], "1": [{"type": 1, "value": 2}]}},
      {"map": 1, "rewards": {"0": [{"type": 4, "value": 3}]}},
      {"map": 2, "rewards": {"2": [{"type": 0, "value": 9}]}}
    ])");
    auto boxes = _StaticCampaignBoxRewardData::Load();
    ASSERT_TRUE(boxes.ok()) << boxes.error();
    ASSERT_NE(boxes->GetRewards(MapType::Map_2_Lab, 1), nullptr);
    EXPECT_EQ(boxes->GetRewards(MapType::Map_2_Lab, 1)->front(), (RewardData{RewardType::Gem, 2}));
    EXPECT_EQ(boxes->GetRewards(MapType::Map_1_Desert, 0)->front(), (RewardData{RewardType::Medal, 3}));
    // Box 2 is listed only in the second record for this map, so null here shows that records for
    // one map are not merged.
    EXPECT_EQ(boxes->GetRewards(MapType::Map_2_Lab, 2), nullptr);
    EXPECT_EQ(boxes->GetRewards(MapType::Map_3_Jungle, 0), nullptr);

    // Box keys must be numeric text; "first" is refused even though its list is empty.
    Write(_StaticCampaignBoxRewardData::PATH, R"([{"map": 2, "rewards": {"first": []}}])");
    auto bad = _StaticCampaignBoxRewardData::Load();
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("static_campaign_box_reward_data: [0].rewards.first:"),
              std::string::npos)
        << bad.error();
}

}  // namespace
}  // namespace zivad
