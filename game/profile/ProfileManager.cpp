#include "game/profile/ProfileManager.h"

#include <stdexcept>

namespace zivad {

ProfileSecrets ProfileSecrets::FromEnvironment(const EnvLookup& env) {
    ProfileSecrets secrets;
    if (auto password = env(PASSWORD_VARIABLE); password && !password->empty()) secrets.password = *password;
    if (auto salt = env(SALT_VARIABLE); salt && !salt->empty()) secrets.salt = *salt;
    return secrets;
}

Status ProfileManager::Init(KeyValueStore& store, const ProfileSecrets& secrets) {
    return Init(store, secrets.password, secrets.salt);
}

Status ProfileManager::Init(KeyValueStore& store, std::string_view password, std::string_view saltKey) {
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

void ProfileManager::DeleteAll() {
    if (!store_) return;
    store_->DeleteAll();
    if (userProfile_) userProfile_->ResetToDefaults();
}

void ProfileManager::Shutdown() {
    userProfile_.reset();
    dataEncryption_.reset();
    store_ = nullptr;
}

}  // namespace zivad
