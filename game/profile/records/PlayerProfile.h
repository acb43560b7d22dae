#pragma once
// The player's rank progress.
#include <cstdint>

#include "game/profile/records/RecordJson.h"

namespace zivad {

struct _StaticRankData;

struct _PlayerProfile {
    static constexpr const char* KEY = "player_profile";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerProfile;

    int32_t level = 1;
    int32_t exp = 0;

    bool operator==(const _PlayerProfile&) const = default;

    // Adds experience (nothing for 0 or less). Reaching a higher rank sets the
    // level, posts LevelUp with the experience received and shows the new
    // rank's rewards once, for the final level; then saves and posts ReceiveExp.
    Status ReceiveExp(int32_t value, const _StaticRankData& ranks);
};

template <>
struct JsonWriter<_PlayerProfile> {
    static Json Write(const _PlayerProfile& r);
};
template <>
struct JsonReader<_PlayerProfile> {
    static Result<_PlayerProfile> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
