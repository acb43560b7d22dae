/*
 * Keeps the one open profile as static state: a cipher, a pointer to the caller's store, and the
 * UserProfile built from both. Init has to succeed before Profile, SaveAll or Load can work, and
 * Shutdown drops all three so that Init can start afresh. The store is not owned and must outlive
 * its use here. The secrets given to Init are plain values gathered beforehand by ProfileSecrets.
 */
#include "game/profile/ProfileManager.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace zivad {

ProfileSecrets ProfileSecrets::FromEnvironment(const EnvLookup& env) {
    ProfileSecrets secrets;
    if (auto password = env(PASSWORD_VARIABLE); password && !password->empty()) secrets.password = *password;
    if (auto salt = env(SALT_VARIABLE); salt && !salt->empty()) secrets.salt = *salt;
    return secrets;
}

// Later sources win: defaults, then the settings file, then the environment. Trouble with the file
// never fails the call; it is only reported, and only if the caller passed a list.
ProfileSecrets ProfileSecrets::Load(const std::filesystem::path& settingsFile, const EnvLookup& env,
                                    std::vector<std::string>* problems) {
    ProfileSecrets secrets;
    auto report = [&](const std::string& problem) {
        if (problems) problems->push_back(settingsFile.string() + ": " + problem);
    };
    // The error code keeps exists from throwing. A file that is simply absent leaves it clear and
    // is not reported, while a failed lookup reaches the last branch.
    std::error_code ec;
    if (!settingsFile.empty() && std::filesystem::exists(settingsFile, ec)) {
        std::ifstream in(settingsFile, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        // The parser's own message could quote the file, and so a secret: say only where.
        nlohmann::json root = in ? nlohmann::json::parse(text.str(), nullptr, false) : nlohmann::json();
        if (!in) {
            report("cannot be read; the default profile secrets are used");
        } else if (root.is_discarded() || !root.is_object()) {
            report("not a JSON object; the default profile secrets are used");
        } else if (auto profile = root.find("profile"); profile != root.end()) {
            if (!profile->is_object()) {
                report("\"profile\" is not an object; the default profile secrets are used");
            } else {
                // Each key is judged on its own, so an unusable salt does not discard a good
                // password. The report names the key, never its value.
                auto take = [&](const char* key, std::string& into) {
                    auto value = profile->find(key);
                    if (value == profile->end()) return;
                    if (!value->is_string() || value->get_ref<const std::string&>().empty())
                        report(std::string("\"profile.") + key +
                               "\" is not a non-empty text; the default is used");
                    else
                        into = value->get<std::string>();
                };
                take("password", secrets.password);
                take("salt", secrets.salt);
            }
        }
    } else if (ec) {
        report("cannot be looked for (" + ec.message() + "); the default profile secrets are used");
    }
    if (auto password = env(PASSWORD_VARIABLE); password && !password->empty()) secrets.password = *password;
    if (auto salt = env(SALT_VARIABLE); salt && !salt->empty()) secrets.salt = *salt;
    return secrets;
}

Status ProfileManager::Init(KeyValueStore& store, const ProfileSecrets& secrets) {
    return Init(store, secrets.password, secrets.salt);
}

Status ProfileManager::Init(KeyValueStore& store, std::string_view password, std::string_view saltKey) {
    // A second Init keeps the first cipher and store and ignores its arguments until Shutdown. The
    // members are set only after Create succeeds, so a failed Init can be tried again.
    if (!dataEncryption_) {
        auto cipher = DataEncryption::Create(password, saltKey);
        if (!cipher) return MakeError("cannot open the profile: " + cipher.error());
        dataEncryption_ = std::make_unique<DataEncryption>(std::move(cipher).value());
        store_ = &store;
    }
    return Load();
}

Status ProfileManager::Load() {
    if (!dataEncryption_ || !store_) return MakeError("the profile cannot load before ProfileManager::Init");
    // An existing profile object is kept, so references handed out by Profile stay valid across
    // repeated loads.
    if (!userProfile_) userProfile_ = std::make_unique<UserProfile>(*dataEncryption_, *store_);
    return Ok{};
}

void ProfileManager::Load(const RawUserProfile& newData) {
    if (userProfile_) userProfile_->ResetTo(newData);
}

UserProfile& ProfileManager::Profile() {
    if (!userProfile_) throw std::logic_error("the profile is used before ProfileManager::Init");
    return *userProfile_;
}

Status ProfileManager::SaveAll() {
    if (!store_) return MakeError("the profile cannot be saved before ProfileManager::Init");
    return store_->Flush();
}

// Resets the fields along with the store so that both agree. Nothing is flushed here; that is left
// to SaveAll.
void ProfileManager::DeleteAll() {
    if (!store_) return;
    store_->DeleteAll();
    if (userProfile_) userProfile_->ResetToDefaults();
}

void ProfileManager::Shutdown() {
    // The profile goes first because it was built from the cipher and the store.
    userProfile_.reset();
    dataEncryption_.reset();
    store_ = nullptr;
}

}  // namespace zivad
