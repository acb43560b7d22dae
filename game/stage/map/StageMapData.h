#pragma once
// A campaign stage's map as the level designer drew it in the Tiled editor
// ("Map/<stage id>.tmj"), read into plain records in world units (y up).
// The stage loader (StageMapLoader) fills these and refuses a map that
// would break the stage; the stage builder makes the scene from them. The
// enemy layout is not here: it stays in "JSON/Map Enemy Data/<stage id>".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace zivad {

// How the soldier plays the stage.
enum class ControllerType : int32_t { Zivad = 0, Boat = 1 };

// Which side of the view a zone wall holds.
enum class CameraLockDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

enum class MapTriggerPointType : int32_t { EnterZone = 0, LockZone = 1, LoadNextEnemyPack = 2 };

// Where a record came from in the map file, for messages.
struct MapObjectId {
    int32_t id = 0;    // the Tiled object id
    std::string name;  // its name, may be empty
};

// An axis-aligned box in world units.
struct WorldRect {
    Vec2 center;
    Vec2 size;

    float Left() const { return center.x - size.x * 0.5f; }
    float Right() const { return center.x + size.x * 0.5f; }
    float Bottom() const { return center.y - size.y * 0.5f; }
    float Top() const { return center.y + size.y * 0.5f; }
};

// A drawn solid cut into convex pieces of at most 8 corners each, in world
// units and counter-clockwise, so physics and drawing take them as they are.
struct StageShape {
    MapObjectId source;
    std::vector<std::vector<Vec2>> pieces;
    WorldRect bounds;  // around every piece
    Color color;
};

// Ground the soldier and the enemies stand on ("ground" layer), and the
// map's outer walls.
struct StageSolid {
    StageShape shape;
    bool isWall = false;  // blocks sideways only: not drawn, no ground probe
    // Only enemies stand on it (a river's far bank): drawn, but shots, the
    // soldier and his boat pass through it.
    bool isLedge = false;
};

// A zone's start or end wall: a box collider shown only while it holds.
struct StageWall {
    MapObjectId source;
    WorldRect area;
};

// A trigger of the zone flow (announce the zone, lock it, load a pack).
struct StageZoneTrigger {
    MapObjectId source;
    WorldRect area;
    MapTriggerPointType triggerType = MapTriggerPointType::EnterZone;
    // LoadNextEnemyPack: the pack number, read from the object's name.
    int32_t nextZoneId = 0;
};

struct StageZone {
    MapObjectId source;  // the zone's group layer (id is the layer id)
    int32_t id = 0;
    bool isFinalZone = false;
    bool isLockWallEndWhenClear = false;
    StageWall wallStart;
    StageWall wallEnd;
    CameraLockDirection wallStartLockDir = CameraLockDirection::Left;
    CameraLockDirection wallEndLockDir = CameraLockDirection::Right;
    std::vector<StageZoneTrigger> triggers;
    // Indices into StageMapData::props shown once the zone is cleared.
    std::vector<size_t> objectAppearWhenClear;
};

// Things on the map with their own behaviour, by the object's type.
enum class StagePropKind : int32_t {
    Crate = 0,            // breakable, no blast
    Barrel = 1,           // breakable, explodes
    Decoration = 2,       // drawn only
    GetOutVehicle = 3,    // sensor where a boat parks (tag "Get out Vehicle")
    Water = 4,            // drawn water surface a boat rides on
};

struct StageProp {
    StagePropKind kind = StagePropKind::Decoration;
    StageShape shape;
    bool isVisible = true;  // hidden props wait for a zone or a trigger
    // Every custom property of the object as text, for kinds that read more.
    std::map<std::string, std::string> properties;
};

// Drawn scenery at a scroll factor (1 moves with the world, 0 stays put).
struct StageBackdrop {
    MapObjectId source;
    std::vector<StageShape> shapes;
    float parallaxX = 1.f;
    float parallaxY = 1.f;
    int32_t sortingOrder = 0;  // lower draws first; backdrops sit behind the ground
};

struct TriggerSpawnWaveData {
    MapObjectId source;
    WorldRect area;
    int32_t totalEnemies = 0;
    int32_t minLevel = 1;
    int32_t maxLevel = 1;
    Vec2 spawnPointCenter;
    std::vector<int32_t> enemyIds;  // enemy kinds (StaticValue::ID_ENEMY_*)
};

struct TriggerBossData {
    MapObjectId source;
    WorldRect area;
    int32_t bossId = 0;  // a boss id (ID_BOSS_*), or an enemy kind standing in for one
    int32_t levelInNormal = 1;
    StageWall lockWallLeft;
    StageWall lockWallRight;
    std::optional<Vec2> lockPointTop;
    Vec2 playerStandPosition;
    Vec2 spawnPosition;
    Vec2 basePosition;
    bool isAutoSpawnEnemy = false;
    // The points a particular boss needs (monkey minion bounds, laser
    // reach...), by the property's name.
    std::map<std::string, Vec2> extraPoints;
};

struct TriggerActiveAutoSpawnData {
    MapObjectId source;
    WorldRect area;
    bool isActiveAutoSpawn = true;
};

struct TriggerLockType2Data {
    MapObjectId source;
    WorldRect area;
    std::vector<size_t> objShow;  // indices into StageMapData::props
    std::vector<size_t> objHide;
    Vec2 cameraMarginPoint;
};

struct StageMapData {
    std::string file;  // the resource path it was read from, for messages

    // Map header (the map's custom properties).
    std::string stageNameId;
    ControllerType controllerType = ControllerType::Zivad;
    bool isZivadStartOnJet = false;
    bool isAutoSpawnEnemy = true;
    float timeAutoSpawn = 5.f;
    int32_t minLevelAutoSpawn = 1;
    int32_t maxLevelAutoSpawn = 3;
    int32_t enemyPerSpawn = 1;
    std::vector<int32_t> enemyPrefabs;           // kinds the enemy layout may use
    std::vector<int32_t> enemyAutoSpawnPrefabs;  // kinds that come in from the sides
    // A Boat stage: the boat drives on by itself from the start (else the
    // stick steers it).
    bool isBoatAutoMoveFirst = true;
    Color backgroundColor;
    Vec2 worldSize;  // the whole map in world units, from (0, 0)

    // Named points ("points" layer).
    Vec2 playerSpawnPoint;  // on a Boat stage the boat starts here
    std::optional<Vec2> jetStartPoint;    // required with isZivadStartOnJet
    std::optional<Vec2> jetDestination;   // required with isZivadStartOnJet
    std::optional<Vec2> cameraInitialPoint;
    Vec2 mapEndPoint;
    Vec2 marginLeft;
    Vec2 marginTop;
    Vec2 marginRight;
    Vec2 marginBottom;
    std::optional<Vec2> playerStopPoint;  // required on a Boat stage: where the boat parks

    std::vector<StageSolid> solids;
    std::vector<StageZone> mainZones;  // in the map's order; exactly one is final
    std::vector<StageProp> props;
    std::vector<StageBackdrop> backdrops;
    std::vector<TriggerSpawnWaveData> waveTriggers;
    std::vector<TriggerBossData> bossTriggers;
    std::vector<TriggerActiveAutoSpawnData> autoSpawnTriggers;
    std::vector<TriggerLockType2Data> lockType2Triggers;
};

}  // namespace zivad
