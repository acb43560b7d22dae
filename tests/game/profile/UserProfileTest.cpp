// The whole profile: a first start, reopening, the plain copy and its JSON,
// and the owner's life cycle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "ProfileTestSupport.h"
#include "game/core/StaticValue.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/UserProfile.h"

namespace zivad::test {
namespace {

TEST(UserProfile, FirstStartWritesEveryKeyWithItsDefault) {
    MemoryKeyValueStore store;
    UserProfile profile(GameCipher(), store);

    const auto& keys = UserProfile::KeyNames();
    // The set drops duplicates, so a size of 59 shows that no two values share a key name.
    EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()).size(), 59u);
    // The store started empty, so 59 entries mean that each value wrote its own key and nothing
    // else was added.
    EXPECT_EQ(store.Size(), 59u);
    const std::string emptyText = GameCipher().Encrypt("");
    int strings = 0;
    for (std::string_view key : keys) {
        const std::string* stored = store.Find(GameCipher().Encrypt(key));
        ASSERT_NE(stored, nullptr) << key;
        ASSERT_TRUE(GameCipher().Decrypt(*stored)) << key;
        // Counts keys by comparing encrypted texts directly, which works because the cipher gives
        // the same output for the same input. The key look-ups depend on that too.
        strings += *stored == emptyText;
    }
    EXPECT_EQ(strings, 17);  // the 15 records, weekLastLogin and tournamentGunProfile

    struct Case {
        const char* key;
        const char* text;
    };
    for (Case c : {Case{"current_zivad_id", "0"}, Case{"gun_special_id", "-1"}, Case{"grenade_id", "500"},
                   Case{"melee_weapon_id", "600"}, Case{"get_daily_gift_day", "1"}, Case{"sound_volume", "1"},
                   Case{"data_last_login", "11/09/1991 00:00:00"}, Case{"remove_ads", "False"},
                   Case{"player_gun_data", ""}})
        EXPECT_EQ(StoredText(store, c.key), c.text) << c.key;
    // The objects in memory hold the same defaults as the texts just checked in the store.
    EXPECT_EQ(profile.gunSpecialId.Get(), -1);
    EXPECT_EQ(profile.dateGetGift.Get(), StaticValue::defaultDate);
}

TEST(UserProfile, ReopeningReadsWhatWasWritten) {
    MemoryKeyValueStore store;
    {
        // This profile goes out of scope before the next one is made, so the values can reach the
        // second profile through the store alone.
        UserProfile profile(GameCipher(), store);
        ASSERT_TRUE(profile.gunSpecialId.Set(105));
        ASSERT_TRUE(profile.musicVolume.Set(0.5f));
        ASSERT_TRUE(profile.isPurchasedPackTaserLaser.Set(true));
        ASSERT_TRUE(profile.playerGunData.Set("{\"0\":{\"id\":0,\"level\":3}}"));
        ASSERT_TRUE(profile.dateLastLogin.Set(MakeDateTime(2025, 12, 15, 8, 30, 0)));
    }
    UserProfile again(GameCipher(), store);
    EXPECT_EQ(again.gunSpecialId.Get(), 105);
    EXPECT_EQ(again.musicVolume.Get(), 0.5f);
    EXPECT_TRUE(again.isPurchasedPackTaserLaser.Get());
    EXPECT_EQ(again.playerGunData.Get(), "{\"0\":{\"id\":0,\"level\":3}}");
    EXPECT_EQ(again.dateLastLogin.Get(), MakeDateTime(2025, 12, 15, 8, 30, 0));
    // Still 59: reopening finds each key present and adds none.
    EXPECT_EQ(store.Size(), 59u);
}

TEST(UserProfile, RawCopyRoundTripsThroughJson) {
    MemoryKeyValueStore store;
    UserProfile profile(GameCipher(), store);
    // Five values are changed, one of each type: integer, float, string, date and boolean. The
    // write count near the end relies on there being exactly five.
    ASSERT_TRUE(profile.zivadId.Set(2));
    ASSERT_TRUE(profile.soundVolume.Set(0.1f));
    ASSERT_TRUE(profile.weekLastLogin.Set("151221122025"));
    ASSERT_TRUE(profile.dateGetGift.Set(MakeDateTime(2025, 12, 21, 23, 59, 59, 250)));
    ASSERT_TRUE(profile.isClaimedRank6.Set(true));

    std::string text = profile.GetRawUserProfileJsonString();
    // The ordered variant keeps members as written, where the plain json type would sort them by
    // name and make the position checks below meaningless.
    auto json = nlohmann::ordered_json::parse(text);
    ASSERT_EQ(json.size(), 59u);
    std::vector<std::string> names;
    for (auto& item : json.items()) names.push_back(item.key());
    // Pins the member order at a few positions, counted from 0 up to 58, the last of the 59.
    EXPECT_EQ(names[0], "zivadId");
    EXPECT_EQ(names[1], "gunSpecialId");
    EXPECT_EQ(names[20], "dateLastLogin");
    EXPECT_EQ(names[58], "isPurchasedPackUpgradeEnthusiast");
    EXPECT_EQ(json["zivadId"], 2);
    EXPECT_EQ(json["gunSpecialId"], -1);
    EXPECT_EQ(json["dateLastLogin"], "1991-11-09T00:00:00");
    // JSON dates are in ISO form and keep milliseconds, unlike the stored text. The fraction is
    // left out when it is zero, as in dateLastLogin above.
    EXPECT_EQ(json["dateGetGift"], "2025-12-21T23:59:59.250");
    EXPECT_EQ(json["isClaimedRank6"], true);
    EXPECT_EQ(json["playerGunData"], "");
    // The trailing comma proves that the digits end at 0.1. A float widened to double would print
    // as 0.10000000149 or similar.
    EXPECT_NE(text.find("\"soundVolume\":0.1,"), std::string::npos) << text;

    auto raw = RawUserProfile::FromJson(text);
    ASSERT_TRUE(raw) << raw.error();
    EXPECT_EQ(raw.value(), profile.GetRawUserProfile());

    // Restoring the copy into another profile gives the same values, and
    // writes only the keys that differ.
    CountingStore other;
    UserProfile restored(GameCipher(), other);
    // Creating the second profile wrote its defaults; the counter is cleared so that it shows what
    // ResetTo writes.
    other.sets = 0;
    restored.ResetTo(raw.value());
    // The five values changed at the top differ from the defaults. The remaining 54 are equal and
    // are not written again.
    EXPECT_EQ(other.sets, 5);
    EXPECT_EQ(restored.GetRawUserProfile(), profile.GetRawUserProfile());
}

TEST(UserProfile, RawCopyReadingIsStrictButForgiving) {
    // Members it does not have keep the profile's defaults; unknown ones are
    // ignored; a zone on a date-time is accepted and the wall clock kept.
    auto partial = RawUserProfile::FromJson(
        R"({"zivadId":3,"musicVolume":0.5,"dateLastLogin":"2025-12-15T10:00:00.1234567+07:00","extra":[1],)"
        R"("playerProfile":null})");
    ASSERT_TRUE(partial) << partial.error();
    EXPECT_EQ(partial->zivadId, 3);
    EXPECT_EQ(partial->gunSpecialId, -1);
    EXPECT_EQ(partial->soundVolume, 1.f);
    EXPECT_EQ(partial->musicVolume, 0.5f);
    // A null for a text member is accepted and read as empty text.
    EXPECT_EQ(partial->playerProfile, "");
    // The fraction .1234567 is cut to 123 milliseconds, and the +07:00 is not applied, so the hour
    // stays 10.
    EXPECT_EQ(partial->dateLastLogin, MakeDateTime(2025, 12, 15, 10, 0, 0, 123));
    EXPECT_EQ(partial->dateGetGift, StaticValue::defaultDate);

    // None of these may yield a partial copy: texts that are not a JSON object, members of the
    // wrong type, numbers that do not fit (4294967296 is 2 to the power 32, 1e300 exceeds a
    // float), and dates in the stored format or not on the calendar.
    const char* refused[] = {
        "",
        "not json",
        "[1,2]",
        "42",
        R"({"zivadId":"3"})",
        R"({"zivadId":1.5})",
        R"({"zivadId":4294967296})",
        R"({"isRemoveAds":1})",
        R"({"soundVolume":"0.5"})",
        R"({"soundVolume":1e300})",
        R"({"playerGunData":5})",
        R"({"dateGetGift":"12/21/2025 10:00:00"})",
        R"({"dateGetGift":"2025-02-30T10:00:00"})",
    };
    for (const char* text : refused) {
        auto raw = RawUserProfile::FromJson(text);
        EXPECT_FALSE(raw) << text;
    }
    auto named = RawUserProfile::FromJson(R"({"zivadId":"3"})");
    // The error names the offending member, so a bad copy can be traced to its field.
    EXPECT_NE(named.error().find("zivadId"), std::string::npos);
}

// ProfileManager keeps one profile for the whole process. TearDown closes it while the fixture's
// store still exists, and the next test starts with nothing loaded.
class Manager : public ::testing::Test {
protected:
    void TearDown() override { ProfileManager::Shutdown(); }
    CountingStore store;
};

TEST_F(Manager, InitOpensOnceAndSaveAllFlushes) {
    EXPECT_FALSE(ProfileManager::IsLoaded());
    // Asking for the profile before Init throws; it neither opens one nor returns an empty one.
    EXPECT_THROW(ProfileManager::Profile(), std::logic_error);
    ASSERT_TRUE(ProfileManager::Init(store, ProfileSecrets{}));
    EXPECT_EQ(store.inner.Size(), 59u);
    EXPECT_EQ(store.flushes, 0);

    ASSERT_TRUE(ProfileManager::Profile().countPlayTournament.Set(3));
    // The address is kept to show that the second Init leaves the very same object in place, along
    // with the value set just before.
    UserProfile* first = &ProfileManager::Profile();
    // A second Init, even with other secrets, changes nothing.
    ASSERT_TRUE(ProfileManager::Init(store, "other", "other salt"));
    EXPECT_EQ(&ProfileManager::Profile(), first);
    EXPECT_EQ(ProfileManager::Profile().countPlayTournament.Get(), 3);

    // Setting a value reaches the store but does not flush it; SaveAll is the step that does.
    EXPECT_EQ(store.flushes, 0);
    ASSERT_TRUE(ProfileManager::SaveAll());
    EXPECT_EQ(store.flushes, 1);
    EXPECT_EQ(store.inner.FlushedValues().size(), 59u);
}

TEST_F(Manager, ASaltThatCannotMakeACipherOpensNothing) {
    // The four-character salt is refused when the cipher is made, which happens before the store
    // is touched, so its size stays 0.
    Status status = ProfileManager::Init(store, ProfileSecrets{"secret-pass", "tiny"});
    ASSERT_FALSE(status);
    // The message must carry neither the password nor the salt, so both are searched for.
    EXPECT_EQ(status.error().find("secret-pass"), std::string::npos);
    EXPECT_EQ(status.error().find("tiny"), std::string::npos);
    EXPECT_FALSE(ProfileManager::IsLoaded());
    EXPECT_EQ(store.inner.Size(), 0u);
    EXPECT_FALSE(ProfileManager::Load());
}

TEST_F(Manager, SecretsComeFromTheEnvironmentWithTheOldDefaults) {
    auto none = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    ProfileSecrets defaults = ProfileSecrets::FromEnvironment(none);
    EXPECT_EQ(defaults.password, "wjq");
    EXPECT_EQ(defaults.salt, "T3k5WbH8");

    auto env = [](const char* name) -> std::optional<std::string> {
        // Wrapped in string_view to compare the characters; comparing the two pointers would
        // compare addresses.
        if (std::string_view(name) == ProfileSecrets::PASSWORD_VARIABLE) return "from-env";
        if (std::string_view(name) == ProfileSecrets::SALT_VARIABLE) return "";  // empty counts as unset
        return std::nullopt;
    };
    ProfileSecrets set = ProfileSecrets::FromEnvironment(env);
    EXPECT_EQ(set.password, "from-env");
    // Each secret falls back separately: the password came from the variable while the salt kept
    // its default.
    EXPECT_EQ(set.salt, "T3k5WbH8");

    // The defaults open a profile written with the game's built-in secrets.
    MemoryKeyValueStore old;
    {
        UserProfile written(GameCipher(), old);
        // Differs from the first-start default of 500, so reading 501 later proves that the old
        // entries were decrypted and not replaced by a fresh profile.
        ASSERT_TRUE(written.grenadeId.Set(501));
    }
    ASSERT_TRUE(ProfileManager::Init(old, defaults));
    EXPECT_EQ(ProfileManager::Profile().grenadeId.Get(), 501);
}

TEST_F(Manager, DeleteAllLeavesNothingOldBehind) {
    ASSERT_TRUE(ProfileManager::Init(store, ProfileSecrets{}));
    UserProfile& profile = ProfileManager::Profile();
    // Written straight to the store, outside the profile's own 59 keys, to show that DeleteAll
    // clears foreign entries as well.
    ASSERT_TRUE(store.Set("user_consent", "PERSONALIZED"));
    ASSERT_TRUE(profile.countPlayTournament.Set(4));
    ASSERT_TRUE(profile.isRemoveAds.Set(true));
    ASSERT_TRUE(profile.playerResourcesData.Set("{\"coin\":900}"));

    // The profile object is kept and reset in place, so the reference taken above is still used
    // afterwards.
    ProfileManager::DeleteAll();
    EXPECT_FALSE(store.HasKey("user_consent"));
    // Memory forgot the old values too ...
    EXPECT_EQ(profile.countPlayTournament.Get(), 0);
    EXPECT_FALSE(profile.isRemoveAds.Get());
    EXPECT_EQ(profile.playerResourcesData.Get(), "");
    // ... and the store holds a first start's defaults, so setting a value the
    // old profile had is a real change that gets written.
    EXPECT_EQ(store.inner.Size(), 59u);
    ASSERT_TRUE(profile.countPlayTournament.Set(4));
    EXPECT_EQ(StoredText(store.inner, "count_play_tournament"), "4");
    ASSERT_TRUE(ProfileManager::SaveAll());
    // A second profile over the same store sees what was really written: the new 4 and the default
    // for isRemoveAds.
    UserProfile reopened(GameCipher(), store);
    EXPECT_EQ(reopened.countPlayTournament.Get(), 4);
    EXPECT_FALSE(reopened.isRemoveAds.Get());
}

TEST_F(Manager, LoadingACopyReplacesTheValues) {
    ASSERT_TRUE(ProfileManager::Init(store, ProfileSecrets{}));
    // A fresh copy starts with the defaults, so the two fields set below are the only ones that
    // differ from the open profile.
    RawUserProfile copy;
    copy.meleeWeaponId = 602;
    copy.playerTutorialData = "{\"WorldMap\":true}";
    ProfileManager::Load(copy);
    EXPECT_EQ(ProfileManager::Profile().meleeWeaponId.Get(), 602);
    EXPECT_EQ(StoredText(store.inner, "player_tutorial_data"), "{\"WorldMap\":true}");
}

}  // namespace
}  // namespace zivad::test
