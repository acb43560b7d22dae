/*
 * Keeps the player's grenades by id, with level, carried quantity and a new flag. The changing
 * methods look the entry up, edit it and save the whole record, passing back the save's status; an
 * early Ok means nothing was changed or saved. Each entry stores its id as well as being keyed by
 * it, and Check tests that the two agree.
 */
#include "game/profile/records/PlayerGrenadeData.h"

#include <algorithm>
#include <limits>

#include "game/data/StaticGunData.h"

namespace zivad {

Status _PlayerGrenadeData::Receive(int32_t id, int32_t quantity, const _StaticGrenadeData& table) {
    if (quantity <= 0) return Ok{};
    // An owned grenade is topped up without consulting the table; only a first grant needs an id
    // the table knows.
    if (PlayerGrenadeData* grenade = FindEntry(*this, id)) {
        // Widened to 64 bits so that a large grant stops at 2147483647 and does not overflow.
        int64_t sum = int64_t{grenade->quantity} + quantity;
        grenade->quantity = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    } else {
        if (!table.GetData(id)) return Ok{};
        Insert(id, {id, 1, quantity, false});
    }
    return SaveRecord(*this);
}

int32_t _PlayerGrenadeData::GetGrenadeLevel(int32_t id) const {
    const PlayerGrenadeData* grenade = Find(id);
    return grenade ? grenade->level : 1;
}

int32_t _PlayerGrenadeData::GetQuantityHave(int32_t id) const {
    const PlayerGrenadeData* grenade = Find(id);
    return grenade ? grenade->quantity : 0;
}

Status _PlayerGrenadeData::Consume(int32_t id, int32_t quantity) {
    PlayerGrenadeData* grenade = FindEntry(*this, id);
    if (!grenade || quantity <= 0) return Ok{};
    // Using 5 of 3 leaves 0. The entry stays, so the level is remembered.
    grenade->quantity = std::max(0, grenade->quantity - quantity);
    return SaveRecord(*this);
}

Status _PlayerGrenadeData::RemoveGrenade(int32_t id) {
    auto& list = entries();
    auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.first == id; });
    if (it == list.end()) return Ok{};
    // Erasing also loses the level, so a later Receive starts the grenade at level 1 again.
    list.erase(it);
    return SaveRecord(*this);
}

Status _PlayerGrenadeData::IncreaseGrenadeLevel(int32_t id) {
    PlayerGrenadeData* grenade = FindEntry(*this, id);
    if (!grenade) return Ok{};
    ++grenade->level;
    return SaveRecord(*this);
}

Status _PlayerGrenadeData::SetNew(int32_t id, bool isNew) {
    PlayerGrenadeData* grenade = FindEntry(*this, id);
    if (!grenade) return Ok{};
    grenade->isNew = isNew;
    return SaveRecord(*this);
}

Status _PlayerGrenadeData::Check(const JsonPlace& place) const {
    return CheckIdsMatchKeys(*this, place);
}

Json JsonWriter<PlayerGrenadeData>::Write(const PlayerGrenadeData& r) {
    Json out = Json::object();
    out["id"] = r.id;
    out["level"] = r.level;
    out["quantity"] = r.quantity;
    out["isNew"] = r.isNew;
    return out;
}

Result<PlayerGrenadeData> JsonReader<PlayerGrenadeData>::Read(const Json& value, const JsonPlace& place) {
    if (!value.is_object()) return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
    JsonObjectReader in(value, place);
    PlayerGrenadeData r;
    in.Field("id", r.id);
    in.Field("level", r.level);
    in.Field("quantity", r.quantity);
    in.Field("isNew", r.isNew);
    // Levels start at 1, the same value GetGrenadeLevel gives for a grenade not owned.
    if (r.level < 1) in.Fail("level", "is below 1");
    if (r.quantity < 0) in.Fail("quantity", "is negative");
    return in.Finish(r);
}

}  // namespace zivad
