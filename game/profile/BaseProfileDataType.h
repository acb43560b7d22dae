#pragma once
// One stored value of the profile under a fixed key. The key name and the
// value's text are both encrypted (DataEncryption); memory holds the current
// value and is authoritative. Writes go to the store at once but are not
// flushed: ProfileManager::SaveAll does that.
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Result.h"
#include "engine/storage/KeyValueStore.h"
#include "game/profile/DataEncryption.h"
#include "game/core/DateTime.h"
#include "game/profile/ProfileText.h"
#include "game/profile/Secured.h"

namespace zivad {

// T is the value type; Held is how memory keeps it (numbers obfuscated).
template <typename T, typename Held = T>
class BaseProfileDataType {
public:
    // Reads by reference when memory keeps the value as is, by value otherwise.
    using Value = std::conditional_t<std::is_same_v<T, Held>, const T&, T>;

    // Encrypts the key name once. With isAutoInit, runs InitData: loads the
    // stored value, or writes the default when the key is absent. The cipher
    // and the store must outlive the value.
    BaseProfileDataType(std::string tag, T defaultValue, const DataEncryption& dataEncryption,
                        KeyValueStore& store, bool isAutoInit = true)
        : tag_(std::move(tag)),
          defaultValue_(std::move(defaultValue)),
          dataEncryption_(&dataEncryption),
          store_(&store),
          encryptedTag_(dataEncryption.Encrypt(tag_)),
          data_(defaultValue_) {
        if (isAutoInit) BaseProfileDataType::InitData(defaultValue_);
    }
    virtual ~BaseProfileDataType() = default;
    BaseProfileDataType(const BaseProfileDataType&) = delete;
    BaseProfileDataType& operator=(const BaseProfileDataType&) = delete;

    // Writes only when the value differs from the one held.
    virtual Status Set(const T& value) {
        if (value != Get()) return Save(value);
        return Ok{};
    }
    virtual void Load(const T& defaultValue) { data_ = LoadFromPlayerPrefs(defaultValue); }
    // Memory takes the value even when the store refuses it (the error says so).
    virtual Status Save(const T& value) {
        data_ = value;
        return SaveToPlayerPrefs(value);
    }
    virtual void InitData(const T& defaultValue) {
        data_ = defaultValue;
        if (!encryptedTag_.empty() && store_->HasKey(encryptedTag_))
            Load(defaultValue);
        else
            (void)Save(defaultValue);
    }
    // The stored value; the default when absent, damaged or not a text of T,
    // except that a damaged string reads as "" (no text).
    virtual T LoadFromPlayerPrefs(const T& defaultValue) {
        const std::string* stored = encryptedTag_.empty() ? nullptr : store_->Find(encryptedTag_);
        if (!stored) return defaultValue;
        auto plain = dataEncryption_->Decrypt(*stored);
        if (!plain) {
            if constexpr (std::is_same_v<T, std::string>)
                return std::string();
            else
                return defaultValue;
        }
        auto value = ProfileText<T>::FromText(*plain);
        return value ? T(std::move(*value)) : defaultValue;
    }
    virtual Status SaveToPlayerPrefs(const T& value) {
        std::string encrypted =
            encryptedTag_.empty() ? std::string() : dataEncryption_->Encrypt(ProfileText<T>::ToText(value));
        if (encrypted.empty()) return MakeError("profile: could not encrypt the value of \"" + tag_ + "\"");
        return store_->Set(encryptedTag_, encrypted);
    }

    // Back to the default, written at once (used by a profile reset).
    Status ResetToDefault() { return Save(defaultValue_); }

    Value Get() const { return data_; }
    operator Value() const { return Get(); }  // NOLINT: reads like the value
    std::string ToString() const { return ProfileText<T>::ToText(Get()); }

    const std::string& tag() const { return tag_; }
    const std::string& encryptedTag() const { return encryptedTag_; }
    const T& defaultValue() const { return defaultValue_; }

private:
    std::string tag_;
    T defaultValue_;
    const DataEncryption* dataEncryption_;
    KeyValueStore* store_;
    std::string encryptedTag_;
    Held data_;
};

class IntProfileData final : public BaseProfileDataType<int32_t, SecuredInt> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class BoolProfileData final : public BaseProfileDataType<bool> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class FloatProfileData final : public BaseProfileDataType<float, SecuredFloat> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class StringProfileData final : public BaseProfileDataType<std::string> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

class DateTimeProfileData final : public BaseProfileDataType<DateTime> {
public:
    using BaseProfileDataType::BaseProfileDataType;
};

}  // namespace zivad
