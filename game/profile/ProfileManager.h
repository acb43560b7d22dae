#pragma once
// Owner of the profile for the whole process: the cipher, the profile and the
// store they write to.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "game/profile/DataEncryption.h"
#include "game/profile/RawUserProfile.h"
#include "game/profile/UserProfile.h"

namespace zivad {

// The profile's password and salt. They are settings so that a build can
// change them: "profile": {"password": ..., "salt": ...} in settings.json in
// the data folder (the file the key bindings live in), overridden by the two
// variables below. The defaults are the ones every existing profile was
// written with. Never log them.
struct ProfileSecrets {
    static constexpr const char* PASSWORD_VARIABLE = "ZIVAD_PROFILE_PASSWORD";
    static constexpr const char* SALT_VARIABLE = "ZIVAD_PROFILE_SALT";
    static constexpr const char* SETTINGS_FILE = "settings.json";
    static constexpr const char* DEFAULT_PASSWORD = "wjq";
    static constexpr const char* DEFAULT_SALT = "T3k5WbH8";

    std::string password = DEFAULT_PASSWORD;
    std::string salt = DEFAULT_SALT;

    // The two variables above where set and not empty, else the defaults.
    static ProfileSecrets FromEnvironment(const EnvLookup& env = SystemEnv);

    // The defaults, then the file's "profile" values, then the variables. A
    // missing file or a file without "profile" is no problem; a file that is
    // not JSON, or a "profile" that is not an object of non-empty texts, adds
    // a line to problems (never holding a secret) and leaves the defaults for
    // what it could not read.
    static ProfileSecrets Load(const std::filesystem::path& settingsFile, const EnvLookup& env = SystemEnv,
                               std::vector<std::string>* problems = nullptr);
};

class ProfileManager {
public:
    ProfileManager() = delete;

    // Opens the profile in this store (the app passes its SQLite settings,
    // tests a memory store). The first call makes the cipher and the profile;
    // later calls change nothing. Fails, opening nothing, when the secrets
    // cannot make a cipher (a salt under 8 bytes); the message never holds
    // them. The store must outlive the profile (see Shutdown).
    static Status Init(KeyValueStore& store,
                       const ProfileSecrets& secrets = ProfileSecrets::FromEnvironment());
    static Status Init(KeyValueStore& store, std::string_view password, std::string_view saltKey);
    // Makes the profile when the cipher exists and no profile does yet.
    static Status Load();
    // Replaces every value with the copy's (a cloud restore); nothing before Init.
    static void Load(const RawUserProfile& newData);

    static bool IsLoaded() { return userProfile_ != nullptr; }
    // The profile; throws std::logic_error before Init.
    static UserProfile& Profile();
    static const DataEncryption* dataEncryption() { return dataEncryption_.get(); }

    // Writes the store to disk.
    static Status SaveAll();
    // Deletes every stored key, plain ones too (the consent answer among them),
    // then writes every profile value back at its default, so that memory and
    // the store agree and nothing old comes back through a later read or an
    // unchanged Set. Not flushed: SaveAll does that.
    static void DeleteAll();

    // Forgets the profile and the cipher (the store is not touched). For the
    // end of the process, before the store goes, and for tests.
    static void Shutdown();

private:
    static inline KeyValueStore* store_ = nullptr;
    static inline std::unique_ptr<DataEncryption> dataEncryption_;
    static inline std::unique_ptr<UserProfile> userProfile_;
};

}  // namespace zivad
