/*
 * Reads soldiers and their skills from two JSON resources into tables that can be searched by id.
 * Soldiers are read into a map and checked against its keys before the table is handed out. Skills
 * arrive as an array, and their GetData scans it in file order.
 */
#include "game/data/StaticZivadData.h"

namespace zivad {

Result<StaticZivadData> JsonReader<StaticZivadData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticZivadData zivad;
    in.Field("id", zivad.id);
    in.Field("zivadName", zivad.zivadName);
    in.Field("country", zivad.country);
    in.Field("description", zivad.description);
    in.Field("upgradeInfo", zivad.upgradeInfo);
    return in.Finish(std::move(zivad));
}

Result<StaticZivadSkillData> JsonReader<StaticZivadSkillData>::Read(const Json& value,
                                                                    const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticZivadSkillData skill;
    in.Field("id", skill.id);
    in.Field("type", skill.type);
    in.Field("catergory", skill.catergory);
    in.Field("zivadId", skill.zivadId);
    in.Field("skillName", skill.skillName);
    in.Field("descriptionMain", skill.descriptionMain);
    in.Field("descriptionSub", skill.descriptionSub);
    in.Field("maxLevel", skill.maxLevel);
    in.Field("isRequirePreviousSkill", skill.isRequirePreviousSkill);
    in.Field("requireSkillId", skill.requireSkillId);
    in.Field("upgradePrice", skill.upgradePrice);
    in.Field("values", skill.values);
    return in.Finish(std::move(skill));
}

// Keeps root at hand through both reading steps, since the key check builds its error place from
// it. A record under key 3 whose id is 4 is reported at the id member of 3.
Result<_StaticZivadData> _StaticZivadData::Load(const std::string& resourcePath) {
    JsonPlace root{resourcePath, ""};
    auto json = Resources::LoadJson(resourcePath);
    if (!json) return Error{json.error()};
    auto table = ReadJson<OrderedMap<int32_t, StaticZivadData>>(*json, root);
    if (!table) return Error{table.error()};
    // Look-ups by a record's own id must find it.
    for (const auto& [key, zivad] : *table)
        if (zivad.id != key)
            return JsonFieldError(root.Member(std::to_string(key)).Member("id"), "differs from its key");
    // Built only once all keys agree, so a mismatch yields an error and no partial table.
    _StaticZivadData data;
    data.zivads = std::move(table).value();
    return data;
}

Result<_StaticZivadSkillData> _StaticZivadSkillData::Load(const std::string& resourcePath) {
    auto skills = LoadJsonAs<std::vector<StaticZivadSkillData>>(resourcePath);
    if (!skills) return Error{skills.error()};
    _StaticZivadSkillData data;
    data.skills = std::move(skills).value();
    return data;
}

// Compares ids one by one, so the cost grows with the number of skills; the pointer stays good
// until skills changes.
const StaticZivadSkillData* _StaticZivadSkillData::GetData(int32_t skillId) const {
    for (const auto& skill : skills)
        if (skill.id == skillId) return &skill;
    return nullptr;
}

}  // namespace zivad
