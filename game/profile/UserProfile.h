#pragma once
// The player's stored values, one per key of UserProfileFields.h. Creating it
// opens every key in list order: a stored key is read (its default on any
// damage), a missing one is written with its default.
#include <array>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"
#include "game/core/StaticValue.h"
#include "game/profile/BaseProfileDataType.h"
#include "game/profile/DataEncryption.h"
#include "game/profile/RawUserProfile.h"
#include "game/profile/UserProfileFields.h"

namespace zivad {

class UserProfile {
public:
    static constexpr size_t KEY_COUNT = 59;

    // The cipher and the store must outlive the profile.
    UserProfile(const DataEncryption& dataEncryption, KeyValueStore& store);
    UserProfile(const UserProfile&) = delete;
    UserProfile& operator=(const UserProfile&) = delete;

private:
    // Declared first so that it is set before the fields open their keys.
    const DataEncryption* dataEncryption_;

public:
#define ZIVAD_USER_PROFILE_MEMBER(Stored, Plain, field, key, def) Stored field;
    ZIVAD_USER_PROFILE_FIELDS(ZIVAD_USER_PROFILE_MEMBER)
#undef ZIVAD_USER_PROFILE_MEMBER

    // Sets every value, in field order, from the copy (each writes only when
    // it changes).
    void ResetTo(const RawUserProfile& newData);
    RawUserProfile GetRawUserProfile() const;
    std::string GetRawUserProfileJsonString() const;
    // Every value back to its default, written at once: the state of a first
    // start.
    void ResetToDefaults();

    const DataEncryption& dataEncryption() const {
        return *dataEncryption_;
    }

    // The stored key names in field order.
    static const std::array<std::string_view, KEY_COUNT>& KeyNames();
};

}  // namespace zivad
