#pragma once
// A campaign stage's enemy layout: where each enemy stands, which zone and
// pack it belongs to and what it may drop, plus the bomber, helicopter and
// boss points. One JSON object per stage at "JSON/Map Enemy Data/<stage id>";
// a top-level list that is absent stays empty, but every record inside is
// read whole, and a layout that would misplace or lose enemies is refused.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "game/data/ItemDropData.h"
#include "game/data/JsonRead.h"

namespace zivad {

struct EnemySpawnData {
    // The entry's own position in MapData::enemyData; coin shares are
    // handed out through it.
    int32_t index = 0;
    int32_t id = 0;  // enemy kind (StaticValue::ID_ENEMY_*)
    // Kept from the file; campaign enemies take the stage's level instead.
    int32_t level = 0;
    Vec2 position;
    int32_t zoneId = 0;
    int32_t packId = 0;
    bool isMainUnit = false;
    bool isCanMove = false;
    bool isCanJump = false;
    bool isRunPassArea = false;
    int32_t bounty = 0;
    std::vector<ItemDropData> items;

    bool operator==(const EnemySpawnData&) const = default;
};

struct BomberPointData {
    Vec2 position;
    bool isFromLeft = false;
    int32_t levelInNormal = 0;

    bool operator==(const BomberPointData&) const = default;
};

struct HelicopterPointData {
    Vec2 position;
    int32_t levelInNormal = 0;
    bool isFinalBoss = false;

    bool operator==(const HelicopterPointData&) const = default;
};

// Carried with the layout; the stage places its boss from the map itself.
struct BossPointData {
    Vec2 position;
    int32_t bossId = 0;  // a BossType number; 0 for none

    bool operator==(const BossPointData&) const = default;
};

struct MapData {
    std::vector<EnemySpawnData> enemyData;
    std::vector<BomberPointData> bomberData;
    std::vector<HelicopterPointData> helicopterData;
    BossPointData bossData;

    bool operator==(const MapData&) const = default;
};

// True for the ids of the enemy kinds a layout may place (ID_ENEMY_*).
bool IsKnownEnemyId(int32_t id);

// "JSON/Map Enemy Data/1.4" for stage "1.4".
std::string MapDataPath(std::string_view stageNameId);

// Reads the layout at a full resource path; the error names the file and
// the member ("...: enemyData[3].index: ...").
Result<MapData> LoadMapData(const std::string& resourcePath);

// Points are objects {"x": .., "y": ..}; numbers beyond float range are refused.
template <>
struct JsonReader<Vec2> {
    static Result<Vec2> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<EnemySpawnData> {
    static Result<EnemySpawnData> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<BomberPointData> {
    static Result<BomberPointData> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<HelicopterPointData> {
    static Result<HelicopterPointData> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<BossPointData> {
    static Result<BossPointData> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<MapData> {
    static Result<MapData> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
