/*
 * Looks up, levels up and converts the owned soldiers. A level is raised in place and the whole
 * dictionary is then saved, so a failed save still leaves the higher level in memory. On reading,
 * Check compares each soldier's id with its key.
 */
#include "game/profile/records/PlayerZivadData.h"

namespace zivad {

int32_t _PlayerZivadData::GetZivadLevel(int32_t id) const {
    const PlayerZivadData* zivad = Find(id);
    return zivad ? zivad->level : 1;
}

Status _PlayerZivadData::IncreaseZivadLevel(int32_t id) {
    PlayerZivadData* zivad = FindEntry(*this, id);
    if (!zivad) return Ok{};
    ++zivad->level;
    return SaveRecord(*this);
}

Status _PlayerZivadData::Check(const JsonPlace& place) const {
    return CheckIdsMatchKeys(*this, place);
}

Json JsonWriter<PlayerZivadData>::Write(const PlayerZivadData& r) {
    Json out = Json::object();
    out["id"] = r.id;
    out["level"] = r.level;
    return out;
}

Result<PlayerZivadData> JsonReader<PlayerZivadData>::Read(const Json& value, const JsonPlace& place) {
    if (!value.is_object()) return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
    JsonObjectReader in(value, place);
    PlayerZivadData r;
    in.Field("id", r.id);
    in.Field("level", r.level);
    // Levels start at 1, so a stored 0 is reported against the level field.
    if (r.level < 1) in.Fail("level", "is below 1");
    return in.Finish(r);
}

}  // namespace zivad
