// The start-up loader of the player's records: a first start stores the
// starting records and equipment, stored records are kept, damaged ones start
// over alone, the earlier campaign form is converted once, and the repairs,
// tutorial checks, pack flags and resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "game/core/GameData.h"
#include "game/data/StaticAchievementData.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticZivadData.h"
#include "game/profile/MapUtils.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/records/PlayerAchievementData.h"
#include "game/profile/records/PlayerCampaignProgressData.h"
#include "game/profile/records/PlayerGrenadeData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/profile/records/PlayerMeleeWeaponData.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/profile/records/PlayerTutorialData.h"
#include "game/profile/records/PlayerZivadData.h"
#include "support/TempDir.h"
#include "tests/game/core/BootTestSupport.h"
#include "tests/game/profile/ProfileTestSupport.h"

namespace zivad::test {
namespace {

// Starting records by resource name, as the content ships them.
const std::map<std::string, std::string> STARTING = {
    {"new_player_profile", R"({"level":1,"exp":0})"},
    {"new_player_resources_data", R"({"coin":500,"gem":10,"stamina":30,"medal":0,"tournamentTicket":2})"},
    {"new_player_zivad_data", R"({"0":{"id":0,"level":1}})"},
    {"new_player_zivad_skill_data", R"({"0":{"0":0,"1":0}})"},
    {"new_player_gun_data", R"({"0":{"id":0,"level":1,"ammo":0,"isNew":false}})"},
    {"new_player_grenades_data", R"({"500":{"id":500,"level":1,"quantity":5,"isNew":false}})"},
    {"new_player_melee_weapon_data", R"({"600":{"id":600,"level":1,"isNew":false}})"},
    {"new_player_campaign_stage_progress_data", R"({})"},
    {"new_player_campaign_reward_progress_data", R"({"Map_1_Desert":[false,false,false]})"},
    {"new_player_booster_data", R"({"Hp":1})"},
    {"new_player_selecting_booster", R"([])"},
    {"new_player_daily_quest_data", R"([])"},
    {"new_player_achievement_data", R"({})"},
    {"new_player_tutorial_data", R"({})"},
};

// Profile key of each starting record.
const std::map<std::string, std::string> KEY_OF = {
    {"new_player_profile", "player_profile"},
    {"new_player_resources_data", "player_resources_data"},
    {"new_player_zivad_data", "player_zivad_data"},
    {"new_player_zivad_skill_data", "player_zivad_skill_data"},
    {"new_player_gun_data", "player_gun_data"},
    {"new_player_grenades_data", "player_grenades_data"},
    {"new_player_melee_weapon_data", "player_melee_weapon_data"},
    {"new_player_campaign_stage_progress_data", "player_campaign_stage_progress_data"},
    {"new_player_campaign_reward_progress_data", "player_campaign_reward_progress_data"},
    {"new_player_booster_data", "player_booster_data"},
    {"new_player_selecting_booster", "player_selecting_booster"},
    {"new_player_daily_quest_data", "player_daily_quest_data"},
    {"new_player_achievement_data", "player_achievement_data"},
    {"new_player_tutorial_data", "player_tutorial_data"},
};

// Builds a gun table entry whose upgradeInfo has one price per level, so cap is also the highest
// level: with 5 entries, a stored level 9 is brought down to 5.
StaticGunData Gun(int id, bool special, int cap) {
    StaticGunData gun;
    gun.id = id;
    gun.isSpecialGun = special;
    gun.gunName = "gun " + std::to_string(id);
    gun.upgradeInfo.assign(static_cast<size_t>(cap), 100);
    return gun;
}

// Gives each test its own assets folder holding the starting records, an open profile and small
// game tables. Tests put text under profile keys with Store, replace resources with Write, call
// LoadAll, then compare the stored text with the live objects in GameData. The tables matter as
// much as the records, since the loader checks owned and equipped ids against them.
class Loader : public GameTest {
protected:
    void SetUp() override {
        // The root must point at the temporary folder before a load, because the loader finds its
        // starting records through Resources.
        Resources::SetAssetsRoot(dir.str());
        for (const auto& [name, text] : STARTING) Write(PlayerRecordsLoader::PATH_NEW_PLAYER + name, text);
        ASSERT_TRUE(ProfileManager::Init(*settings, ProfileSecrets{}));

        auto guns = std::make_shared<_StaticGunData>();
        // Normal guns are 0, 1 and 6, special ones 107 and 108. Tests use other ids, such as 42
        // and 77, as guns the table lacks.
        for (auto [id, special] : {std::pair{0, false}, {1, false}, {6, false}, {107, true}, {108, true}})
            guns->guns.Insert(id, Gun(id, special, 5));
        GameData::staticGunData = guns;
        auto grenades = std::make_shared<_StaticGrenadeData>();
        grenades->grenades.Insert(500, {500, "F1", "", 0, 0, 0, 10, {0, 100, 200}, {}});
        grenades->grenades.Insert(501, {501, "Tet", "", 0, 0, 0, 10, {0, 100, 200}, {}});
        GameData::staticGrenadeData = grenades;
        auto melee = std::make_shared<_StaticMeleeWeaponData>();
        melee->weapons.Insert(600, {600, "Knife", "", 0, 0, 0, {0, 100, 200}, {}});
        melee->weapons.Insert(601, {601, "Pan", "", 0, 0, 0, {0, 100, 200}, {}});
        GameData::staticMeleeWeaponData = melee;
        auto zivads = std::make_shared<_StaticZivadData>();
        zivads->zivads.Insert(0, {0, "Ruve", "", "", std::vector<int32_t>(10, 100)});
        GameData::staticZivadData = zivads;
        auto achievements = std::make_shared<_StaticAchievementData>();
        StaticAchievementData kill;
        kill.type = AchievementType::KILL_ENEMY;
        // The only achievement in the table, so a stored record of another type has no match.
        achievements->achievements.push_back(kill);
        GameData::staticAchievementData = achievements;
    }
    void TearDown() override {
        // Clears what was loaded from the temporary folder, so that a later test can't be served
        // this test's resources, then puts the default root back.
        Resources::ClearCache();
        Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    }

    void Write(const std::string& resourcePath, const std::string& text) {
        // Resources are named without folder prefix or extension; on disk they lie under Resources
        // with .json added. Writing the same name again replaces the file, which lets a test spoil
        // a starting record that SetUp wrote.
        std::filesystem::path file = dir.path() / "Resources" / (resourcePath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Stores a record's text under its key as an earlier run would have.
    void Store(StringProfileData UserProfile::*field, const std::string& text) {
        // The member pointer selects the profile field. A failed ASSERT here leaves only this
        // helper and not the calling test, which runs on with the failure recorded.
        ASSERT_TRUE((ProfileManager::Profile().*field).Set(text));
    }
    // Keeps a key that was never stored apart from one that holds an empty text, which the
    // campaign conversion test relies on.
    std::string Stored(const char* key) { return StoredText(*settings, key).value_or("<absent>"); }
    UserProfile& Profile() { return ProfileManager::Profile(); }

    TempDir dir{"zivad-loader"};
};

TEST_F(Loader, FirstStartStoresEveryStartingRecordAndTheStartingEquipment) {
    // Whatever an earlier half-finished start left in the equipment keys.
    ASSERT_TRUE(Profile().gunNormalId.Set(6));
    ASSERT_TRUE(Profile().grenadeId.Set(501));
    ASSERT_TRUE(Profile().meleeWeaponId.Set(601));
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());

    // Compared as text, so the loader must write each starting record back byte for byte, in the
    // same field order.
    for (const auto& [name, text] : STARTING) EXPECT_EQ(Stored(KEY_OF.at(name).c_str()), text) << name;
    EXPECT_EQ(Profile().zivadId.Get(), 0);
    EXPECT_EQ(Profile().gunNormalId.Get(), 0);
    // -1 means that no special gun is equipped; the starting guns hold only the normal gun 0.
    EXPECT_EQ(Profile().gunSpecialId.Get(), -1);
    EXPECT_EQ(Profile().grenadeId.Get(), 500);
    EXPECT_EQ(Profile().meleeWeaponId.Get(), 600);
    EXPECT_EQ(GameData::playerResources->coin, 500);
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(500), 5);
}

TEST_F(Loader, StoredRecordsAreKeptAndADamagedOneAloneStartsOver) {
    Store(&UserProfile::playerResourcesData, R"({"coin":77,"gem":3,"stamina":1,"medal":2,"tournamentTicket":0})");
    Store(&UserProfile::playerGunData,
          R"({"0":{"id":0,"level":2,"ammo":0,"isNew":false},"1":{"id":1,"level":3,"ammo":0,"isNew":true}})");
    ASSERT_TRUE(Profile().gunNormalId.Set(1));
    // A level below 1 is refused by the strict reader.
    Store(&UserProfile::playerMeleeWeaponData, R"({"600":{"id":600,"level":0,"isNew":false}})");
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());

    EXPECT_EQ(GameData::playerResources->coin, 77);
    EXPECT_EQ(GameData::playerGuns->GetGunLevel(1), 3);
    EXPECT_EQ(Profile().gunNormalId.Get(), 1) << "equipment of kept guns stays";
    // Only the damaged key gets its starting text; the guns and resources checked above keep their
    // stored values.
    EXPECT_EQ(Stored("player_melee_weapon_data"), STARTING.at("new_player_melee_weapon_data"));
    EXPECT_EQ(GameData::playerMeleeWeapons->GetMeleeWeaponLevel(600), 1);

    // A second visit re-reads the keys: a change made meanwhile shows.
    ASSERT_TRUE(GameData::playerResources->ReceiveCoin(23));
    // Drops the live object, so the 100 below, 77 + 23, can only come from what ReceiveCoin saved.
    GameData::playerResources.reset();
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
    EXPECT_EQ(GameData::playerResources->coin, 100);
}

TEST_F(Loader, EarlierCampaignProgressIsConvertedOnce) {
    // The earlier form groups stages by difficulty, while the new one gives each stage three
    // flags, with Normal first, Hard second and Crazy third.
    Store(&UserProfile::playerCampaignProgessData,
          R"({"Normal":{"stageProgress":{"1.1":[true],"1.2":[true],"bad":[true]}},)"
          R"("Hard":{"stageProgress":{"1.1":[true],"2.3":[false]}}})");
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());

    // The old key is emptied and not removed, so the next start finds nothing to convert and can't
    // overwrite newer progress.
    EXPECT_EQ(Stored("player_campaign_progress_data"), "");
    // Being listed under a difficulty sets its flag, whatever the listed value: 2.3 has [false]
    // under Hard and becomes [false,true,false]. Stage 1.1 is listed under both and gets two
    // flags, and "bad" is dropped because it is no map and stage.
    const std::string converted = R"({"1.1":[true,true,false],"1.2":[true,false,false],"2.3":[false,true,false]})";
    EXPECT_EQ(Stored("player_campaign_stage_progress_data"), converted);

    // Once only: a later start reads the stage key as it is.
    ASSERT_TRUE(MapUtils::UnlockCampaignProgress({"1.2", Difficulty::Crazy}));
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
    // The Crazy unlock of 1.2 must survive the second load; converting again would bring back the
    // earlier text.
    EXPECT_NE(Stored("player_campaign_stage_progress_data"), converted);
    EXPECT_TRUE(GameData::playerCampaignStageProgress->GetProgress("1.2")[2]);
}

TEST_F(Loader, StageIdsThatAreNotMapAndStageAreSkipped) {
    // Only the first id is usable: "x.y" has no numbers, "1." has no stage, and 9999999999 is
    // above 2147483647, the largest 32-bit int. The bad ids are dropped one by one, and the good
    // one beside them stays.
    Store(&UserProfile::playerCampaignStageProgessData,
          R"({"1.1":[true,false,false],"x.y":[true,false,false],"1.":[true,false,false],"9999999999.1":[true,false,false]})");
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
    ASSERT_EQ(GameData::playerCampaignStageProgress->size(), 1u);
    EXPECT_TRUE(GameData::playerCampaignStageProgress->Contains("1.1"));
}

TEST_F(Loader, EquippedGrenadeTheTableLacksIsDroppedForTheF1) {
    // Grenade 999 is well formed and owned, so the strict reader accepts it; it goes because the
    // table has only 500 and 501.
    Store(&UserProfile::playerGrenadeData,
          R"({"500":{"id":500,"level":1,"quantity":2,"isNew":false},"999":{"id":999,"level":1,"quantity":4,"isNew":false}})");
    ASSERT_TRUE(Profile().grenadeId.Set(999));
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
    EXPECT_EQ(Profile().grenadeId.Get(), 500);
    EXPECT_FALSE(GameData::playerGrenades->Contains(999));
    // The removal is saved as well, and the kept grenade still has its stored quantity of 2, not
    // the 5 of the starting record.
    EXPECT_EQ(Stored("player_grenades_data"), R"({"500":{"id":500,"level":1,"quantity":2,"isNew":false}})");
}

TEST_F(Loader, DamagedEquipmentFallsBackToTheStartingWeaponsAndLevelsKeepToTheirCaps) {
    struct Case {
        const char* name;
        int32_t normal, special, melee, zivad;
        int32_t wantNormal, wantSpecial, wantMelee, wantZivad;
    };
    // An equipped id must be in the table, be owned and, for guns, suit its slot. Each later row
    // breaks one of these: 42 is not in the table, 107 is special but sits in the normal slot, and
    // 6 is in the table but not among the guns stored below. The normal slot then falls back to
    // gun 0, the special slot to -1 and the melee slot to 600.
    const Case cases[] = {
        {"all fine", 1, 107, 601, 0, 1, 107, 601, 0},
        {"unknown ids", 42, 4242, 699, 9, 0, -1, 600, 0},
        {"special in the normal slot and back", 107, 1, 600, 0, 0, -1, 600, 0},
        {"known but not owned", 6, 108, 600, 0, 0, -1, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored again on each pass, so that a case doesn't start from what the previous load
        // repaired. Gun 1 is above its cap and gun 77 is not in the table.
        Store(&UserProfile::playerGunData,
              R"({"0":{"id":0,"level":1,"ammo":0,"isNew":false},"1":{"id":1,"level":9,"ammo":0,"isNew":false},)"
              R"("107":{"id":107,"level":2,"ammo":5,"isNew":false},"77":{"id":77,"level":1,"ammo":0,"isNew":false}})");
        Store(&UserProfile::playerMeleeWeaponData,
              R"({"600":{"id":600,"level":1,"isNew":false},"601":{"id":601,"level":1,"isNew":false}})");
        ASSERT_TRUE(Profile().gunNormalId.Set(c.normal));
        ASSERT_TRUE(Profile().gunSpecialId.Set(c.special));
        ASSERT_TRUE(Profile().meleeWeaponId.Set(c.melee));
        ASSERT_TRUE(Profile().zivadId.Set(c.zivad));
        ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
        EXPECT_EQ(Profile().gunNormalId.Get(), c.wantNormal);
        EXPECT_EQ(Profile().gunSpecialId.Get(), c.wantSpecial);
        EXPECT_EQ(Profile().meleeWeaponId.Get(), c.wantMelee);
        EXPECT_EQ(Profile().zivadId.Get(), c.wantZivad);
        EXPECT_EQ(GameData::playerGuns->GetGunLevel(1), 5) << "held to the cap";
        EXPECT_FALSE(GameData::playerGuns->Contains(77)) << "a gun the table lacks is not played";
    }
}

TEST_F(Loader, TutorialStepsAreMarkedFromWhatThePlayerHasDone) {
    struct Case {
        const char* name;
        std::string stages, zivads, guns;
        std::vector<TutorialType> done;
    };
    const std::string uziOnly = R"({"0":{"id":0,"level":1,"ammo":0,"isNew":false}})";
    const std::string levelOne = R"({"0":{"id":0,"level":1}})";
    // The steps are derived from progress: a played stage marks three at once, a soldier at level
    // 2 marks Character, and Weapon is reached either by gun 0 at level 2 or by owning gun 107.
    const Case cases[] = {
        {"new player", "{}", levelOne, uziOnly, {}},
        {"a stage played", R"({"1.1":[true,false,false]})", levelOne, uziOnly,
         {TutorialType::WorldMap, TutorialType::Booster, TutorialType::ActionInGame}},
        {"soldier upgraded", "{}", R"({"0":{"id":0,"level":2}})", uziOnly, {TutorialType::Character}},
        {"uzi upgraded", "{}", levelOne, R"({"0":{"id":0,"level":2,"ammo":0,"isNew":false}})",
         {TutorialType::Weapon}},
        {"kame owned", "{}", levelOne,
         R"({"0":{"id":0,"level":1,"ammo":0,"isNew":false},"107":{"id":107,"level":1,"ammo":0,"isNew":false}})",
         {TutorialType::Weapon}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Steps marked in the previous case would otherwise still be stored and show up in this
        // one.
        Store(&UserProfile::playerTutorialData, "{}");
        Store(&UserProfile::playerCampaignStageProgessData, c.stages);
        Store(&UserProfile::playerZivadData, c.zivads);
        Store(&UserProfile::playerGunData, c.guns);
        ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
        // Goes through all named steps and not just the expected ones, so a step marked by mistake
        // fails too.
        for (const auto& [type, name] : EnumNames<TutorialType>::table) {
            const bool want = std::find(c.done.begin(), c.done.end(), type) != c.done.end();
            EXPECT_EQ(GameData::playerTutorials->IsCompletedStep(type), want) << name;
        }
    }
}

TEST_F(Loader, PackFlagsFollowTheGunsThePlayerOwns) {
    // Beyond the starting gun 0 the player owns 1 and 108. The test sets no pack flag itself, so
    // the two that read true were set by the loader from these guns.
    Store(&UserProfile::playerGunData,
          R"({"0":{"id":0,"level":1,"ammo":0,"isNew":false},"1":{"id":1,"level":1,"ammo":0,"isNew":false},)"
          R"("108":{"id":108,"level":1,"ammo":0,"isNew":false}})");
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
    EXPECT_TRUE(Profile().isPurchasedStarterPack.Get());
    EXPECT_TRUE(Profile().isPurchasedPackLetThereBeFire.Get());
    EXPECT_FALSE(Profile().isPurchasedPackEverybodyFavorite.Get());
    EXPECT_FALSE(Profile().isPurchasedPackTaserLaser.Get());
}

TEST_F(Loader, AchievementsTheTableLacksAreLeftOut) {
    // Both entries are well formed, so the record doesn't start over; only the tank entry goes,
    // for want of a table entry. KILL_ENEMY staying shows this, since the starting record is
    // empty.
    Store(&UserProfile::playerAchievementData,
          R"({"KILL_ENEMY":{"type":0,"claimTimes":1,"progress":30,"isReady":false},)"
          R"("KILL_ENEMY_TANK":{"type":4,"claimTimes":0,"progress":2,"isReady":false}})");
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
    EXPECT_TRUE(GameData::playerAchievements->Contains(AchievementType::KILL_ENEMY));
    EXPECT_FALSE(GameData::playerAchievements->Contains(AchievementType::KILL_ENEMY_TANK));
}

TEST_F(Loader, BrokenStartingDataStopsTheLoadNamingTheResource) {
    // The player has no stored boosters yet, so the loader needs this resource. A damaged stored
    // record can fall back on the starting one, but a damaged starting record has nothing behind
    // it, so the load returns an error.
    Write(std::string(PlayerRecordsLoader::PATH_NEW_PLAYER) + "new_player_booster_data", R"({"Hp":"lots"})");
    auto loaded = PlayerRecordsLoader::LoadAll();
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("JSON/New Player Data/new_player_booster_data"), std::string::npos)
        << loaded.error();
}

TEST_F(Loader, ResetBringsEveryRecordBackToTheStartAndMaxFillsTheDeveloperRecords) {
    ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
    ASSERT_TRUE(GameData::playerResources->ReceiveCoin(1000));
    // Stored after the load, so the live tutorials don't know of it; the reset has to clear the
    // key as well as the object.
    Store(&UserProfile::playerTutorialData, R"({"WorldMap":true})");
    ASSERT_TRUE(Profile().gunSpecialId.Set(107));

    ASSERT_TRUE(PlayerRecordsLoader::ResetProfile());
    for (const auto& [name, text] : STARTING) EXPECT_EQ(Stored(KEY_OF.at(name).c_str()), text) << name;
    EXPECT_EQ(GameData::playerResources->coin, 500);
    EXPECT_FALSE(GameData::playerTutorials->IsCompletedStep(TutorialType::WorldMap));
    EXPECT_EQ(Profile().gunSpecialId.Get(), -1);

    // SetUp doesn't write the max records, so they must be in place before ResetProfileToMax.
    // Their levels stay within the tables: 5 for guns, 3 for grenades and melee weapons, 10 for
    // the soldier.
    const std::string tmp = PlayerRecordsLoader::PATH_MAX_PLAYER;
    Write(tmp + "max_campaign_progress", R"({"1.1":[true,true,true]})");
    Write(tmp + "max_campaign_reward_progress", R"({"Map_1_Desert":[true,true,true]})");
    Write(tmp + "max_grenade_data", R"({"500":{"id":500,"level":3,"quantity":99,"isNew":false}})");
    Write(tmp + "max_gun_data",
          R"({"0":{"id":0,"level":5,"ammo":0,"isNew":false},"107":{"id":107,"level":5,"ammo":300,"isNew":false}})");
    Write(tmp + "max_melee_weapon_data", R"({"600":{"id":600,"level":3,"isNew":false}})");
    Write(tmp + "max_resources_data", R"({"coin":999999,"gem":99999,"stamina":999,"medal":9999,"tournamentTicket":99})");
    Write(tmp + "max_zivad_data", R"({"0":{"id":0,"level":10}})");
    Write(tmp + "max_booster_data", R"({"Hp":99,"Damage":99})");
    ASSERT_TRUE(PlayerRecordsLoader::ResetProfileToMax());
    EXPECT_EQ(GameData::playerResources->coin, 999999);
    EXPECT_EQ(GameData::playerGuns->GetGunLevel(107), 5);
    EXPECT_EQ(Stored("player_zivad_data"), R"({"0":{"id":0,"level":10}})");
    // No max tutorial record is written, so these steps come from the tutorial checks on the
    // filled records: stage 1.1 is passed and the soldier is above level 1.
    EXPECT_TRUE(GameData::playerTutorials->IsCompletedStep(TutorialType::WorldMap)) << "stages are passed";
    EXPECT_TRUE(GameData::playerTutorials->IsCompletedStep(TutorialType::Character));
}

}  // namespace
}  // namespace zivad::test
