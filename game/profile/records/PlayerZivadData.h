#pragma once
// The soldiers the player owns, by soldier id.
#include <cstdint>

#include "game/profile/records/RecordJson.h"

namespace zivad {

struct PlayerZivadData {
    int32_t id = 0;
    int32_t level = 1;
    bool operator==(const PlayerZivadData&) const = default;
};

struct _PlayerZivadData : OrderedMap<int32_t, PlayerZivadData> {
    using Container = OrderedMap<int32_t, PlayerZivadData>;
    static constexpr const char* KEY = "player_zivad_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerZivadData;

    // 1 when not owned.
    int32_t GetZivadLevel(int32_t id) const;
    // Nothing (and no save) for a soldier not owned.
    Status IncreaseZivadLevel(int32_t id);

    Status Check(const JsonPlace& place) const;
};

template <>
struct JsonWriter<PlayerZivadData> {
    static Json Write(const PlayerZivadData& r);
};
template <>
struct JsonReader<PlayerZivadData> {
    static Result<PlayerZivadData> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
