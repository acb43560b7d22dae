/*
 * Loads the booster table from a JSON resource and answers for it as an ordered map. Load parses
 * the whole object, with JsonReader building one record per entry, then compares each record's own
 * type with the key it sits under. The first parse error or mismatch fails the load, so a caller
 * gets a complete table or an error.
 */
#include "game/data/StaticBoosterData.h"

namespace zivad {

Result<StaticBoosterData> JsonReader<StaticBoosterData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticBoosterData booster;
    in.Field("type", booster.type);
    in.Field("boosterName", booster.boosterName);
    in.Field("description", booster.description);
    in.Field("price", booster.price);
    in.Field("value", booster.value);
    return in.Finish(std::move(booster));
}

Result<_StaticBoosterData> _StaticBoosterData::Load(const std::string& resourcePath) {
    JsonPlace root{resourcePath, ""};
    auto json = Resources::LoadJson(resourcePath);
    if (!json) return Error{json.error()};
    auto table = ReadJson<OrderedMap<BoosterType, StaticBoosterData>>(*json, root);
    if (!table) return Error{table.error()};
    // A record filed under another type's name would answer for the wrong booster.
    for (const auto& [key, booster] : *table)
        if (booster.type != key)
            return JsonFieldError(root.Member(EnumName(key)).Member("type"), "differs from its key");
    // Built only after every key has passed the check, so no half-checked table leaves here.
    _StaticBoosterData data;
    data.boosters = std::move(table).value();
    return data;
}

}  // namespace zivad
