/*
 * Reads a stage's layout from JSON and refuses one whose records break its rules. LoadMapData goes
 * through LoadJsonAs to the MapData reader, which takes the four top-level members and hands their
 * records to the readers above it. Those readers fetch members first and check values afterwards,
 * leaving the first error to Finish. The enemy index check comes last because it needs the
 * complete list.
 */
#include "game/data/MapData.h"

#include <array>

#include "game/core/StaticValue.h"
#include "game/data/BossType.h"

namespace zivad {

namespace {

using S = StaticValue;

// The count must match the entries: a larger one would fill the rest with zeros and make id 0 a
// known enemy.
constexpr std::array<int32_t, 15> ENEMY_IDS{
    S::ID_ENEMY_RIFLE,  S::ID_ENEMY_GENERAL, S::ID_ENEMY_GRENADE,     S::ID_ENEMY_KNIFE,
    S::ID_ENEMY_SNIPER, S::ID_ENEMY_FIRE,    S::ID_ENEMY_PARACHUTIST, S::ID_ENEMY_MONKEY,
    S::ID_ENEMY_SPIDER, S::ID_ENEMY_MARINE,  S::ID_ENEMY_BAZOOKA,     S::ID_ENEMY_HELICOPTER,
    S::ID_ENEMY_BOMBER, S::ID_ENEMY_TANK,    S::ID_ENEMY_TANK_CANNON,
};

// A member that may be left out of the file; present, it must read.
template <typename T>
std::optional<Error> ReadOptional(const Json& object, std::string_view name, const JsonPlace& place, T& out) {
    // Only a missing member is skipped. One written as null is found, goes to its reader and is
    // refused for its kind.
    auto it = object.find(std::string(name));
    if (it == object.end()) return std::nullopt;
    auto read = ReadJson<T>(*it, place.Member(name));
    if (!read) return Error{read.error()};
    // Reached only after a full read, so on absence or error the caller's value keeps its
    // defaults.
    out = std::move(read).value();
    return std::nullopt;
}

}  // namespace

bool IsKnownEnemyId(int32_t id) {
    for (int32_t known : ENEMY_IDS)
        if (known == id) return true;
    return false;
}

std::string MapDataPath(std::string_view stageNameId) {
    // No separator is added between the two parts, so the constant has to end with its own slash.
    return std::string(S::PATH_JSON_MAP_ENEMY_DATA) + std::string(stageNameId);
}

Result<MapData> LoadMapData(const std::string& resourcePath) {
    return LoadJsonAs<MapData>(resourcePath);
}

Result<Vec2> JsonReader<Vec2>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    Vec2 point;
    in.Field("x", point.x);
    in.Field("y", point.y);
    return in.Finish(point);
}

// The checks after the Field calls run even when a read has failed and d still holds defaults.
// That does no harm, since the first error is kept: a missing "id" is reported as missing, not as
// unknown enemy id 0.
Result<EnemySpawnData> JsonReader<EnemySpawnData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    EnemySpawnData d;
    in.Field("index", d.index);
    in.Field("id", d.id);
    in.Field("level", d.level);
    in.Field("position", d.position);
    in.Field("zoneId", d.zoneId);
    in.Field("packId", d.packId);
    in.Field("isMainUnit", d.isMainUnit);
    in.Field("isCanMove", d.isCanMove);
    in.Field("isCanJump", d.isCanJump);
    in.Field("isRunPassArea", d.isRunPassArea);
    in.Field("bounty", d.bounty);
    in.Field("items", d.items);
    // An unknown kind finds no template and the stage would stall on it.
    if (!IsKnownEnemyId(d.id)) in.Fail("id", "unknown enemy id " + std::to_string(d.id));
    // Zero is accepted here and in the two checks below. If several values are negative, the first
    // one checked is the one reported.
    if (d.zoneId < 0) in.Fail("zoneId", "must not be negative");
    if (d.packId < 0) in.Fail("packId", "must not be negative");
    if (d.bounty < 0) in.Fail("bounty", "must not be negative");
    // Moved so that the items list isn't copied into Finish.
    return in.Finish(std::move(d));
}

Result<BomberPointData> JsonReader<BomberPointData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    BomberPointData d;
    in.Field("position", d.position);
    in.Field("isFromLeft", d.isFromLeft);
    in.Field("levelInNormal", d.levelInNormal);
    return in.Finish(d);
}

Result<HelicopterPointData> JsonReader<HelicopterPointData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    HelicopterPointData d;
    in.Field("position", d.position);
    in.Field("levelInNormal", d.levelInNormal);
    in.Field("isFinalBoss", d.isFinalBoss);
    return in.Finish(d);
}

Result<BossPointData> JsonReader<BossPointData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    BossPointData d;
    in.Field("position", d.position);
    in.Field("bossId", d.bossId);
    // bossId stays a plain number in the record, so this is where it is held to the BossType
    // values. When bossData is left out of the file this reader doesn't run, and bossId keeps its
    // default 0.
    if (!EnumFromInt<BossType>(d.bossId)) in.Fail("bossId", "unknown boss id " + std::to_string(d.bossId));
    return in.Finish(d);
}

Result<MapData> JsonReader<MapData>::Read(const Json& value, const JsonPlace& place) {
    // ReadOptional looks members up without a JsonObjectReader, so the kind is checked here.
    // Otherwise an array or a string would pass as a layout with every list absent.
    if (!value.is_object()) return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
    MapData map;
    if (auto error = ReadOptional(value, "enemyData", place, map.enemyData)) return *error;
    if (auto error = ReadOptional(value, "bomberData", place, map.bomberData)) return *error;
    if (auto error = ReadOptional(value, "helicopterData", place, map.helicopterData)) return *error;
    if (auto error = ReadOptional(value, "bossData", place, map.bossData)) return *error;
    // Coin shares pick entries by index: a gap or a repeat would give one
    // enemy two shares and another none, or point past the list.
    for (size_t i = 0; i < map.enemyData.size(); ++i) {
        // With indexes 0, 2 the second entry fails as "enemyData[1].index: is 2, expected its
        // position 1". An empty list passes.
        if (map.enemyData[i].index != static_cast<int32_t>(i))
            return JsonFieldError(place.Member("enemyData").Item(i).Member("index"),
                                  "is " + std::to_string(map.enemyData[i].index) +
                                      ", expected its position " + std::to_string(i));
    }
    return map;
}

}  // namespace zivad
