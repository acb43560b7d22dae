// The content that ships in assets/: every table reads through its own
// reader, every starting and developer record is stored text the game would
// write itself, and the few content rules the code relies on without checking.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/MixData.h"
#include "game/data/StaticAchievementData.h"
#include "game/data/StaticBoosterData.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/data/StaticDailyQuestData.h"
#include "game/data/StaticFreeGiftData.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticRankData.h"
#include "game/data/StaticRecommendGunData.h"
#include "game/data/StaticTournamentRankData.h"
#include "game/data/StaticZivadData.h"
#include "game/profile/records/PlayerAchievementData.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerCampaignProgressData.h"
#include "game/profile/records/PlayerDailyQuestData.h"
#include "game/profile/records/PlayerGrenadeData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/profile/records/PlayerMeleeWeaponData.h"
#include "game/profile/records/PlayerProfile.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/profile/records/PlayerTutorialData.h"
#include "game/profile/records/PlayerZivadData.h"
#include "game/profile/records/PlayerZivadSkillData.h"

namespace zivad {
namespace {

using S = StaticValue;

// Reads the shipped content root, whatever an earlier test pointed it at.
class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is switched before the cache is cleared, so anything loaded afterwards comes
        // from the shipped folder and not from an earlier test's files.
        Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
        GameResourcesUtils::ClearCache();
    }
    void TearDown() override {
        // Both caches are emptied so that shipped content does not leak into later tests. The root
        // stays where SetUp put it, so a test that needs another root has to set its own.
        Resources::ClearCache();
        GameResourcesUtils::ClearCache();
    }

    // Loads a table and fails the test (not the process) when it does not read.
    template <typename T>
    static T Must(Result<T> loaded) {
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        // A failed load yields a default-constructed table and the test carries on, so callers
        // check sizes and pointers before they index or dereference. The Result is taken by value
        // so that its content can be moved out.
        return loaded.ok() ? std::move(loaded).value() : T{};
    }

    // Builds the 24 ids "1.1" to "3.8", with the stage number running fastest. The stage table is
    // compared with this exact sequence.
    static std::vector<std::string> StageIds() {
        std::vector<std::string> ids;
        for (int map = 1; map <= 3; ++map)
            for (int stage = 1; stage <= 8; ++stage)
                ids.push_back(std::to_string(map) + "." + std::to_string(stage));
        return ids;
    }
};

TEST_F(ShippedContentTest, EveryTableReadsThroughItsReader) {
    struct Table {
        // Used just for the failure message; the loader beside it decides what is read.
        const char* path;
        std::function<Status()> load;
    };
    // The loaders return different Result types. Dropping the value and keeping the error lets
    // them all share the one Status signature of the table below.
    auto as = [](auto loaded) -> Status {
        if (!loaded) return Error{loaded.error()};
        return Ok{};
    };
    const Table tables[] = {
        {_StaticGunData::PATH, [&] { return as(_StaticGunData::Load()); }},
        {_StaticGrenadeData::PATH, [&] { return as(_StaticGrenadeData::Load()); }},
        {_StaticMeleeWeaponData::PATH, [&] { return as(_StaticMeleeWeaponData::Load()); }},
        {_StaticCampaignStageData::PATH, [&] { return as(_StaticCampaignStageData::Load()); }},
        {_StaticCampaignBoxRewardData::PATH, [&] { return as(_StaticCampaignBoxRewardData::Load()); }},
        {_StaticRecommendGunData::PATH, [&] { return as(_StaticRecommendGunData::Load()); }},
        {_StaticZivadData::PATH, [&] { return as(_StaticZivadData::Load()); }},
        {_StaticZivadSkillData::PATH, [&] { return as(_StaticZivadSkillData::Load()); }},
        {_StaticBoosterData::PATH, [&] { return as(_StaticBoosterData::Load()); }},
        {_StaticDailyQuestData::PATH, [&] { return as(_StaticDailyQuestData::Load()); }},
        {_StaticAchievementData::PATH, [&] { return as(_StaticAchievementData::Load()); }},
        {_StaticRankData::PATH, [&] { return as(_StaticRankData::Load()); }},
        {_StaticFreeGiftData::PATH, [&] { return as(_StaticFreeGiftData::Load()); }},
        {_StaticTournamentRankData::PATH, [&] { return as(_StaticTournamentRankData::Load()); }},
        {PATH_JSON_TOURNAMENT_TOP_RANK_REWARD, [&] { return as(LoadTournamentTopRankRewards()); }},
        {S::PATH_JSON_TOURNAMENT_SURVIVAL_UNIT_SCORE_DATA,
         [&] {
             // The target type is spelled out here because this table is read through the generic
             // LoadJsonAs, so the type must match the file: integer unit ids mapped to integer
             // scores.
             return as(
                 LoadJsonAs<OrderedMap<int32_t, int32_t>>(S::PATH_JSON_TOURNAMENT_SURVIVAL_UNIT_SCORE_DATA));
         }},
        {PATH_JSON_STAGE_QUEST_DESCRIPTION, [&] { return as(LoadQuestDescriptions()); }},
        {PATH_JSON_RANK_NAME, [&] { return as(LoadRankNames()); }},
        {PATH_JSON_WEAPON_EXCHANGE_TO_GEM, [&] { return as(LoadGunValueGem()); }},
        {PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA, [&] { return as(LoadCampaignStageLevelData()); }},
        {S::PATH_JSON_TIPS, [&] { return as(LoadJsonAs<std::vector<std::string>>(S::PATH_JSON_TIPS)); }},
    };
    for (const auto& table : tables) {
        Status loaded = table.load();
        // An EXPECT rather than an ASSERT, so one run reports all the tables that do not read.
        EXPECT_TRUE(loaded.ok()) << table.path << ": " << loaded.error();
    }
}

// The text of a record file read strictly and written back by the record itself.
template <typename T>
Result<std::string> Rewritten(const std::string& text) {
    auto record = RecordFromText<T>(text, T::KEY);
    // A read error is passed on instead of being written out, so the caller can tell a refused
    // record from one that reads but comes out as different text.
    if (!record) return Error{record.error()};
    return RecordToText(*record);
}

TEST_F(ShippedContentTest, StartingAndDeveloperRecordsAreTheTextTheirRecordWrites) {
    struct RecordFile {
        const char* path;
        // Each instance of Rewritten has this same signature whatever its record type, so plain
        // function pointers are enough to put them all in one list.
        Result<std::string> (*rewrite)(const std::string&);
    };
    // The developer files reuse the record types of the starting ones, so a change to a record's
    // written form has to be carried into both sets of files.
    const RecordFile files[] = {
        {S::PATH_JSON_NEW_PLAYER_PROFILE, Rewritten<_PlayerProfile>},
        {S::PATH_JSON_NEW_PLAYER_RESOURCES_DATA, Rewritten<_PlayerResourcesData>},
        {S::PATH_JSON_NEW_PLAYER_ZIVAD_DATA, Rewritten<_PlayerZivadData>},
        {S::PATH_JSON_NEW_PLAYER_ZIVAD_SKILL_DATA, Rewritten<_PlayerZivadSkillData>},
        {S::PATH_JSON_NEW_PLAYER_GUN_DATA, Rewritten<_PlayerGunData>},
        {S::PATH_JSON_NEW_PLAYER_GRENADES_DATA, Rewritten<_PlayerGrenadeData>},
        {S::PATH_JSON_NEW_PLAYER_MELEE_WEAPON_DATA, Rewritten<_PlayerMeleeWeaponData>},
        {S::PATH_JSON_NEW_PLAYER_CAMPAIGN_STAGE_PROGRESS_DATA, Rewritten<_PlayerCampaignStageProgressData>},
        {S::PATH_JSON_NEW_PLAYER_CAMPAIGN_REWARD_PROGRESS_DATA, Rewritten<_PlayerCampaignRewardProgressData>},
        {S::PATH_JSON_NEW_PLAYER_BOOSTER_DATA, Rewritten<_PlayerBoosterData>},
        {S::PATH_JSON_NEW_PLAYER_SELECTING_BOOSTER, Rewritten<_PlayerSelectingBooster>},
        {S::PATH_JSON_NEW_PLAYER_DAILY_QUEST_DATA, Rewritten<_PlayerDailyQuestData>},
        {S::PATH_JSON_NEW_PLAYER_ACHIEVEMENT_DATA, Rewritten<_PlayerAchievementData>},
        {S::PATH_JSON_NEW_PLAYER_TUTORIAL_DATA, Rewritten<_PlayerTutorialData>},
        {"JSON/TMP/max_campaign_progress", Rewritten<_PlayerCampaignStageProgressData>},
        {"JSON/TMP/max_campaign_reward_progress", Rewritten<_PlayerCampaignRewardProgressData>},
        {"JSON/TMP/max_grenade_data", Rewritten<_PlayerGrenadeData>},
        {"JSON/TMP/max_gun_data", Rewritten<_PlayerGunData>},
        {"JSON/TMP/max_melee_weapon_data", Rewritten<_PlayerMeleeWeaponData>},
        {"JSON/TMP/max_resources_data", Rewritten<_PlayerResourcesData>},
        {"JSON/TMP/max_zivad_data", Rewritten<_PlayerZivadData>},
        {"JSON/TMP/max_booster_data", Rewritten<_PlayerBoosterData>},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.path);
        auto text = Resources::LoadText(file.path);
        // The ASSERTs in this loop end the whole test, so files after the first unreadable one are
        // not reached until that one is mended. A mere text difference lets the loop go on.
        ASSERT_TRUE(text.ok()) << text.error();
        auto written = file.rewrite(*text);
        ASSERT_TRUE(written.ok()) << written.error();
        // Byte for byte, final newline included: first start stores the file text as is.
        EXPECT_EQ(*written, *text);
    }
}

TEST_F(ShippedContentTest, StagesAreCompleteInOrderAndPayMoreWhenHarder) {
    auto stages = Must(_StaticCampaignStageData::Load());
    auto levels = Must(LoadCampaignStageLevelData());
    std::vector<std::string> ids;
    for (const auto& stage : stages.stages) ids.push_back(stage.stageNameId);
    // One comparison covers missing, extra, repeated and misplaced stages. It is an ASSERT because
    // the level check further down walks the stages in campaign order and would mean nothing on a
    // shuffled list.
    ASSERT_EQ(ids, StageIds());

    // The order matters: index d in this array must match index d in the per-difficulty lists, and
    // each entry is compared with the one before it as the harder of the two.
    const Difficulty difficulties[] = {Difficulty::Normal, Difficulty::Hard, Difficulty::Crazy};
    int previousLevel = 0;
    for (const auto& stage : stages.stages) {
        SCOPED_TRACE(stage.stageNameId);
        // The map's number must equal the id's first character, so "2.5" has to belong to map 2.
        // Taking one character works while map numbers have a single digit.
        EXPECT_EQ(std::to_string(static_cast<int>(stage.map)), stage.stageNameId.substr(0, 1));
        EXPECT_EQ(stage.stamina.size(), 3u);
        // An ASSERT, since the loop below indexes up to entry 2.
        ASSERT_EQ(stage.coinCompleteStage.size(), 3u);
        for (size_t d = 1; d < 3; ++d) {
            // Strictly greater, so coins of 100, 150, 150 would fail at d = 2.
            EXPECT_GT(stage.coinCompleteStage[d], stage.coinCompleteStage[d - 1]);
            EXPECT_GT(stages.GetCoinDrop(stage.stageNameId, difficulties[d]),
                      stages.GetCoinDrop(stage.stageNameId, difficulties[d - 1]));
        }
        for (Difficulty d : difficulties) {
            // The comparisons above only order the drops; this one also rules out zero and
            // negative amounts.
            EXPECT_GT(stages.GetCoinDrop(stage.stageNameId, d), 0);
            // A first clear pays the stage's coins only through a Coin entry of this list.
            const auto* first = stages.GetFirstTimeRewards(stage.stageNameId, d);
            // Null means the stage has no list for this difficulty, and the search below would
            // dereference it.
            ASSERT_NE(first, nullptr);
            EXPECT_TRUE(std::any_of(first->begin(), first->end(),
                                    [](const RewardData& r) { return r.type == RewardType::Coin; }));
        }
        // Enemy levels never drop along the campaign and Crazy stays below the clamp.
        auto level = levels.find(stage.stageNameId);
        ASSERT_NE(level, levels.end());
        // The first stage needs at least level 1 and later ones at least the level before them.
        // Levels 1, 1, 3 pass, while 1, 3, 2 fail at the third stage.
        EXPECT_GE(level->second, std::max(previousLevel, 1));
        EXPECT_LE(level->second + S::LEVEL_INCREASE_MODE_CRAZY, S::MAX_LEVEL_ENEMY);
        previousLevel = level->second;
    }
    // Each stage id was found in the level table above and the ids are distinct, so equal sizes
    // prove that no level entry belongs to an unknown stage.
    EXPECT_EQ(levels.size(), stages.stages.size());

    auto boxes = Must(_StaticCampaignBoxRewardData::Load());
    // Boxes are numbered from 0, three to a map, which makes nine reward lists that must exist and
    // hold something.
    for (MapType map : {MapType::Map_1_Desert, MapType::Map_2_Lab, MapType::Map_3_Jungle})
        for (int box = 0; box < 3; ++box) {
            const auto* rewards = boxes.GetRewards(map, box);
            ASSERT_NE(rewards, nullptr) << "map " << static_cast<int>(map) << " box " << box;
            EXPECT_FALSE(rewards->empty());
        }
}

TEST_F(ShippedContentTest, WeaponsHaveTheirCapsPricesAndStatPaths) {
    auto guns = Must(_StaticGunData::Load());
    struct Gun {
        int id;
        const char* statsPath;
    };
    // This list is kept by hand. A gun added to the table must also be added here with its stat
    // path, or the size comparison below fails.
    const Gun expected[] = {
        {S::GUN_ID_UZI, S::FORMAT_PATH_BASE_STATS_GUN_UZI},
        {S::GUN_ID_M4, S::FORMAT_PATH_BASE_STATS_GUN_M4},
        {S::GUN_ID_SCAR_H, S::FORMAT_PATH_BASE_STATS_GUN_SCAR_H},
        {S::GUN_ID_AWP, S::FORMAT_PATH_BASE_STATS_GUN_AWP},
        {S::GUN_ID_SHOTGUN, S::FORMAT_PATH_BASE_STATS_SHOTGUN},
        {S::GUN_ID_P100, S::FORMAT_PATH_BASE_STATS_GUN_P100},
        {S::GUN_ID_BULLPUP, S::FORMAT_PATH_BASE_STATS_GUN_BULLPUP},
        {S::GUN_ID_SNIPER_RIFLE, S::FORMAT_PATH_BASE_STATS_GUN_SNIPER_RIFLE},
        {S::GUN_ID_TESLA_MINI, S::FORMAT_PATH_BASE_STATS_GUN_TESLA_MINI},
        {S::GUN_ID_SPREAD, S::FORMAT_PATH_BASE_STATS_GUN_SPREAD},
        {S::GUN_ID_ROCKET_CHASER, S::FORMAT_PATH_BASE_STATS_GUN_ROCKET_CHASER},
        {S::GUN_ID_FAMAS, S::FORMAT_PATH_BASE_STATS_GUN_FAMAS},
        {S::GUN_ID_LASER, S::FORMAT_PATH_BASE_STATS_GUN_LASER},
        {S::GUN_ID_SPLIT, S::FORMAT_PATH_BASE_STATS_GUN_SPLIT},
        {S::GUN_ID_FIRE_BALL, S::FORMAT_PATH_BASE_STATS_GUN_FIRE_BALL},
        {S::GUN_ID_TESLA, S::FORMAT_PATH_BASE_STATS_GUN_TESLA},
        {S::GUN_ID_KAME_POWER, S::FORMAT_PATH_BASE_STATS_GUN_KAME_POWER},
        {S::GUN_ID_FLAME, S::FORMAT_PATH_BASE_STATS_GUN_FLAME},
    };
    // Together with the lookups in the loop, this shows that the table holds the expected guns and
    // no others.
    EXPECT_EQ(guns.guns.size(), std::size(expected));
    // Entry 0 is never charged; each next level costs more than the last.
    auto checkPrices = [](const std::vector<int32_t>& prices, size_t cap) {
        // The size check also guards the access to prices[0]. An ASSERT inside a lambda leaves
        // just the lambda, so the caller carries on with its remaining checks. With a cap of 3,
        // prices 0, 100, 250 pass and 0, 100, 100 fail at n = 2.
        ASSERT_EQ(prices.size(), cap);
        EXPECT_EQ(prices[0], 0);
        for (size_t n = 1; n < prices.size(); ++n) EXPECT_GT(prices[n], prices[n - 1]) << "level " << n;
    };
    for (const auto& [id, statsPath] : expected) {
        SCOPED_TRACE("gun " + std::to_string(id));
        const auto* gun = guns.GetData(id);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->statsPath, statsPath);
        checkPrices(gun->upgradeInfo, 10);
        if (gun->isSpecialGun) {
            // Specials cost gems or medals and their ammunition is paid for.
            EXPECT_EQ(gun->coinUnlock, 0);
            // The sum accepts a price in either currency or in both.
            EXPECT_GT(gun->gemUnlock + gun->medalUnlock, 0);
            EXPECT_GT(gun->ammoPrice, 0);
        } else if (id != S::GUN_ID_UZI) {
            // An ordinary gun needs a coin price. The Uzi is exempt, and nothing is claimed here
            // about what it costs.
            EXPECT_GT(gun->coinUnlock, 0);
        }
    }

    auto grenades = Must(_StaticGrenadeData::Load());
    ASSERT_EQ(grenades.grenades.size(), 2u);
    for (const auto& [id, grenade] : grenades.grenades) {
        SCOPED_TRACE("grenade " + std::to_string(id));
        // Grenades share the guns' cap of 10 levels; the melee weapons below stop at 5 and the
        // zivad at 20.
        checkPrices(grenade.upgradeInfo, 10);
        EXPECT_GT(grenade.pricePerUnit, 0);
    }
    auto melee = Must(_StaticMeleeWeaponData::Load());
    ASSERT_EQ(melee.weapons.size(), 3u);
    for (const auto& [id, weapon] : melee.weapons) {
        SCOPED_TRACE("melee " + std::to_string(id));
        checkPrices(weapon.upgradeInfo, 5);
    }
    auto zivads = Must(_StaticZivadData::Load());
    // Must be an ASSERT, because the next line dereferences the same lookup.
    ASSERT_NE(zivads.GetData(S::ZIVAD_ID_RUVE), nullptr);
    checkPrices(zivads.GetData(S::ZIVAD_ID_RUVE)->upgradeInfo, 20);

    // Every gun a reward can hand out has its gem value for a second copy.
    auto gems = Must(LoadGunValueGem());
    // These ids are listed by hand, so a new reward that hands out a gun needs its id added here
    // to be covered.
    for (int id : {1, 100, 2, 6, 107, 7, 8, 103, 108}) {
        EXPECT_TRUE(guns.GetData(id)) << id;
        // A missing id counts as 0 and fails the comparison, where a bare at() would throw and end
        // the test early.
        EXPECT_GT(gems.count(id) ? gems.at(id) : 0, 0) << id;
    }

    // Every recommendation names a gun at a level it can have.
    auto recommended = Must(_StaticRecommendGunData::Load());
    // Three difficulties times 24 stages gives 72 picks, and a gap in any of them stops the test
    // with the stage and difficulty in the message.
    for (Difficulty d : {Difficulty::Normal, Difficulty::Hard, Difficulty::Crazy})
        for (const auto& stage : StageIds()) {
            const auto* pick = recommended.GetData(d, stage);
            ASSERT_NE(pick, nullptr) << stage << " difficulty " << static_cast<int>(d);
            const auto* gun = guns.GetData(pick->id);
            ASSERT_NE(gun, nullptr) << stage;
            EXPECT_GE(pick->level, 1);
            // The number of price entries is also the highest level, so a gun with 10 entries may
            // be recommended at level 10 but not at 11.
            EXPECT_LE(pick->level, static_cast<int32_t>(gun->upgradeInfo.size())) << stage;
        }
}

TEST_F(ShippedContentTest, RanksAndTournamentTiersAscendFromZero) {
    auto ranks = Must(_StaticRankData::Load());
    auto names = Must(LoadRankNames());
    ASSERT_EQ(ranks.ranks.size(), 30u);
    for (size_t i = 0; i < ranks.ranks.size(); ++i) {
        const auto& rank = ranks.ranks[i];
        // Levels count from 1 while the list counts from 0, so entry 0 is level 1 and entry 29 is
        // level 30.
        EXPECT_EQ(rank.level, static_cast<int32_t>(i + 1));
        if (i == 0) {
            // With the first threshold at 0, a player without experience already has a rank.
            EXPECT_EQ(rank.exp, 0);
        } else {
            // Equal thresholds are refused as well, since two levels with the same experience
            // would leave one of them without a range of its own.
            EXPECT_GT(rank.exp, ranks.ranks[i - 1].exp) << "level " << rank.level;
        }
        // A name that is absent and a name that is empty both count as a failure.
        EXPECT_FALSE(names.count(rank.level) ? names.at(rank.level).empty() : true) << rank.level;
    }

    auto tiers = Must(_StaticTournamentRankData::Load());
    ASSERT_EQ(tiers.ranks.size(), 7u);
    for (size_t i = 0; i < tiers.ranks.size(); ++i) {
        EXPECT_EQ(tiers.ranks[i].rankIndex, static_cast<int32_t>(i));
        // The stored name must match the enum name for the same index, so reordering the enum or
        // the file alone breaks this check. Scores then have to rise strictly from 0, as with the
        // ranks.
        EXPECT_EQ(tiers.ranks[i].rankName, EnumName(static_cast<TournamentRank>(i)));
        if (i == 0) {
            EXPECT_EQ(tiers.ranks[i].score, 0);
        } else {
            EXPECT_GT(tiers.ranks[i].score, tiers.ranks[i - 1].score);
        }
    }
    auto top = Must(LoadTournamentTopRankRewards());
    for (int place = 0; place < 3; ++place) EXPECT_FALSE(top[place].empty()) << place;

    // Survival scores a kill by its unit's base score: every unit needs one.
    auto scores =
        Must(LoadJsonAs<OrderedMap<int32_t, int32_t>>(S::PATH_JSON_TOURNAMENT_SURVIVAL_UNIT_SCORE_DATA));
    // Another list kept by hand: a new enemy or boss has to be added here, and to the score table,
    // for its score to be checked.
    const int units[] = {
        S::ID_ENEMY_RIFLE,   S::ID_ENEMY_GENERAL,     S::ID_ENEMY_GRENADE,     S::ID_ENEMY_KNIFE,
        S::ID_ENEMY_SNIPER,  S::ID_ENEMY_FIRE,        S::ID_ENEMY_PARACHUTIST, S::ID_ENEMY_MONKEY,
        S::ID_ENEMY_SPIDER,  S::ID_ENEMY_MARINE,      S::ID_ENEMY_BAZOOKA,     S::ID_ENEMY_HELICOPTER,
        S::ID_ENEMY_BOMBER,  S::ID_ENEMY_TANK,        S::ID_ENEMY_TANK_CANNON, S::ID_BOSS_MEGATRON,
        S::ID_BOSS_MEGATANK, S::ID_BOSS_VENOM,        S::ID_BOSS_SUBMARINE,    S::ID_BOSS_PROFESSOR,
        S::ID_BOSS_MONKEY,   S::ID_BOSS_MONKEY_MINION};
    for (int unit : units) {
        const int32_t* score = scores.Find(unit);
        // Find gives null for an absent unit, so the pointer is tested before the score is read. A
        // score of 0 fails too.
        EXPECT_TRUE(score && *score > 0) << "unit " << unit;
    }
}

TEST_F(ShippedContentTest, SkillTreeMatchesItsSlotsAndTheStartingRecord) {
    auto skills = Must(_StaticZivadSkillData::Load());
    // 18 slots make three columns of six, which the divisions by 6 below depend on.
    ASSERT_EQ(skills.skills.size(), 18u);
    for (size_t slot = 0; slot < skills.skills.size(); ++slot) {
        const auto& skill = skills.skills[slot];
        SCOPED_TRACE(skill.skillName);
        // The id equals the position in the list, so the slot arithmetic below holds for ids as
        // well.
        EXPECT_EQ(skill.id, static_cast<int32_t>(slot));
        EXPECT_EQ(skill.zivadId, S::ZIVAD_ID_RUVE);
        // Integer division gives the column: slot 7 is in column 1 and slot 12 in column 2. The
        // remainder gives the place within it, so slots 5, 11 and 17 have remainder 5 and must be
        // active.
        EXPECT_EQ(skill.catergory, static_cast<SkillCatergory>(slot / 6));
        // The last slot of each column is its active skill.
        EXPECT_EQ(skill.type, slot % 6 == 5 ? SkillType::Active : SkillType::Passive);
        // A level without a value reads -1 in a stage; a missing price cannot be paid.
        EXPECT_EQ(skill.values.size(), static_cast<size_t>(skill.maxLevel));
        // Both lists need one entry per level: a skill with maxLevel 5 has five values and five
        // prices.
        EXPECT_EQ(skill.upgradePrice.size(), static_cast<size_t>(skill.maxLevel));
        EXPECT_NE(skill.descriptionMain.find("{0}"), std::string::npos);
        if (skill.isRequirePreviousSkill) {
            const auto* parent = skills.GetData(skill.requireSkillId);
            ASSERT_NE(parent, nullptr);
            // Learnable in order: the parent sits earlier in the same column.
            EXPECT_LT(parent->id, skill.id);
            // The id check above already rules out loops, since ids fall with each step from a
            // skill to its parent.
            EXPECT_EQ(parent->catergory, skill.catergory);
        }
    }

    // A skill missing from the starting record could never be raised.
    auto text = Resources::LoadText(S::PATH_JSON_NEW_PLAYER_ZIVAD_SKILL_DATA);
    ASSERT_TRUE(text.ok()) << text.error();
    auto start = RecordFromText<_PlayerZivadSkillData>(*text, _PlayerZivadSkillData::KEY);
    ASSERT_TRUE(start.ok()) << start.error();
    const auto* tree = start->GetZivadSkillProgress(S::ZIVAD_ID_RUVE);
    ASSERT_NE(tree, nullptr);
    // Equal sizes, with each table skill found in the loop below, mean the starting record carries
    // no skill that the table lacks.
    EXPECT_EQ(tree->size(), skills.skills.size());
    for (const auto& skill : skills.skills) {
        ASSERT_TRUE(tree->Contains(skill.id)) << skill.id;
        EXPECT_EQ(tree->GetSkillLevel(skill.id), 0);
    }
}

TEST_F(ShippedContentTest, QuestsAndAchievementsCoverEveryKind) {
    auto quests = Must(_StaticDailyQuestData::Load());
    // Walking the enum's own name table means that a quest kind added there fails here until the
    // data file has an entry for it.
    for (const auto& [type, name] : EnumNames<DailyQuestType>::table) {
        const auto* quest = quests.GetData(type);
        ASSERT_NE(quest, nullptr) << name;
        EXPECT_GT(quest->value, 0) << name;
        EXPECT_FALSE(quest->rewards.empty()) << name;
    }
    // The starting quests are shown from the table.
    auto text = Resources::LoadText(S::PATH_JSON_NEW_PLAYER_DAILY_QUEST_DATA);
    ASSERT_TRUE(text.ok()) << text.error();
    auto start = RecordFromText<_PlayerDailyQuestData>(*text, _PlayerDailyQuestData::KEY);
    ASSERT_TRUE(start.ok()) << start.error();
    EXPECT_FALSE(start->empty());
    // A new player must not start with a quest that already counts as ready, which takes both the
    // stored progress and the table's target values into account.
    EXPECT_EQ(start->GetNumberReadyQuest(quests), 0);

    auto achievements = Must(_StaticAchievementData::Load());
    std::set<AchievementType> seen;
    for (const auto& achievement : achievements.achievements) {
        const char* name = EnumName(achievement.type).data();
        // insert reports false in second when the type is already in the set, which exposes an
        // achievement listed twice.
        EXPECT_TRUE(seen.insert(achievement.type).second) << "twice: " << name;
        EXPECT_GE(achievement.milestones.size(), 3u) << name;
        EXPECT_LE(achievement.milestones.size(), 5u) << name;
        for (size_t m = 0; m < achievement.milestones.size(); ++m) {
            EXPECT_FALSE(achievement.milestones[m].rewards.empty()) << name;
            if (m > 0) {
                // Requirements must rise strictly: 10, 50, 100 pass, while 10, 50, 50 fail at m =
                // 2.
                EXPECT_GT(achievement.milestones[m].requirement, achievement.milestones[m - 1].requirement)
                    << name;
            }
        }
    }
    // With duplicates reported above, a full count here means that no achievement kind is absent
    // from the file.
    EXPECT_EQ(seen.size(), EnumNames<AchievementType>::table.size());

    auto texts = Must(LoadQuestDescriptions());
    // The keys are named one by one, so a new quest description key must be added to this list to
    // be covered. An absent key and an empty text fail alike.
    for (const char* key :
         {S::KEY_DESCRIPTION_QUEST_FINISH_STAGE, S::KEY_DESCRIPTION_QUEST_FINISH_STAGE_IN_TIME,
          S::KEY_DESCRIPTION_QUEST_FINISH_STAGE_WITHOUT_REVIVE, S::KEY_DESCRIPTION_QUEST_COMBO_KILL,
          S::KEY_DESCRIPTION_QUEST_COMBO_KILL_BY_SPECIAL_GUN, S::KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_GRENADE,
          S::KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_KNIFE, S::KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_SPECIAL_GUN,
          S::KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS, S::KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS_IN_TIME,
          S::KEY_DESCRIPTION_QUEST_KILL_TANK_BY_GRENADE, S::KEY_DESCRIPTION_QUEST_REMAINING_HP,
          S::KEY_DESCRIPTION_QUEST_BOAT_NOT_HIT_OBSTACLE, S::KEY_DESCRIPTION_QUEST_USE_BOOSTER_DAMAGE,
          S::KEY_DESCRIPTION_QUEST_USE_GRENADES, S::KEY_DESCRIPTION_KILL_BOSS_MONKEY_BY_GRENADE})
        EXPECT_FALSE(texts.count(key) ? texts.at(key).empty() : true) << key;
}

TEST_F(ShippedContentTest, DeveloperRecordsHoldEverythingAtItsCap) {
    auto guns = Must(_StaticGunData::Load());
    auto text = Resources::LoadText("JSON/TMP/max_gun_data");
    ASSERT_TRUE(text.ok()) << text.error();
    auto owned = RecordFromText<_PlayerGunData>(*text, _PlayerGunData::KEY);
    ASSERT_TRUE(owned.ok()) << owned.error();
    // Equal sizes plus the Contains check in the loop show that the record owns the same guns as
    // the table.
    EXPECT_EQ(owned->size(), guns.guns.size());
    for (const auto& [id, gun] : guns.guns) {
        SCOPED_TRACE(gun.gunName);
        ASSERT_TRUE(owned->Contains(id));
        // The cap comes from the table, so adding an upgrade price to a gun also requires raising
        // its level in the developer record.
        const int32_t cap = static_cast<int32_t>(gun.upgradeInfo.size());
        EXPECT_EQ(owned->GetGunLevel(id), cap);
        if (!gun.isSpecialGun) {
            // An ordinary gun keeps no ammunition count in the record, so it must read 0 and the
            // magazine checks below do not apply to it.
            EXPECT_EQ(owned->GetGunAmmo(id), 0);
            continue;
        }
        EXPECT_GT(owned->GetGunAmmo(id), 0);
        // A full magazine is the cap-level asset's, once the stat assets are in.
        if (Resources::Resolve(StaticValue::FormatPath(gun.statsPath, {cap})).ok()) {
            auto stats = GameResourcesUtils::GetGunStats(id, cap);
            ASSERT_TRUE(stats.ok()) << stats.error();
            EXPECT_EQ(owned->GetGunAmmo(id), (*stats)->ammo);
        }
    }

    auto stages = Must(_StaticCampaignStageData::Load());
    auto progressText = Resources::LoadText("JSON/TMP/max_campaign_progress");
    ASSERT_TRUE(progressText.ok()) << progressText.error();
    auto progress = RecordFromText<_PlayerCampaignStageProgressData>(*progressText,
                                                                     _PlayerCampaignStageProgressData::KEY);
    ASSERT_TRUE(progress.ok()) << progress.error();
    EXPECT_EQ(progress->size(), stages.stages.size());
    // All three flags of each stage must be set. The equal sizes above also rule out progress for
    // stages that the table does not have.
    for (const auto& stage : stages.stages)
        EXPECT_EQ(progress->GetProgress(stage.stageNameId), (std::vector<bool>{true, true, true}))
            << stage.stageNameId;
}

}  // namespace
}  // namespace zivad
