/*
 * Loads the recommended guns into a map of maps, difficulty first and stage id second, and looks
 * them up in that order.
 */
#include "game/data/StaticRecommendGunData.h"

namespace zivad {

Result<SimpleGunData> JsonReader<SimpleGunData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    SimpleGunData gun;
    in.Field("id", gun.id);
    in.Field("level", gun.level);
    return in.Finish(gun);
}

Result<_StaticRecommendGunData> _StaticRecommendGunData::Load(const std::string& resourcePath) {
    auto table = LoadJsonAs<OrderedMap<Difficulty, StaticRecommendGunData>>(resourcePath);
    if (!table) return Error{table.error()};
    _StaticRecommendGunData data;
    data.byDifficulty = std::move(table).value();
    return data;
}

const SimpleGunData* _StaticRecommendGunData::GetData(Difficulty difficulty,
                                                      const std::string& stageId) const {
    // The outer result is tested before the inner search, so an unknown difficulty ends as null
    // rather than a dereference of null.
    const auto* stages = byDifficulty.Find(difficulty);
    return stages ? stages->Find(stageId) : nullptr;
}

}  // namespace zivad
