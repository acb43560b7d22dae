#pragma once
// The guns the player owns, by gun id.
#include <cstdint>

#include "game/data/StaticGunData.h"
#include "game/profile/records/RecordJson.h"

namespace zivad {

struct PlayerGunData {
    int32_t id = 0;
    int32_t level = 1;
    int32_t ammo = 0;
    bool isNew = false;
    bool operator==(const PlayerGunData&) const = default;
};

struct _PlayerGunData : OrderedMap<int32_t, PlayerGunData> {
    using Container = OrderedMap<int32_t, PlayerGunData>;
    static constexpr const char* KEY = "player_gun_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerGunData;

    // 1 when not owned.
    int32_t GetGunLevel(int32_t id) const;
    // 0 when not owned.
    int32_t GetGunAmmo(int32_t id) const;
    // The changes below do nothing (and save nothing) for a gun not owned.
    Status SetGunAmmo(int32_t id, int32_t ammo);
    // Callers respect the level cap.
    Status IncreaseGunLevel(int32_t id);
    Status SetNew(int32_t id, bool isNew);

    // Owned guns whose table record is a normal / a special gun; guns the
    // table lacks count as neither.
    int32_t GetNumberOfNormalGun(const _StaticGunData& table) const;
    int32_t GetNumberOfSpecialGun(const _StaticGunData& table) const;

    // A gun from a reward or a purchase, when the table has it. Not owned:
    // added at level 1, new, with its level-1 magazine for a special gun.
    // Owned with a gem value: that many gems instead. Owned without: two
    // levels up within its cap.
    Status ReceiveNewGun(int32_t id);

    Status Check(const JsonPlace& place) const;
};

template <>
struct JsonWriter<PlayerGunData> {
    static Json Write(const PlayerGunData& r);
};
template <>
struct JsonReader<PlayerGunData> {
    static Result<PlayerGunData> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
