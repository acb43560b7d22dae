#include "game/profile/records/PlayerGunData.h"

#include <algorithm>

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
