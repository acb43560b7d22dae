#pragma once
// The whole profile as plain values: what a cloud copy holds. Its JSON has one
// member per field, named as the field, in field order; date-times are ISO
// 8601 text ("1991-11-09T00:00:00").
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/core/StaticValue.h"
#include "game/core/DateTime.h"
#include "game/profile/UserProfileFields.h"

namespace zivad {

struct RawUserProfile {
    // Members start at the profile's defaults, so a copy that lacks a member
    // restores that value to its default rather than to zero.
#define ZIVAD_RAW_USER_PROFILE_FIELD(Stored, Plain, field, key, def) Plain field = def;
    ZIVAD_USER_PROFILE_FIELDS(ZIVAD_RAW_USER_PROFILE_FIELD)
#undef ZIVAD_RAW_USER_PROFILE_FIELD

    bool operator==(const RawUserProfile&) const = default;

    std::string ToJsonString() const;
    // Fails on text that is not a JSON object or on a member of the wrong type
    // (a whole number out of 32 bits, a float out of range, a date-time that is
    // not ISO 8601). Missing members keep their defaults, unknown ones are
    // ignored, and null reads as "" for the texts.
    static Result<RawUserProfile> FromJson(std::string_view text);
};

}  // namespace zivad
