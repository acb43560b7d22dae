/*
 * Checks player ranks, tournament ranks and the rewards for top tournament places. The rank tests
 * load small tables with rising thresholds and probe values just below, on and above each one,
 * then feed in broken JSON and look for the field in the error. Rank names are not part of the
 * rank table: they come from a static map in GameData, which the first fixture clears after each
 * test.
 */
#include "game/data/StaticRankData.h"

#include <gtest/gtest.h>

#include "game/core/GameData.h"
#include "game/data/DataTestSupport.h"
#include "game/data/StaticTournamentRankData.h"

namespace zivad {
namespace {

class StaticRankDataTest : public test::DataTableTest {
protected:
    // Rank names left in the static map would make the check for an empty name depend on test
    // order.
    void TearDown() override {
        GameData::rankNames.reset();
        DataTableTest::TearDown();
    }
};

TEST_F(StaticRankDataTest, ReadsRanksAndLooksUpByLevelAndExp) {
    Write(_StaticRankData::PATH, R"([
      {"level": 1, "exp": 0, "rewards": [], "benefits": []},
      {"level": 2, "exp": 100, "rewards": [{"type": 1, "value": 5}], "benefits": [{"type": 1, "value": 10}]},
      {"level": 3, "exp": 250, "rewards": [], "benefits": [{"type": 0, "value": 1}, {"type": 2, "value": 3}]}
    ])");
    auto ranks = _StaticRankData::Load();
    ASSERT_TRUE(ranks.ok()) << ranks.error();
    ASSERT_NE(ranks->GetData(3), nullptr);
    EXPECT_EQ(ranks->GetData(3)->benefits[1].type, RankBenefitType::BonusExp);
    EXPECT_EQ(ranks->GetData(4), nullptr);
    // An unknown level gives 0, the same as the real threshold of level 1, so only GetData can
    // tell the two apart.
    EXPECT_EQ(ranks->GetExpOfLevel(2), 100);
    EXPECT_EQ(ranks->GetExpOfLevel(9), 0);

    // A threshold belongs to the higher rank: 99 is still level 1 and 100 is level 2, 249 is level
    // 2 and 250 is level 3. Anything beyond the last threshold stays at level 3.
    struct Case {
        int32_t exp, level;
    };
    // Below every threshold is the lowest rank, never the highest.
    for (const Case& c :
         {Case{-5, 1}, Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{249, 2}, Case{250, 3}, Case{100000, 3}})
        EXPECT_EQ(ranks->GetLevelByExp(c.exp), c.level) << c.exp;
    // An empty table has no lowest rank to fall back on, so the result is 0, a level that the
    // table above doesn't contain.
    EXPECT_EQ(_StaticRankData{}.GetLevelByExp(10), 0);
}

TEST_F(StaticRankDataTest, RankNameIsUpperCasedOrEmpty) {
    _StaticRankData ranks;
    // With no name map set, the name is empty; further down, a map that lacks the level gives the
    // same result.
    EXPECT_EQ(ranks.GetRankName(1), "");
    GameData::rankNames =
        std::make_shared<std::map<int, std::string>>(std::map<int, std::string>{{1, "Rookie"}});
    EXPECT_EQ(ranks.GetRankName(1), "ROOKIE");
    EXPECT_EQ(ranks.GetRankName(2), "");
}

TEST_F(StaticRankDataTest, BadFieldsNameFileAndField) {
    struct Case {
        std::string text, field;
    };
    // The cases are an absent member, a benefit type outside the known ones, a fraction where a
    // whole number is needed, and an object in place of the outer array. The last has no field to
    // name, so its path is "-".
    for (const Case& c :
         {Case{R"([{"level": 1, "exp": 0, "rewards": []}])", "[0].benefits"},
          Case{R"([{"level": 1, "exp": 0, "rewards": [], "benefits": [{"type": 3, "value": 1}]}])",
               "[0].benefits[0].type"},
          Case{R"([{"level": 1, "exp": 0.5, "rewards": [], "benefits": []}])", "[0].exp"},
          Case{R"({"level": 1})", "-"}}) {
        Write(_StaticRankData::PATH, c.text);
        auto ranks = _StaticRankData::Load();
        ASSERT_FALSE(ranks.ok()) << c.text;
        EXPECT_NE(ranks.error().find("static_rank_data: " + c.field + ":"), std::string::npos)
            << ranks.error();
    }
}

class StaticTournamentRankDataTest : public test::DataTableTest {};

TEST_F(StaticTournamentRankDataTest, CurrentRankByScore) {
    Write(_StaticTournamentRankData::PATH, R"([
      {"rankIndex": 0, "rankName": "Ducky", "score": 0, "rewards": []},
      {"rankIndex": 1, "rankName": "Bronze", "score": 500, "rewards": [{"type": 5, "value": 1}]},
      {"rankIndex": 2, "rankName": "Silver", "score": 2000, "rewards": []}
    ])");
    auto ranks = _StaticTournamentRankData::Load();
    ASSERT_TRUE(ranks.ok()) << ranks.error();
    ASSERT_NE(ranks->GetData(1), nullptr);
    EXPECT_EQ(ranks->GetData(1)->rankName, "Bronze");
    EXPECT_EQ(ranks->GetData(1)->rewards.front(), (RewardData{RewardType::TournamentTicket, 1}));
    EXPECT_EQ(ranks->GetData(6), nullptr);
    // The lower bound is inclusive here too: 499 gives rank 0 and 500 gives rank 1. A score of -1,
    // below every threshold, gives the lowest rank.
    struct Case {
        int32_t score, rank;
    };
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{499, 0}, Case{500, 1}, Case{1999, 1}, Case{2000, 2}})
        EXPECT_EQ(ranks->GetCurrentRank(c.score), c.rank) << c.score;
    // An empty table also gives 0, which can't be told apart from the real rank 0.
    EXPECT_EQ(_StaticTournamentRankData{}.GetCurrentRank(100), 0);

    Write(_StaticTournamentRankData::PATH, R"([{"rankIndex": 0, "rankName": 3, "score": 0, "rewards": []}])");
    auto bad = _StaticTournamentRankData::Load();
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("tournament_rank_data: [0].rankName:"), std::string::npos)
        << bad.error();
}

TEST_F(StaticTournamentRankDataTest, TopRankRewardsByPlace) {
    // Places are written as text keys and looked up as integers, starting at 0. Place 2 has an
    // empty list but still counts as an entry, so the size is 3.
    Write(PATH_JSON_TOURNAMENT_TOP_RANK_REWARD,
          R"({"0": [{"type": 1, "value": 300}], "1": [{"type": 1, "value": 200}], "2": []})");
    auto rewards = LoadTournamentTopRankRewards();
    ASSERT_TRUE(rewards.ok()) << rewards.error();
    ASSERT_EQ(rewards->size(), 3u);
    EXPECT_EQ(rewards->at(0).front(), (RewardData{RewardType::Gem, 300}));
    EXPECT_TRUE(rewards->at(2).empty());

    // A key that isn't a number fails the load and is itself the path in the error.
    Write(PATH_JSON_TOURNAMENT_TOP_RANK_REWARD, R"({"first": []})");
    auto bad = LoadTournamentTopRankRewards();
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("tournament_top_rank_reward_data: first:"), std::string::npos)
        << bad.error();
}

}  // namespace
}  // namespace zivad
