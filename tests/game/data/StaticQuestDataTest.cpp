/*
 * Checks the daily quest and achievement tables: loading, lookup by type, and sorting achievements
 * by a player's progress. The loading tests first write a good table and then overwrite it with a
 * bad one to see which field the error names. For sorting, progress comes from a callback, so the
 * test can supply a player from a local map. The sort works on the loaded table itself, setting
 * the ready and completed flags as well as the order.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/data/DataTestSupport.h"
#include "game/data/StaticAchievementData.h"
#include "game/data/StaticDailyQuestData.h"

namespace zivad {
namespace {

class StaticQuestDataTest : public test::DataTableTest {};

TEST_F(StaticQuestDataTest, DailyQuestsInFileOrderByType) {
    // Type 11 occurs twice and the lookup gives the first record, with value 3 and not 9. Type -1
    // is a real quest type here, so a negative number can't be used to mean "no type".
    Write(_StaticDailyQuestData::PATH, R"([
      {"type": 11, "value": 3, "title": "Win", "description": "Win 3", "skipPrice": 5,
       "rewards": [{"type": 0, "value": 100}]},
      {"type": -1, "value": 1, "title": "Play", "description": "Play once", "skipPrice": 2, "rewards": []},
      {"type": 11, "value": 9, "title": "Later", "description": "", "skipPrice": 0, "rewards": []}
    ])");
    auto quests = _StaticDailyQuestData::Load();
    ASSERT_TRUE(quests.ok()) << quests.error();
    ASSERT_EQ(quests->quests.size(), 3u);
    EXPECT_EQ(quests->quests[1].type, DailyQuestType::PLAY_TOURNAMENT);
    ASSERT_NE(quests->GetData(DailyQuestType::COMPLETE_STAGE), nullptr);
    EXPECT_EQ(quests->GetData(DailyQuestType::COMPLETE_STAGE)->value, 3);
    EXPECT_EQ(quests->GetData(DailyQuestType::BUY_AMMO), nullptr);

    // No quest type has the number 30, so the load fails instead of storing an unknown enumerator.
    Write(_StaticDailyQuestData::PATH,
          R"([{"type": 30, "value": 1, "title": "", "description": "", "skipPrice": 0, "rewards": []}])");
    auto bad = _StaticDailyQuestData::Load();
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("static_daily_quest_data: [0].type:"), std::string::npos)
        << bad.error();
}

const char* ACHIEVEMENTS = R"([
  {"type": 22, "title": "Winner", "description": "", "milestones": [
     {"requirement": 1, "rewards": [{"type": 1, "value": 5}]}, {"requirement": 10, "rewards": []}]},
  {"type": 0, "title": "Killer", "description": "", "milestones": [{"requirement": 100, "rewards": []}]},
  {"type": 3, "title": "Air", "description": "", "milestones": [{"requirement": 5, "rewards": []}]},
  {"type": 1, "title": "Hard", "description": "", "milestones": []}
])";

TEST_F(StaticQuestDataTest, AchievementMilestonesByIndex) {
    Write(_StaticAchievementData::PATH, ACHIEVEMENTS);
    auto achievements = _StaticAchievementData::Load();
    ASSERT_TRUE(achievements.ok()) << achievements.error();
    EXPECT_EQ(achievements->achievements.front().type, AchievementType::WIN_STAGE);
    // Milestone indexes start at 0, so index 1 is the second one, with requirement 10.
    const auto* second = achievements->GetMilestone(AchievementType::WIN_STAGE, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->requirement, 10);
    // An index past the end, a negative index and a type without a record all give null.
    EXPECT_EQ(achievements->GetMilestone(AchievementType::WIN_STAGE, 2), nullptr);
    EXPECT_EQ(achievements->GetMilestone(AchievementType::WIN_STAGE, -1), nullptr);
    EXPECT_EQ(achievements->GetMilestone(AchievementType::PLAY_STAGE, 0), nullptr);

    Write(_StaticAchievementData::PATH,
          R"([{"type": 0, "title": "", "description": "", "milestones": [{"rewards": []}]}])");
    auto bad = _StaticAchievementData::Load();
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("static_achievement_data: [0].milestones[0].requirement:"),
              std::string::npos)
        << bad.error();
}

TEST_F(StaticQuestDataTest, SortByStatePutsReadyFirstAndCompletedLast) {
    Write(_StaticAchievementData::PATH, ACHIEVEMENTS);
    auto achievements = _StaticAchievementData::Load();
    ASSERT_TRUE(achievements.ok()) << achievements.error();
    // The first number is the index of the next milestone to claim, the second the amount reached.
    // WIN_STAGE compares 10 with the requirement of 10 at index 1, so equality is enough.
    // KILL_ENEMY has one milestone, so index 1 lies past its end and the 500 no longer counts.
    std::map<AchievementType, AchievementProgress> player{
        {AchievementType::WIN_STAGE, {1, 10}},       // second milestone reached: ready
        {AchievementType::KILL_ENEMY, {1, 500}},     // all claimed: completed, not ready
        {AchievementType::KILL_ENEMY_AIR, {0, 4}}};  // short of the first milestone
    // The return type must be spelled out, since nullopt and the stored record have different
    // types and deduction would fail.
    achievements->SortByState([&](AchievementType type) -> std::optional<AchievementProgress> {
        auto it = player.find(type);
        if (it == player.end()) return std::nullopt;
        return it->second;
    });
    const auto& list = achievements->achievements;
    ASSERT_EQ(list.size(), 4u);
    // KILL_ENEMY_HARD_MODE has no milestones and no record: completed at once.
    std::vector<AchievementType> order;
    for (const auto& a : list) order.push_back(a.type);
    // KILL_ENEMY_AIR moves ahead of KILL_ENEMY, which precedes it in the file. The two completed
    // ones keep their file order between them.
    EXPECT_EQ(order, (std::vector<AchievementType>{
                         AchievementType::WIN_STAGE, AchievementType::KILL_ENEMY_AIR,
                         AchievementType::KILL_ENEMY, AchievementType::KILL_ENEMY_HARD_MODE}));
    EXPECT_TRUE(list[0].isReady);
    EXPECT_FALSE(list[0].isCompleted);
    EXPECT_FALSE(list[1].isReady);
    EXPECT_TRUE(list[2].isCompleted);
    EXPECT_FALSE(list[2].isReady);
    EXPECT_TRUE(list[3].isCompleted);
}

}  // namespace
}  // namespace zivad
