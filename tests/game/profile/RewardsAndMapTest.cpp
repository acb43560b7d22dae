// Granting rewards (each kind to its record, owned guns as gems, static lists
// never rewritten) and the campaign look-ups on stage ids.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameData.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticRankData.h"
#include "game/profile/MapUtils.h"
#include "game/profile/RewardUtils.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerCampaignProgressData.h"
#include "game/profile/records/PlayerGrenadeData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/profile/records/PlayerMeleeWeaponData.h"
#include "game/profile/records/PlayerProfile.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "tests/game/core/BootTestSupport.h"
#include "tests/game/profile/ProfileTestSupport.h"

namespace zivad::test {
namespace {

// Fixture for grants. SetUp fills the static tables with four guns (ids 0, 1, 2 and 6), grenades
// 500 and 501, one melee weapon and two ranks, then gives the player empty records apart from gun
// 0. Tests call RewardUtils::Receive or ReceiveNewGun and read the outcome from the records in
// GameData, which are replaced before each test so nothing carries over.
class Rewards : public GameTest {
protected:
    void SetUp() override {
        // Opened before the records exist because grants are saved through the profile: a test
        // below reads player_gun_data back out of settings.
        ASSERT_TRUE(ProfileManager::Init(*settings, ProfileSecrets{}));
        auto guns = std::make_shared<_StaticGunData>();
        for (auto [id, special] : {std::pair{0, false}, {1, false}, {2, false}, {6, false}}) {
            StaticGunData gun;
            gun.id = id;
            gun.isSpecialGun = special;
            // The five entries are what the two-level raise runs into: gun 6 at level 4 stops at 5
            // instead of reaching 6.
            gun.upgradeInfo.assign(5, 100);
            guns->guns.Insert(id, gun);
        }
        GameData::staticGunData = guns;
        auto grenades = std::make_shared<_StaticGrenadeData>();
        grenades->grenades.Insert(500, {500, "F1", "", 0, 0, 0, 10, {0, 1}, {}});
        grenades->grenades.Insert(501, {501, "Tet", "", 0, 0, 0, 10, {0, 1}, {}});
        GameData::staticGrenadeData = grenades;
        auto melee = std::make_shared<_StaticMeleeWeaponData>();
        melee->weapons.Insert(601, {601, "Pan", "", 0, 0, 0, {0, 1, 2, 3, 4}, {}});
        GameData::staticMeleeWeaponData = melee;
        auto ranks = std::make_shared<_StaticRankData>();
        // Level 2 starts at 100 experience, so the 150 granted below lifts a new player from level
        // 1 to level 2.
        ranks->ranks = {{1, 0, {}, {}}, {2, 100, {}, {}}};
        GameData::staticRankData = ranks;
        GameData::rankNames = std::make_shared<std::map<int, std::string>>();
        // M4 and Scar-H trade for gems once owned; the Bullpup has no gem value.
        GameData::gunValueGem = std::make_shared<std::map<int, int>>(std::map<int, int>{{1, 40}, {2, 60}});

        GameData::playerProfile = std::make_shared<_PlayerProfile>();
        GameData::playerResources = std::make_shared<_PlayerResourcesData>();
        GameData::playerBoosters = std::make_shared<_PlayerBoosterData>();
        GameData::playerGrenades = std::make_shared<_PlayerGrenadeData>();
        GameData::playerMeleeWeapons = std::make_shared<_PlayerMeleeWeaponData>();
        GameData::playerGuns = std::make_shared<_PlayerGunData>();
        // Fields are id, level, ammo and isNew. One gun owned from the start lets the tests tell
        // "added beside" from "replaced".
        GameData::playerGuns->Insert(0, {0, 1, 0, false});
    }
};

TEST_F(Rewards, EachKindReachesItsRecord) {
    const std::vector<RewardData> rewards = {
        {RewardType::Coin, 120}, {RewardType::Gem, 7},           {RewardType::Stamina, 3},
        {RewardType::Medal, 2},  {RewardType::TournamentTicket, 1}, {RewardType::Exp, 150},
        {RewardType::BoosterHp, 2}, {RewardType::BoosterCritical, 1}, {RewardType::GrenadeTet, 4},
        {RewardType::MeleeWeaponPan, 1}, {RewardType::GunM4, 1},
    };
    // Receive returns the list of what was really given, which can differ from the list asked for
    // when a gun is traded, or an error text.
    auto granted = RewardUtils::Receive(rewards);
    ASSERT_TRUE(granted) << granted.error();
    EXPECT_EQ(*granted, rewards) << "nothing owned yet, so nothing traded";
    const _PlayerResourcesData& r = *GameData::playerResources;
    // Comparing the five counters as one vector prints them together on failure, so a reward that
    // landed in the wrong counter is easy to spot.
    EXPECT_EQ((std::vector<int32_t>{r.coin, r.gem, r.stamina, r.medal, r.tournamentTicket}),
              (std::vector<int32_t>{120, 7, 3, 2, 1}));
    EXPECT_EQ(GameData::playerProfile->level, 2);
    EXPECT_EQ(GameData::playerBoosters->GetQuantityHave(BoosterType::Hp), 2);
    EXPECT_EQ(GameData::playerBoosters->GetQuantityHave(BoosterType::Critical), 1);
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(501), 4);
    EXPECT_TRUE(GameData::playerMeleeWeapons->Contains(601));
    ASSERT_TRUE(GameData::playerGuns->Contains(1));
    // A gun granted for the first time starts at level 1 with no ammunition and is flagged as new;
    // gun 0 keeps its false flag in the stored text below.
    EXPECT_EQ(*GameData::playerGuns->Find(1), (PlayerGunData{1, 1, 0, true}));
    // Reads the encrypted store instead of the record in memory, which proves that the grant also
    // saved the gun record.
    EXPECT_EQ(StoredText(*settings, "player_gun_data"),
              R"({"0":{"id":0,"level":1,"ammo":0,"isNew":false},"1":{"id":1,"level":1,"ammo":0,"isNew":true}})");
}

TEST_F(Rewards, AnOwnedGunIsGivenAsGemsAndTheStaticListStaysAsItWas) {
    GameData::playerGuns->Insert(2, {2, 3, 0, false});
    // A table's list is const: the grant works on its own copy.
    const std::vector<RewardData> table = {{RewardType::GunScarH, 1}, {RewardType::Coin, 10}};
    auto granted = RewardUtils::Receive(table);
    ASSERT_TRUE(granted);
    // The gems take the gun's place in the list, so the order of the rewards is kept: GunScarH is
    // gun 2, worth 60 gems in the table from SetUp.
    EXPECT_EQ(*granted, (std::vector<RewardData>{{RewardType::Gem, 60}, {RewardType::Coin, 10}}));
    EXPECT_EQ(table[0].type, RewardType::GunScarH);
    EXPECT_EQ(GameData::playerResources->gem, 60);
    // A traded gun keeps its level; the raise by two levels is for owned guns that have no gem
    // value.
    EXPECT_EQ(GameData::playerGuns->GetGunLevel(2), 3);
}

TEST_F(Rewards, ReceiveNewGunOfAnOwnedGunWithoutGemValueRaisesTwoLevelsWithinTheCap) {
    // Gun 6 has no entry in gunValueGem, so receiving it again raises its level: 4 + 2 is 6, held
    // at the cap of 5.
    GameData::playerGuns->Insert(6, {6, 4, 0, false});
    ASSERT_TRUE(GameData::playerGuns->ReceiveNewGun(6));
    EXPECT_EQ(GameData::playerGuns->GetGunLevel(6), 5);
    // The first call adds gun 1 to the record. The second finds it owned and pays its 40 gems
    // instead.
    ASSERT_TRUE(GameData::playerGuns->ReceiveNewGun(1));
    ASSERT_TRUE(GameData::playerGuns->ReceiveNewGun(1));
    EXPECT_EQ(GameData::playerResources->gem, 40) << "the second M4 is worth its gems";
    // The three are gun 0 from SetUp, gun 6 inserted above and gun 1 just received.
    EXPECT_EQ(GameData::playerGuns->GetNumberOfNormalGun(*GameData::staticGunData), 3);
    EXPECT_EQ(GameData::playerGuns->GetNumberOfSpecialGun(*GameData::staticGunData), 0);
    // An id without static data is not an error: the call succeeds and leaves the record without
    // it.
    ASSERT_TRUE(GameData::playerGuns->ReceiveNewGun(4242));
    EXPECT_FALSE(GameData::playerGuns->Contains(4242));
}

TEST_F(Rewards, AMissingRecordIsAnErrorNotACrash) {
    // Drops the record as if it had never been loaded. The grant must then fail with a message
    // that names the record.
    GameData::playerBoosters.reset();
    auto granted = RewardUtils::Receive({{RewardType::BoosterSpeed, 1}});
    ASSERT_FALSE(granted);
    EXPECT_NE(granted.error().find("boosters"), std::string::npos);
}

// Fixture for the stage look-ups: three maps of eight stages, "1.1" to "3.8", and an empty
// progress record. MapUtils reads both through GameData, so what a test passes with Pass is
// visible to the look-ups that follow.
class Map : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProfileManager::Init(*settings, ProfileSecrets{}));
        auto stages = std::make_shared<_StaticCampaignStageData>();
        for (int map = 1; map <= 3; ++map)
            for (int stage = 1; stage <= 8; ++stage) {
                StaticCampaignStageData record;
                record.stageNameId = MapUtils::StageId(map, stage);
                record.map = static_cast<MapType>(map);
                // Rewards exist for Hard alone and grow with the stage number, so stage 4 pays 400
                // coins and a look-up on another difficulty has to come back empty.
                record.rewards.Insert(Difficulty::Hard, {{RewardType::Coin, 100 * stage}});
                stages->stages.push_back(record);
            }
        GameData::staticCampaignStageData = stages;
        GameData::playerCampaignStageProgress = std::make_shared<_PlayerCampaignStageProgressData>();
    }
    // Records one passed stage the way the game does and hands back the status, so callers can
    // assert that it was accepted.
    Status Pass(const std::string& id, Difficulty d) { return MapUtils::UnlockCampaignProgress({id, d}); }
};

TEST_F(Map, StageIdsParseWithoutThrowing) {
    struct Case {
        const char* text;
        std::optional<StageNumber> want;
    };
    // An id is two positive whole numbers with one dot between them and nothing else. Zero, a
    // sign, a leading space and a third part are refused, and so is 99999999999, which is too
    // large for 32 bits.
    const Case cases[] = {
        {"1.1", StageNumber{1, 1}}, {"3.8", StageNumber{3, 8}}, {"12.30", StageNumber{12, 30}},
        {"", std::nullopt},        {"1", std::nullopt},        {"1.", std::nullopt},
        {".1", std::nullopt},      {"a.b", std::nullopt},      {"1.1.1", std::nullopt},
        {"-1.2", std::nullopt},    {"0.1", std::nullopt},      {"99999999999.1", std::nullopt},
        {" 1.1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MapUtils::ParseStageId(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(MapUtils::GetMapType("2.5"), 2);
    // An id that cannot be parsed gives map 0, a number no real map has because maps count from 1.
    EXPECT_EQ(MapUtils::GetMapType("junk"), 0);
}

TEST_F(Map, NextStageRunsThroughTheMapsAndStopsAtTheLast) {
    EXPECT_EQ(MapUtils::GetNextStage({"1.3", Difficulty::Hard}).id, "1.4");
    EXPECT_EQ(MapUtils::GetNextStage({"1.3", Difficulty::Hard}).difficulty, Difficulty::Hard);
    // Stage 8 is the last of its map, so the next one is the first stage of the following map; the
    // difficulty is carried along unchanged.
    EXPECT_EQ(MapUtils::GetNextStage({"1.8", Difficulty::Normal}).id, "2.1");
    // After the very last stage the same id comes back, not an empty one.
    EXPECT_EQ(MapUtils::GetNextStage({"3.8", Difficulty::Normal}).id, "3.8");
    EXPECT_TRUE(MapUtils::IsLastStageInMap("2.8"));
    EXPECT_FALSE(MapUtils::IsLastStageInMap("2.7"));
    EXPECT_TRUE(MapUtils::IsLastMap(3));
    EXPECT_TRUE(MapUtils::IsLastDifficulty(Difficulty::Crazy));
    EXPECT_EQ(MapUtils::GetMapName(2), "MUTANT LAB");
    // The fixture and the names end at map 3; a number beyond that gives an empty name.
    EXPECT_EQ(MapUtils::GetMapName(4), "");
}

TEST_F(Map, FrontierIsTheStageAfterTheFurthestPassedEvenAfterReplayingAnEarlierOne) {
    // With nothing passed yet the frontier is the very first stage.
    EXPECT_EQ(MapUtils::GetCurrentProgressStageId(), "1.1");
    for (int stage = 1; stage <= 8; ++stage) ASSERT_TRUE(Pass(MapUtils::StageId(1, stage), Difficulty::Normal));
    ASSERT_TRUE(Pass("2.1", Difficulty::Normal));
    // All of map 1 and then 2.1 are passed, so the frontier is 2.2.
    EXPECT_EQ(MapUtils::GetCurrentProgressStageId(), "2.2");
    // The skipped "1.x on Hard" replay is the latest entry but not the frontier.
    ASSERT_TRUE(Pass("1.2", Difficulty::Hard));
    // The table has no stage 1.10, yet passing it is accepted, and the frontier stays in map 2
    // because the map number is compared first.
    ASSERT_TRUE(Pass("1.10", Difficulty::Normal));  // numeric order, not text order
    EXPECT_EQ(MapUtils::GetCurrentProgressStageId(), "2.2");
}

TEST_F(Map, PassingOnHardFirstGivesOneStarAndOpensCrazy) {
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty("1.4"), Difficulty::Normal);
    ASSERT_TRUE(Pass("1.4", Difficulty::Hard));
    // One flag for each difficulty, in the order Normal, Hard, Crazy. Passing Hard sets its own
    // flag and does not fill in Normal.
    EXPECT_EQ(GameData::playerCampaignStageProgress->GetProgress("1.4"), (std::vector<bool>{false, true, false}));
    // The highest pass decides: Hard is passed, so Crazy is open even though Normal never was.
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty("1.4"), Difficulty::Crazy);
    EXPECT_EQ(MapUtils::GetNumberOfStar("1.4"), 1);
    EXPECT_TRUE(MapUtils::IsStagePassed("1.4", Difficulty::Hard));
    EXPECT_FALSE(MapUtils::IsStagePassed("1.4", Difficulty::Normal));
    // Taken before 1.5 is passed, so the text compared further down holds 1.4 alone.
    const std::string stored = StoredText(*settings, "player_campaign_stage_progress_data").value_or("");
    // Passing it again changes nothing and writes nothing.
    ASSERT_TRUE(Pass("1.4", Difficulty::Hard));
    ASSERT_TRUE(Pass("1.5", Difficulty::Normal));
    ASSERT_TRUE(Pass("1.5", Difficulty::Hard));
    ASSERT_TRUE(Pass("1.5", Difficulty::Crazy));
    EXPECT_EQ(MapUtils::GetHighestPlayableDifficulty("1.5"), Difficulty::Crazy);
    // One star for 1.4, passed on Hard, and three for 1.5, passed on all three difficulties.
    EXPECT_EQ(MapUtils::GetNumberOfStarOfMap(1), 4);
    EXPECT_EQ(MapUtils::GetNumberOfStarOfMap(2), 0);
    EXPECT_EQ(stored, R"({"1.4":[false,true,false]})");
    EXPECT_EQ(MapUtils::GetStaticRewards("1.4", Difficulty::Hard), (std::vector<RewardData>{{RewardType::Coin, 400}}));
    EXPECT_TRUE(MapUtils::GetStaticRewards("1.4", Difficulty::Crazy).empty());
    // A stage missing from the table gives an empty list, not an error.
    EXPECT_TRUE(MapUtils::GetFirstTimeRewards("9.9", Difficulty::Normal).empty());
}

}  // namespace
}  // namespace zivad::test
