/*
 * Keeps the player's guns by id and decides what receiving a gun gives. The simple setters edit
 * the entry in place and save the record, and the counting methods join owned ids with a table
 * passed in. ReceiveNewGun depends on shared GameData pointers instead: the gun table must be
 * loaded first, and the player's resources too when a duplicate pays out gems.
 */
#include "game/profile/records/PlayerGunData.h"

#include <algorithm>

#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/data/GameResourcesUtils.h"
#include "game/profile/records/PlayerResourcesData.h"

namespace zivad {

int32_t _PlayerGunData::GetGunLevel(int32_t id) const {
    const PlayerGunData* gun = Find(id);
    return gun ? gun->level : 1;
}

int32_t _PlayerGunData::GetGunAmmo(int32_t id) const {
    const PlayerGunData* gun = Find(id);
    return gun ? gun->ammo : 0;
}

Status _PlayerGunData::SetGunAmmo(int32_t id, int32_t ammo) {
    PlayerGunData* gun = FindEntry(*this, id);
    if (!gun) return Ok{};
    // Negative ammo is stored as 0, which keeps the entry within what Read accepts.
    gun->ammo = std::max(0, ammo);
    return SaveRecord(*this);
}

Status _PlayerGunData::IncreaseGunLevel(int32_t id) {
    PlayerGunData* gun = FindEntry(*this, id);
    if (!gun) return Ok{};
    ++gun->level;
    return SaveRecord(*this);
}

Status _PlayerGunData::SetNew(int32_t id, bool isNew) {
    PlayerGunData* gun = FindEntry(*this, id);
    if (!gun) return Ok{};
    gun->isNew = isNew;
    return SaveRecord(*this);
}

// Whether a gun is special comes from the table; the owned entry does not store it.
int32_t _PlayerGunData::GetNumberOfNormalGun(const _StaticGunData& table) const {
    int32_t count = 0;
    for (const auto& [id, gun] : *this)
        if (const StaticGunData* data = table.GetData(id); data && !data->isSpecialGun) ++count;
    return count;
}

int32_t _PlayerGunData::GetNumberOfSpecialGun(const _StaticGunData& table) const {
    int32_t count = 0;
    for (const auto& [id, gun] : *this)
        if (const StaticGunData* data = table.GetData(id); data && data->isSpecialGun) ++count;
    return count;
}

Status _PlayerGunData::ReceiveNewGun(int32_t id) {
    // A table that is not loaded is an error, while an id the table lacks is ignored with Ok.
    if (!GameData::staticGunData) return MakeError("player_gun_data: the gun table is not loaded");
    const StaticGunData* data = GameData::staticGunData->GetData(id);
    if (!data) return Ok{};
    if (PlayerGunData* gun = FindEntry(*this, id)) {
        if (GameData::gunValueGem) {
            // A missing gem table, or a gun without an entry in it, falls through to the level
            // gain below.
            if (auto gems = GameData::gunValueGem->find(id); gems != GameData::gunValueGem->end()) {
                // Checked before the sound and the payment, so neither happens when there is no
                // balance to pay into.
                if (!GameData::playerResources) return MakeError("player_gun_data: resources are not loaded");
                SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_PURCHASE_SUCCESS);
                // A failed payment is returned at once and the gun record is not saved. On success
                // the gun's own level stays as it was.
                if (auto paid = GameData::playerResources->ReceiveGem(gems->second); !paid) return paid;
                return SaveRecord(*this);
            }
        }
        // The cap is the number of upgrade entries, but at least 1 so that clamp gets a valid
        // range. With 10 entries, level 5 becomes 7 and level 9 becomes 10.
        const int32_t cap = std::max<int32_t>(1, static_cast<int32_t>(data->upgradeInfo.size()));
        gun->level = std::clamp(gun->level + 2, 1, cap);
        return SaveRecord(*this);
    }
    // Stays 0 for a normal gun.
    int32_t ammo = 0;
    if (data->isSpecialGun) {
        auto stats = GameResourcesUtils::GetGunStats(id, 1);
        // Returning before Insert means that a special gun whose stats cannot be found is not
        // added at all.
        if (!stats) return Error{stats.error()};
        ammo = std::max(0, (*stats)->ammo);
    }
    Insert(id, {id, 1, ammo, true});
    return SaveRecord(*this);
}

Status _PlayerGunData::Check(const JsonPlace& place) const {
    return CheckIdsMatchKeys(*this, place);
}

Json JsonWriter<PlayerGunData>::Write(const PlayerGunData& r) {
    Json out = Json::object();
    out["id"] = r.id;
    out["level"] = r.level;
    out["ammo"] = r.ammo;
    out["isNew"] = r.isNew;
    return out;
}

Result<PlayerGunData> JsonReader<PlayerGunData>::Read(const Json& value, const JsonPlace& place) {
    if (!value.is_object()) return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
    JsonObjectReader in(value, place);
    PlayerGunData r;
    in.Field("id", r.id);
    in.Field("level", r.level);
    in.Field("ammo", r.ammo);
    in.Field("isNew", r.isNew);
    if (r.level < 1) in.Fail("level", "is below 1");
    if (r.ammo < 0) in.Fail("ammo", "is negative");
    return in.Finish(r);
}

}  // namespace zivad
