// A real first start on disk: the profile secrets from settings.json and the
// environment, and the 59 encrypted profile keys in prefs.db, read back here
// with SQLite and OpenSSL alone so the stored format itself is what is checked.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <optional>

#include "engine/platform/AppShell.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/core/BootTestSupport.h"
#include "game/core/StaticValue.h"
#include "game/menus/GameScenes.h"
#include "game/online/MasterInfo.h"
#include "game/profile/ProfileManager.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

// ---- settings.json ----

TEST(ProfileSecretsFile, TheFileThenTheEnvironmentOverTheDefaults) {
    // The password and salt here are the values that must be in force after loading; reported
    // tells whether at least one problem must be listed.
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        std::map<std::string, std::string> env;
        const char* password;
        const char* salt;
        bool reported;
    };
    // Password and salt are settled separately: where the salt is a number, the file's password is
    // still used and only the salt falls back. An empty string in the file is reported, while an
    // empty environment variable is passed over silently. Text that is not valid JSON costs both
    // values from the file but not those from the environment.
    const Case cases[] = {
        {"no file", nullptr, {}, "wjq", "T3k5WbH8", false},
        {"bindings only", R"({"bindings":{"keyboard":{}}})", {}, "wjq", "T3k5WbH8", false},
        {"both",
         R"({"bindings":{},"profile":{"password":"pw-file","salt":"salt-file"}})",
         {},
         "pw-file",
         "salt-file",
         false},
        {"salt only", R"({"profile":{"salt":"salt-file"}})", {}, "wjq", "salt-file", false},
        {"environment wins",
         R"({"profile":{"password":"pw-file","salt":"salt-file"}})",
         {{ProfileSecrets::PASSWORD_VARIABLE, "pw-env"}, {ProfileSecrets::SALT_VARIABLE, "salt-env!"}},
         "pw-env",
         "salt-env!",
         false},
        {"empty variable is unset",
         R"({"profile":{"salt":"salt-file"}})",
         {{ProfileSecrets::SALT_VARIABLE, ""}},
         "wjq",
         "salt-file",
         false},
        {"not JSON", R"({"profile":{"password":"pw-file",)", {}, "wjq", "T3k5WbH8", true},
        {"not an object", R"(["pw-file"])", {}, "wjq", "T3k5WbH8", true},
        {"profile not an object", R"({"profile":"pw-file"})", {}, "wjq", "T3k5WbH8", true},
        {"salt a number",
         R"({"profile":{"password":"pw-file","salt":12345678}})",
         {},
         "pw-file",
         "T3k5WbH8",
         true},
        {"empty password", R"({"profile":{"password":"","salt":"salt-file"}})", {}, "wjq", "salt-file", true},
        {"malformed, environment still wins",
         "{",
         {{ProfileSecrets::PASSWORD_VARIABLE, "pw-env"}},
         "pw-env",
         "T3k5WbH8",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so the file written for one case cannot be read by the next,
        // above all by a case that needs no file.
        TempDir dir;
        const auto file = dir.path() / ProfileSecrets::SETTINGS_FILE;
        // The stream is a temporary that is closed at the end of the statement, so the text is
        // fully on disk before Load opens it.
        if (c.file) std::ofstream(file) << c.file;
        std::vector<std::string> problems;
        ProfileSecrets secrets = ProfileSecrets::Load(file, FakeEnv(c.env), &problems);
        EXPECT_EQ(secrets.password, c.password);
        EXPECT_EQ(secrets.salt, c.salt);
        // Checks whether anything was reported, not how many problems there were.
        EXPECT_EQ(!problems.empty(), c.reported);
        for (const std::string& problem : problems) {
            EXPECT_NE(problem.find(file.string()), std::string::npos) << "names the file: " << problem;
            // The numeric salt is in this list too, since a parser's error text might quote the
            // value it rejected.
            for (const char* secret : {"pw-file", "salt-file", "pw-env", "12345678"})
                EXPECT_EQ(problem.find(secret), std::string::npos) << "no secret in: " << problem;
        }
    }
}

// ---- Reading prefs.db from outside ----

std::string Base64Decode(const std::string& text) {
    // Four characters decode to three bytes, with three bytes to spare. One 16-byte cipher block
    // is 24 characters, which makes a buffer of 21, of which the decoder reports 18.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // An empty result stands for text that is not base64. Decrypt relies on this to tell plain
    // settings from encrypted ones.
    if (n < 0) return {};
    // EVP_DecodeBlock counts the padding as data.
    size_t size = static_cast<size_t>(n);
    // One byte is taken off for each trailing equals sign. The 24 characters of a 16-byte block
    // end in two of them, so the 18 reported bytes become 16; left at 18, the length would no
    // longer be a whole number of blocks and decryption would fail.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
    out.resize(size);
    return out;
}

// Lower-case digits matter because the result is compared with the stored prefix as text. Each
// byte gives two digits, high half first: 0xA7 becomes a then 7, so a digest has 32 characters.
std::string Md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    static const char* HEX = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < size; ++i) {
        hex += HEX[digest[i] >> 4];
        hex += HEX[digest[i] & 15];
    }
    return hex;
}

// The stored form: md5-hex(plain) "." base64(AES-128-CBC(plain)), key and IV
// from PBKDF2-HMAC-SHA1(password, salt, 100 rounds).
class OutsideReader {
public:
    OutsideReader(const std::string& password, const std::string& salt) {
        // Key and IV come from one run of 32 bytes, the first 16 for the key and the next 16 for
        // the IV. Deriving them in separate calls would give the same 16 bytes twice.
        unsigned char derived[32];
        // EXPECT is used because ASSERT returns from the function it is in, which a constructor
        // does not allow.
        EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                                         reinterpret_cast<const unsigned char*>(salt.data()),
                                         static_cast<int>(salt.size()), 100, sizeof derived, derived),
                  1);
        std::copy(derived, derived + 16, key_);
        std::copy(derived + 16, derived + 32, iv_);
    }
    // Gives nothing for any text not in the stored form or made with other secrets. That is an
    // ordinary answer here: the tests use it to sort encrypted rows from plain ones.
    std::optional<std::string> Decrypt(const std::string& stored) const {
        // Neither hex digits nor base64 contain a dot, so in a stored value the first one found is
        // the separator.
        const size_t dot = stored.find('.');
        if (dot == std::string::npos) return std::nullopt;
        const std::string cipher = Base64Decode(stored.substr(dot + 1));
        // Padding makes even an empty plain text a full block of 16 bytes, so an empty cipher
        // cannot come from the stored form.
        if (cipher.empty()) return std::nullopt;
        // OpenSSL may write up to one block more than it is given while decrypting, hence the 16
        // spare bytes.
        std::string plain(cipher.size() + 16, '\0');
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int n = 0, tail = 0;
        // The steps must run in this order and the chain stops at the first failure. The final
        // step checks the padding, where wrong secrets usually show. Now and then wrong bytes
        // happen to end like valid padding, and then the hash comparison below is what rejects
        // them.
        bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key_, iv_) == 1 &&
                  EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &n,
                                    reinterpret_cast<const unsigned char*>(cipher.data()),
                                    static_cast<int>(cipher.size())) == 1 &&
                  EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + n, &tail) == 1;
        // Freed before the result is looked at, so the failing path releases the context as well.
        EVP_CIPHER_CTX_free(ctx);
        if (!ok) return std::nullopt;
        // Cuts off the padding and the spare room. A text of 5 characters is one block: the update
        // step holds it back and gives 0 bytes, the final step gives 5, and the string is cut from
        // 32 to 5.
        plain.resize(static_cast<size_t>(n + tail));
        if (Md5Hex(plain) != stored.substr(0, dot)) return std::nullopt;  // the hash guards the text
        return plain;
    }

private:
    // AES-128 takes a 16-byte key, and CBC needs an IV of one block, also 16 bytes.
    unsigned char key_[16];
    unsigned char iv_[16];
};

std::map<std::string, std::string> ReadPrefs(const std::filesystem::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // Opened read-only, so a missing database is an error instead of being created empty, and
    // looking at it cannot change what is being checked.
    EXPECT_EQ(sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr), SQLITE_OK);
    // If the query could not be prepared, statement is null and the map comes back empty. SQLite's
    // text pointers last only until the next step, so both columns are copied into strings at
    // once.
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    // The statement has to be finalized before the database is closed, since sqlite3_close refuses
    // while one is still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Entry to Login on a real store in a data folder, as the executable starts.
void FirstStart(const std::filesystem::path& dataDir, const std::optional<std::string>& settingsJson) {
    // Written before the engine exists, because the secrets are read during the start. With no
    // text given the folder holds no settings file at all.
    if (settingsJson) std::ofstream(dataDir / ProfileSecrets::SETTINGS_FILE) << *settingsJson;
    EngineConfig config;
    config.dataDir = dataDir.string();
    Engine engine(config);
    auto store = SqliteKeyValueStore::Open(dataDir);
    // ASSERT can be used because this function returns nothing; the store must be open before it
    // is moved into the engine.
    ASSERT_TRUE(store) << store.error();
    // The engine owns the store from here on, so both are gone when this function returns and the
    // database is free for the test to open.
    engine.SetSettings(std::move(store).value());
    [[maybe_unused]] AppShell shell = *InstallAppShell(engine);
    BootOptions boot;
    boot.region = "US";
    RegisterGameScenes(engine, boot);
    engine.scenes().LoadScene(ENTRY_SCENE);
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), StaticValue::SCENE_LOGIN);
    // Closes the profile while the engine and its store are still alive, as they are destroyed on
    // return.
    ProfileManager::Shutdown();
}

// The settings text is what goes into the file, or no file when unset. The password and salt are
// those the outside reader must need to open the result.
struct DiskCase {
    const char* name;
    std::optional<std::string> settings;
    const char* password;
    const char* salt;
};

class FirstStartOnDisk : public ::testing::TestWithParam<DiskCase> {};

TEST_P(FirstStartOnDisk, WritesEveryProfileKeyEncryptedWithTheSecretsInForce) {
    const DiskCase& c = GetParam();
    TempDir dir;
    FirstStart(dir.path(), c.settings);
    // Read after the engine and the store are gone: what Login's save put on disk.
    const auto rows = ReadPrefs(dir.path() / SqliteKeyValueStore::FILE_NAME);

    OutsideReader reader(c.password, c.salt);
    std::map<std::string, std::string> profile;  // plain key -> plain value
    // Keys are encrypted as well as values, so profile keys cannot be looked up by name and every
    // row is tried. Once a key opens, its value must open with the same secrets.
    for (const auto& [key, value] : rows) {
        auto plainKey = reader.Decrypt(key);
        if (!plainKey) continue;  // a plain setting, such as the install date
        auto plainValue = reader.Decrypt(value);
        ASSERT_TRUE(plainValue) << *plainKey << ": the value is encrypted the same way";
        profile[*plainKey] = *plainValue;
    }
    // Counted before the lookups below, because reading a missing key from the map with brackets
    // adds it and would change the size.
    EXPECT_EQ(profile.size(), 59u);
    // Numbers are stored as text, so they are compared as strings.
    EXPECT_EQ(profile["current_zivad_id"], "0");
    EXPECT_EQ(profile["gun_normal_id"], "0");
    EXPECT_EQ(profile["grenade_id"], "500");
    EXPECT_EQ(profile["melee_weapon_id"], "600");
    EXPECT_EQ(profile["gun_special_id"], "-1");
    // Found under its plain name in the raw rows, which shows that its key was not encrypted.
    EXPECT_EQ(rows.count(MasterInfo::KEY_INSTALLED_TIME), 1u) << "plain settings stay plain";
    // Every record holds the shipped starting data to the byte.
    const std::pair<const char*, const char*> records[] = {
        {"player_profile", "new_player_profile"},
        {"player_resources_data", "new_player_resources_data"},
        {"player_zivad_data", "new_player_zivad_data"},
        {"player_zivad_skill_data", "new_player_zivad_skill_data"},
        {"player_gun_data", "new_player_gun_data"},
        {"player_grenades_data", "new_player_grenades_data"},
        {"player_melee_weapon_data", "new_player_melee_weapon_data"},
        {"player_campaign_stage_progress_data", "new_player_campaign_stage_progress_data"},
        {"player_campaign_reward_progress_data", "new_player_campaign_reward_progress_data"},
        {"player_booster_data", "new_player_booster_data"},
        {"player_selecting_booster", "new_player_selecting_booster"},
        {"player_daily_quest_data", "new_player_daily_quest_data"},
        {"player_achievement_data", "new_player_achievement_data"},
        {"player_tutorial_data", "new_player_tutorial_data"},
    };
    // The comparison is on the whole text, so a record that was parsed and written out again with
    // other spacing or key order would fail even if it meant the same.
    for (auto [key, starting] : records) {
        auto shipped = Resources::LoadText(std::string("JSON/New Player Data/") + starting);
        ASSERT_TRUE(shipped) << shipped.error();
        EXPECT_EQ(profile[key], *shipped) << key;
    }
    EXPECT_EQ(profile["player_campaign_progress_data"], "") << "nothing of the earlier form";

    OutsideReader defaults("wjq", "T3k5WbH8");
    // With the default salt this reader would rightly open the profile rows, so the check is made
    // only where the file set another one. There it shows that no key was written under the
    // defaults.
    if (std::string(c.salt) != "T3k5WbH8") {
        for (const auto& [key, value] : rows)
            EXPECT_FALSE(defaults.Decrypt(key)) << "other secrets were used";
    }
}

// The last row's file breaks off in the middle. The start must still reach Login and save the
// profile, using the same secrets as with no file.
INSTANTIATE_TEST_SUITE_P(
    Secrets, FirstStartOnDisk,
    ::testing::Values(DiskCase{"Defaults", std::nullopt, "wjq", "T3k5WbH8"},
                      DiskCase{"FromSettingsFile",
                               R"({"bindings":{},"profile":{"password":"studio-pw","salt":"studio-salt"}})",
                               "studio-pw", "studio-salt"},
                      DiskCase{"MalformedFileUsesDefaults", R"({"profile": )", "wjq", "T3k5WbH8"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zivad::test
