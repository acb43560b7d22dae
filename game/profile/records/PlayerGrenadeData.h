#pragma once
// The grenades the player owns, by grenade id, with how many are carried.
#include <cstdint>

#include "game/profile/records/RecordJson.h"

namespace zivad {

struct _StaticGrenadeData;

struct PlayerGrenadeData {
    int32_t id = 0;
    int32_t level = 1;
    int32_t quantity = 0;
    bool isNew = false;
    bool operator==(const PlayerGrenadeData&) const = default;
};

struct _PlayerGrenadeData : OrderedMap<int32_t, PlayerGrenadeData> {
    using Container = OrderedMap<int32_t, PlayerGrenadeData>;
    static constexpr const char* KEY = "player_grenades_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerGrenadeData;

    // 1 when not owned.
    int32_t GetGrenadeLevel(int32_t id) const;
    // 0 when not owned.
    int32_t GetQuantityHave(int32_t id) const;
    // Adds to an owned grenade, or adds a grenade the table knows at level 1;
    // nothing for 0 or less or an id the table lacks.
    Status Receive(int32_t id, int32_t quantity, const _StaticGrenadeData& table);
    // The changes below do nothing (and save nothing) for a grenade not owned
    // or an amount of 0 or less; the quantity never goes below 0.
    Status Consume(int32_t id, int32_t quantity);
    Status RemoveGrenade(int32_t id);
    Status IncreaseGrenadeLevel(int32_t id);
    Status SetNew(int32_t id, bool isNew);

    Status Check(const JsonPlace& place) const;
};

template <>
struct JsonWriter<PlayerGrenadeData> {
    static Json Write(const PlayerGrenadeData& r);
};
template <>
struct JsonReader<PlayerGrenadeData> {
    static Result<PlayerGrenadeData> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
