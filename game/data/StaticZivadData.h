/*
 * Holds the records for soldiers and skills, the names the skill enums carry in JSON, and the two
 * tables that own the records. The JsonReader specialisations fill one record each, and each
 * table's static Load gathers them from a default resource path.
 */
#pragma once
// Soldiers and their skill trees.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/GameEnums.h"
#include "game/data/JsonRead.h"
#include "game/data/OrderedMap.h"

namespace zivad {

enum class SkillType : int32_t { Passive = 0, Active = 1 };
// The name is written as in content files.
enum class SkillCatergory : int32_t { Offense = 0, Defense = 1, Utility = 2 };

// The array size is part of the type. A third SkillType value needs a row here and a size of 3; a
// size larger than the rows would leave entries of Passive with an empty name.
template <>
struct EnumNames<SkillType> {
    static constexpr std::array<std::pair<SkillType, std::string_view>, 2> table{{
        {SkillType::Passive, "Passive"},
        {SkillType::Active, "Active"},
    }};
};
template <>
struct EnumNames<SkillCatergory> {
    static constexpr std::array<std::pair<SkillCatergory, std::string_view>, 3> table{{
        {SkillCatergory::Offense, "Offense"},
        {SkillCatergory::Defense, "Defense"},
        {SkillCatergory::Utility, "Utility"},
    }};
};

struct StaticZivadData {
    int32_t id = 0;
    std::string zivadName;
    std::string country;
    std::string description;
    // Level cap and coin prices of level-ups, read as for weapons.
    std::vector<int32_t> upgradeInfo;
};

struct StaticZivadSkillData {
    int32_t id = 0;
    SkillType type = SkillType::Passive;
    SkillCatergory catergory = SkillCatergory::Offense;
    int32_t zivadId = 0;
    std::string skillName;
    std::string descriptionMain;
    std::string descriptionSub;
    int32_t maxLevel = 0;
    bool isRequirePreviousSkill = false;
    int32_t requireSkillId = 0;
    std::vector<int32_t> upgradePrice;
    std::vector<float> values;
};

// Declared ahead of use, since a specialisation must be visible where the reader would otherwise
// be instantiated from the general template.
template <>
struct JsonReader<StaticZivadData> {
    static Result<StaticZivadData> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<StaticZivadSkillData> {
    static Result<StaticZivadSkillData> Read(const Json& value, const JsonPlace& place);
};

struct _StaticZivadData {
    static constexpr const char* PATH = "JSON/Static Data/static_zivad_data";
    OrderedMap<int32_t, StaticZivadData> zivads;

    // Static because it makes the table: the caller gets either a filled table or an error, not a
    // half-read object.
    static Result<_StaticZivadData> Load(const std::string& resourcePath = PATH);
    // Searches by map key. Load has already refused records whose id differs from their key, so on
    // a loaded table this is also a search by id.
    const StaticZivadData* GetData(int32_t id) const { return zivads.Find(id); }
};

struct _StaticZivadSkillData {
    static constexpr const char* PATH = "JSON/Static Data/static_zivad_skill_data";
    std::vector<StaticZivadSkillData> skills;

    static Result<_StaticZivadSkillData> Load(const std::string& resourcePath = PATH);
    // First record with the id; nothing when absent.
    const StaticZivadSkillData* GetData(int32_t skillId) const;
};

}  // namespace zivad
