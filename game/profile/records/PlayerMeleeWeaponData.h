#pragma once
// The melee weapons the player owns, by weapon id.
#include <cstdint>

#include "game/profile/records/RecordJson.h"

namespace zivad {

struct _StaticMeleeWeaponData;

struct PlayerMeleeWeaponData {
    int32_t id = 0;
    int32_t level = 1;
    bool isNew = false;
    bool operator==(const PlayerMeleeWeaponData&) const = default;
};

struct _PlayerMeleeWeaponData : OrderedMap<int32_t, PlayerMeleeWeaponData> {
    using Container = OrderedMap<int32_t, PlayerMeleeWeaponData>;
    static constexpr const char* KEY = "player_melee_weapon_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerMeleeWeaponData;

    // 1 when not owned.
    int32_t GetMeleeWeaponLevel(int32_t id) const;
    // For an id the table knows: a new weapon at level 1, an owned one two
    // levels up within 1 … its number of upgrade levels; saved.
    Status ReceiveNewMeleeWeapon(int32_t id, const _StaticMeleeWeaponData& table);
    // Nothing (and no save) for a weapon not owned.
    Status IncreaseMeleeWeaponLevel(int32_t id);
    Status SetNew(int32_t id, bool isNew);

    Status Check(const JsonPlace& place) const;
};

template <>
struct JsonWriter<PlayerMeleeWeaponData> {
    static Json Write(const PlayerMeleeWeaponData& r);
};
template <>
struct JsonReader<PlayerMeleeWeaponData> {
    static Result<PlayerMeleeWeaponData> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
