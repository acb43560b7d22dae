#pragma once
// A campaign stage's map: its zones and their flow (enter, lock, clear,
// pass), the enemy layout with its coin shares, the bomber and helicopter
// trigger points of the layout, and the camera margins of the whole map.
// The stage builder makes it from the map file; the campaign mode calls
// Init once.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/data/MapData.h"
#include "game/stage/map/StageMapData.h"

namespace zivad {

class BaseCustomMap;
class BaseEnemy;
class BaseUnit;
class Zone;
struct UnitDieData;

// Every stage's enemy layout, read once per stage id for the process.
class MapDataCache {
public:
    MapDataCache() = delete;
    // The layout of the stage, nullptr when it has none (a missing or bad
    // file is reported once and remembered as none).
    static const MapData* Get(const std::string& stageId);
    // Puts a layout in place of the file's (tests, tools).
    static void Put(const std::string& stageId, MapData data);
    static void Clear();
};

class Map : public Component {
public:
    static constexpr float FINAL_ZONE_SLOW_MOTION = 3.5f;
    static constexpr float FINISH_STAGE_DELAY = 0.5f;
    static constexpr float COIN_CARRIER_SHARE = 0.7f;

    // The map as drawn: header, points, margins, kinds (the builder copies it in).
    StageMapData layout;
    std::vector<Ref<Zone>> mainZones;
    int previousZoneId = 1;
    int remainingMainUnit = 0;
    int CurrentZoneId = 1;
    int CoinCompleteStage = 0;
    std::map<int, int> mainEnemies;
    std::vector<int> passedZones;
    // This stage's own copy of the layout: coin shares are written into it.
    MapData mapData;
    bool hasMapData = false;
    // A map variant with its own start (the boat stages).
    Ref<BaseCustomMap> customMap;

    // Margins, layout, coins, trigger points, zone 1 locked, listeners.
    // Runs once; later calls do nothing.
    void Init();
    bool isInit() const { return isInit_; }

    void SetDefaultMapMargin();
    void LoadMapData();
    void SetCoinDrop();
    void CreateTriggerPoints();
    void LockCurrentZone();

    Zone* GetCurrentZone() const;
    Zone* GetZone(int zoneId) const;
    // Its place in mainZones, -1 when no zone has the id.
    int GetZoneIndex(int zoneId) const;

    void OnEnterZone(int zoneId);
    void OnUnitDie(const UnitDieData& data);
    void OnCurrentZoneClear(BaseEnemy* lastEnemy);
    void AddMainUnitToCurrentZone(BaseUnit* unit);

    // The templates of the kinds the map lists, by enemy id.
    std::string GetEnemyPrefab(int id) const;

private:
    void CountMainUnits();
    void ClearPassedUnits();

    bool isInit_ = false;
    std::vector<int> clearedZones_;
};

}  // namespace zivad
