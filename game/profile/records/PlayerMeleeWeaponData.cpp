/*
 * Keeps the player's melee weapons by id, with a level and a new flag. A received weapon is
 * inserted or, when already owned, raised in level; the other changes apply to owned weapons only.
 * Changes edit the entry in place and save the whole record, returning the save's status.
 */
#include "game/profile/records/PlayerMeleeWeaponData.h"

#include <algorithm>

#include "game/data/StaticGunData.h"

namespace zivad {

Status _PlayerMeleeWeaponData::ReceiveNewMeleeWeapon(int32_t id, const _StaticMeleeWeaponData& table) {
    const StaticMeleeWeaponData* data = table.GetData(id);
    // An id the table lacks is ignored even when the weapon is owned, because the level cap comes
    // from the table.
    if (!data) return Ok{};
    if (PlayerMeleeWeaponData* weapon = FindEntry(*this, id)) {
        // At least 1, because std::clamp needs an upper bound that is not below its lower one.
        int32_t maxLevel = std::max<int32_t>(1, static_cast<int32_t>(data->upgradeInfo.size()));
        // With 5 upgrade entries, level 2 becomes 4 and level 4 becomes 5.
        weapon->level = std::clamp(weapon->level + 2, 1, maxLevel);
    } else {
        Insert(id, {id, 1, false});
    }
    // Reached by both branches, so a weapon already at its cap is saved too.
    return SaveRecord(*this);
}

int32_t _PlayerMeleeWeaponData::GetMeleeWeaponLevel(int32_t id) const {
    const PlayerMeleeWeaponData* weapon = Find(id);
    return weapon ? weapon->level : 1;
}

Status _PlayerMeleeWeaponData::IncreaseMeleeWeaponLevel(int32_t id) {
    PlayerMeleeWeaponData* weapon = FindEntry(*this, id);
    if (!weapon) return Ok{};
    ++weapon->level;
    return SaveRecord(*this);
}

Status _PlayerMeleeWeaponData::SetNew(int32_t id, bool isNew) {
    PlayerMeleeWeaponData* weapon = FindEntry(*this, id);
    if (!weapon) return Ok{};
    weapon->isNew = isNew;
    return SaveRecord(*this);
}

Status _PlayerMeleeWeaponData::Check(const JsonPlace& place) const {
    return CheckIdsMatchKeys(*this, place);
}

Json JsonWriter<PlayerMeleeWeaponData>::Write(const PlayerMeleeWeaponData& r) {
    Json out = Json::object();
    out["id"] = r.id;
    out["level"] = r.level;
    out["isNew"] = r.isNew;
    return out;
}

Result<PlayerMeleeWeaponData> JsonReader<PlayerMeleeWeaponData>::Read(const Json& value,
                                                                      const JsonPlace& place) {
    if (!value.is_object()) return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
    JsonObjectReader in(value, place);
    PlayerMeleeWeaponData r;
    in.Field("id", r.id);
    in.Field("level", r.level);
    in.Field("isNew", r.isNew);
    if (r.level < 1) in.Fail("level", "is below 1");
    return in.Finish(r);
}

}  // namespace zivad
