/*
 * Creates the profile's fields and moves their values to and from the plain copy by expanding the
 * shared field list, so a field added there reaches construction, copying, resetting and the key
 * names together.
 */
#include "game/profile/UserProfile.h"

namespace zivad {

// The leading comma lets each expansion follow dataEncryption_ in the constructor's initializer
// list.
#define ZIVAD_USER_PROFILE_INIT(Stored, Plain, field, key, def) , field(key, def, dataEncryption, store)

UserProfile::UserProfile(const DataEncryption& dataEncryption, KeyValueStore& store)
    : dataEncryption_(&dataEncryption) ZIVAD_USER_PROFILE_FIELDS(ZIVAD_USER_PROFILE_INIT) {}

#undef ZIVAD_USER_PROFILE_INIT

void UserProfile::ResetTo(const RawUserProfile& newData) {
#define ZIVAD_USER_PROFILE_SET(Stored, Plain, field, key, def) (void)field.Set(newData.field);
    ZIVAD_USER_PROFILE_FIELDS(ZIVAD_USER_PROFILE_SET)
#undef ZIVAD_USER_PROFILE_SET
}

RawUserProfile UserProfile::GetRawUserProfile() const {
    RawUserProfile raw;
#define ZIVAD_USER_PROFILE_GET(Stored, Plain, field, key, def) raw.field = field.Get();
    ZIVAD_USER_PROFILE_FIELDS(ZIVAD_USER_PROFILE_GET)
#undef ZIVAD_USER_PROFILE_GET
    return raw;
}

std::string UserProfile::GetRawUserProfileJsonString() const {
    return GetRawUserProfile().ToJsonString();
}

void UserProfile::ResetToDefaults() {
#define ZIVAD_USER_PROFILE_RESET(Stored, Plain, field, key, def) (void)field.ResetToDefault();
    ZIVAD_USER_PROFILE_FIELDS(ZIVAD_USER_PROFILE_RESET)
#undef ZIVAD_USER_PROFILE_RESET
}

const std::array<std::string_view, UserProfile::KEY_COUNT>& UserProfile::KeyNames() {
#define ZIVAD_USER_PROFILE_KEY(Stored, Plain, field, key, def) key,
    // KEY_COUNT must be kept equal to the length of the field list: too small does not compile,
    // while too large leaves empty names at the end. The views point at string literals, so they
    // stay valid.
    static const std::array<std::string_view, KEY_COUNT> names{
        ZIVAD_USER_PROFILE_FIELDS(ZIVAD_USER_PROFILE_KEY)};
#undef ZIVAD_USER_PROFILE_KEY
    return names;
}

}  // namespace zivad
