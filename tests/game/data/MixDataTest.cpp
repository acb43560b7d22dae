/*
 * Checks the four small dictionary loaders against text written to their own paths. Good files
 * must give typed keys and values, and a bad entry must be refused with an error that names the
 * table and the key. Files are written before the loaders run, since a loader without its file has
 * to fail.
 */
#include "game/data/MixData.h"

#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"

namespace zivad {
namespace {

class MixDataTest : public test::DataTableTest {};

TEST_F(MixDataTest, ReadsEachDictionary) {
    Write(PATH_JSON_STAGE_QUEST_DESCRIPTION, R"({"q1": "Kill {0}", "q2": "Win"})");
    Write(PATH_JSON_RANK_NAME, R"({"1": "Rookie", "2": "Private"})");
    Write(PATH_JSON_WEAPON_EXCHANGE_TO_GEM, R"({"1": 10, "100": 50})");
    Write(PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA, R"({"1.1": 1, "1.2": 3})");
    auto quests = LoadQuestDescriptions();
    auto names = LoadRankNames();
    auto gems = LoadGunValueGem();
    auto levels = LoadCampaignStageLevelData();
    ASSERT_TRUE(quests.ok()) << quests.error();
    ASSERT_TRUE(names.ok()) << names.error();
    ASSERT_TRUE(gems.ok()) << gems.error();
    ASSERT_TRUE(levels.ok()) << levels.error();
    EXPECT_EQ(quests->at("q1"), "Kill {0}");
    EXPECT_EQ(names->at(2), "Private");
    EXPECT_EQ(gems->at(100), 50);
    // Stage ids stay text; as a number, an id such as "1.10" would equal "1.1".
    EXPECT_EQ(levels->at("1.2"), 3);
}

TEST_F(MixDataTest, BadEntriesNameFileAndField) {
    Write(PATH_JSON_RANK_NAME, R"({"1": "Rookie", "two": "Private"})");
    // The two keys differ as text but both read as 1, so the clash shows up after conversion.
    Write(PATH_JSON_WEAPON_EXCHANGE_TO_GEM, R"({"1": 10, "01": 50})");
    Write(PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA, R"({"1.1": "3"})");
    auto names = LoadRankNames();
    auto gems = LoadGunValueGem();
    auto levels = LoadCampaignStageLevelData();
    ASSERT_FALSE(names.ok());
    ASSERT_FALSE(gems.ok());
    ASSERT_FALSE(levels.ok());
    EXPECT_NE(names.error().find("rank_name: two:"), std::string::npos) << names.error();
    EXPECT_NE(gems.error().find("weapon_exchange_to_gem: 01: duplicate key"), std::string::npos)
        << gems.error();
    EXPECT_NE(levels.error().find("campaign_stage_level_data: 1.1:"), std::string::npos)
        << levels.error();
    // This test writes no quest file, so the load must fail.
    EXPECT_FALSE(LoadQuestDescriptions().ok());
}

}  // namespace
}  // namespace zivad
