// Daily quests, achievements and soldier skills: their stored text, strict
// reading, the ready counts against their tables, and skill points.
#include <gtest/gtest.h>

#include <string>

#include "game/profile/ProfileManager.h"
#include "game/profile/records/PlayerAchievementData.h"
#include "game/profile/records/PlayerDailyQuestData.h"
#include "game/profile/records/PlayerZivadSkillData.h"
#include "tests/game/profile/ProfileTestSupport.h"

namespace zivad::test {
namespace {

// Checks three list-like player records in two ways: as text, written, read back and refused with
// a precise message, and as live objects whose counts depend on game tables or soldier levels.
// ReadError turns a refused text into its message for the malformed cases. The counting tests
// build their tables by hand and need no store, while the skill tests open the profile store first
// because changing a skill saves the whole record.
template <typename T>
std::string ReadError(const std::string& text) {
    auto read = RecordFromText<T>(text, T::KEY);
    // A text that is wrongly accepted yields "accepted", which matches none of the expected
    // messages, so the case fails and shows why.
    return read ? std::string("accepted") : read.error();
}

TEST(QuestSkillRecordText, DefaultShapeToTheByteAndBack) {
    _PlayerDailyQuestData quests;
    quests.push_back({DailyQuestType::KILL_ENEMY, 12, false});
    quests.push_back({DailyQuestType::PLAY_TOURNAMENT, 1, true});
    _PlayerAchievementData achievements;
    achievements.Insert(AchievementType::KILL_ENEMY_AIR, {AchievementType::KILL_ENEMY_AIR, 1, 40, true});
    _PlayerZivadSkillData skills;
    PlayerZivadSkillData soldier;
    soldier.Insert(1, 2);
    soldier.Insert(5, 0);
    skills.Insert(0, soldier);

    // Quests are a JSON array in insertion order with the type as its number, and that number may
    // be negative, as PLAY_TOURNAMENT is -1.
    const std::string questText =
        R"([{"type":1,"progress":12,"isClaimed":false},{"type":-1,"progress":1,"isClaimed":true}])";
    // Achievements are keyed by the enum's name while the type inside is its number, so the two
    // can disagree and the reader has to compare them.
    const std::string achievementText =
        R"({"KILL_ENEMY_AIR":{"type":3,"claimTimes":1,"progress":40,"isReady":true}})";
    // The outer key is the soldier id and the inner ones are skill ids with their levels; a skill
    // at level 0 is still written.
    const std::string skillText = R"({"0":{"1":2,"5":0}})";
    EXPECT_EQ(RecordToText(quests), questText);
    EXPECT_EQ(RecordToText(achievements), achievementText);
    EXPECT_EQ(RecordToText(skills), skillText);
    EXPECT_EQ(RecordToText(RecordFromText<_PlayerDailyQuestData>(questText, "q").value()), questText);
    EXPECT_EQ(RecordToText(RecordFromText<_PlayerAchievementData>(achievementText, "a").value()),
              achievementText);
    EXPECT_EQ(RecordToText(RecordFromText<_PlayerZivadSkillData>(skillText, "s").value()), skillText);
}

TEST(QuestSkillRecordText, AMalformedRecordNamesItsKeyAndField) {
    // Each message starts with the profile key, then the path to the bad field: [0].type is the
    // first quest's type, 0.1 is skill 1 of soldier 0, and "-" stands for the record as a whole.
    // In the first achievement case, type 3 is KILL_ENEMY_AIR, filed under KILL_ENEMY.
    const std::pair<std::string, std::string> cases[] = {
        {ReadError<_PlayerDailyQuestData>(R"([{"type":1,"progress":2}])"),
         "player_daily_quest_data: [0].isClaimed: missing"},
        {ReadError<_PlayerDailyQuestData>(R"([{"type":999,"progress":2,"isClaimed":false}])"),
         "player_daily_quest_data: [0].type: unknown value 999"},
        {ReadError<_PlayerDailyQuestData>(R"({"type":1})"), "player_daily_quest_data: -:"},
        {ReadError<_PlayerAchievementData>(
             R"({"KILL_ENEMY":{"type":3,"claimTimes":0,"progress":0,"isReady":false}})"),
         "player_achievement_data: KILL_ENEMY.type: does not match its key"},
        {ReadError<_PlayerAchievementData>(
             R"({"KILL_ENEMY":{"type":0,"claimTimes":-1,"progress":0,"isReady":false}})"),
         "player_achievement_data: KILL_ENEMY.claimTimes: is negative"},
        {ReadError<_PlayerZivadSkillData>(R"({"0":{"1":"2"}})"), "player_zivad_skill_data: 0.1:"},
        {ReadError<_PlayerZivadSkillData>(R"({"0":{"1":-2}})"),
         "player_zivad_skill_data: 0.1: is negative"},
    };
    // A substring match, so that the cases ending in a colon don't depend on the wording that
    // follows.
    for (const auto& [message, expected] : cases)
        EXPECT_NE(message.find(expected), std::string::npos) << message;
}

TEST(QuestSkillRecords, ReadyCountsFollowTheirTables) {
    _StaticDailyQuestData questTable;
    questTable.quests.push_back({DailyQuestType::KILL_ENEMY, 10, "", "", 0, {}});
    questTable.quests.push_back({DailyQuestType::KILL_ENEMY_RIFLE, 5, "", "", 0, {}});
    _PlayerDailyQuestData quests;
    quests.push_back({DailyQuestType::KILL_ENEMY, 10, false});        // target reached exactly
    quests.push_back({DailyQuestType::KILL_ENEMY_RIFLE, 9, true});    // already claimed
    quests.push_back({DailyQuestType::KILL_ENEMY_KNIFE, 99, false});  // not in the table
    // Of the three, only the first counts: 10 of 10 is enough, 9 of 5 is already claimed, and 99
    // has no table entry to be measured against.
    EXPECT_EQ(quests.GetNumberReadyQuest(questTable), 1);
    EXPECT_TRUE(quests.IsAlreadyClaimed(DailyQuestType::KILL_ENEMY_RIFLE));
    // A quest the player's list doesn't hold counts as not claimed.
    EXPECT_FALSE(quests.IsAlreadyClaimed(DailyQuestType::USE_BOOSTER));

    _StaticAchievementData achievementTable;
    StaticAchievementData kill;
    kill.type = AchievementType::KILL_ENEMY;
    kill.milestones = {{10, {}}, {50, {}}};
    achievementTable.achievements.push_back(kill);
    _PlayerAchievementData achievements;
    achievements.Insert(AchievementType::KILL_ENEMY, {AchievementType::KILL_ENEMY, 1, 50, false});
    // One claim is made, so the next milestone is the second, at 50, and progress 50 reaches it.
    // The count comes from the table and not from the stored isReady, which is false here.
    EXPECT_EQ(achievements.GetNumberReadyAchievement(achievementTable), 1);
    EXPECT_FALSE(achievements.IsAlreadyCompleted(AchievementType::KILL_ENEMY, achievementTable));
    // FindEntry gives access to the entry in place. Two claims use up both milestones, so nothing
    // is ready any more and the achievement is completed.
    FindEntry(achievements, AchievementType::KILL_ENEMY)->claimTimes = 2;
    EXPECT_EQ(achievements.GetNumberReadyAchievement(achievementTable), 0);
    EXPECT_TRUE(achievements.IsAlreadyCompleted(AchievementType::KILL_ENEMY, achievementTable));
    EXPECT_FALSE(achievements.IsAlreadyCompleted(AchievementType::KILL_ENEMY_AIR, achievementTable));
}

// Opens the profile on a store that counts its flushes, and shuts it down in TearDown, while the
// store member still exists.
class Skills : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ProfileManager::Init(store, ProfileSecrets{})); }
    void TearDown() override { ProfileManager::Shutdown(); }
    CountingStore store;
};

TEST_F(Skills, PointsLevelsAndSaves) {
    _PlayerZivadData zivads;
    zivads.Insert(0, {0, 1});
    zivads.Insert(1, {1, 3});
    _PlayerZivadSkillData skills =
        RecordFromText<_PlayerZivadSkillData>(R"({"0":{"1":1,"2":1},"1":{"1":1,"2":0,"3":0}})",
                                              _PlayerZivadSkillData::KEY)
            .value();
    // Soldier 0 has two levels stored but has earned no points; the result stops at 0 instead of
    // going to -2.
    EXPECT_EQ(skills.GetUnusedSkillPoints(0, zivads), 0);  // a level-1 soldier has none, whatever is stored
    EXPECT_EQ(skills.GetUsedSkillPoints(1), 1);
    // Soldier 1 at level 3 has two points, of which the stored levels 1+0+0 use one.
    EXPECT_EQ(skills.GetUnusedSkillPoints(1, zivads), 1);

    // Counted from here, so that flushes made earlier don't matter.
    int flushes = store.flushes;
    ASSERT_TRUE(skills.IncreaseSkillLevel(1, 2));
    EXPECT_EQ(skills.GetZivadSkillProgress(1)->GetSkillLevel(2), 1);
    EXPECT_EQ(skills.GetUnusedSkillPoints(1, zivads), 0);
    ASSERT_TRUE(skills.IncreaseSkillLevel(1, 9));  // unknown skill: nothing
    ASSERT_TRUE(skills.IncreaseSkillLevel(7, 1));  // unknown soldier: nothing
    // Of the three calls only the first changed something, and only it flushed; unknown ids
    // succeed without a save.
    EXPECT_EQ(store.flushes, flushes + 1);
    EXPECT_EQ(StoredText(store.inner, _PlayerZivadSkillData::KEY), RecordToText(skills));

    ASSERT_TRUE(skills.ResetSkills(1));
    EXPECT_EQ(skills.GetUsedSkillPoints(1), 0);
    EXPECT_EQ(store.flushes, flushes + 2);
    // The reset keeps soldier 1's skill ids at level 0 and leaves soldier 0 untouched.
    EXPECT_EQ(StoredText(store.inner, _PlayerZivadSkillData::KEY),
              R"({"0":{"1":1,"2":1},"1":{"1":0,"2":0,"3":0}})");
}

}  // namespace
}  // namespace zivad::test
