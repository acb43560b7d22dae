/*
 * Runs the flow of a campaign stage: counts the main units per zone, spreads the stage's coins
 * over the enemies, and opens zones or ends the stage as those units die. MapDataCache supplies
 * the enemy layout, which each Map copies so it can write coin shares into it. After Init two
 * events drive the map: EnterZone moves CurrentZoneId on and reloads remainingMainUnit from
 * mainEnemies, and UnitDie counts both down. At zero, OnCurrentZoneClear opens the way on or, in
 * the final zone, posts FinishStage.
 */
#include "game/stage/Map.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/core/AttackData.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/enemies/BaseEnemy.h"
#include "game/stage/StageEnemies.h"
#include "game/stage/StageReport.h"
#include "game/stage/StageRig.h"
#include "game/stage/Zone.h"
#include "game/stage/triggers/TriggerPointBomber.h"
#include "game/stage/triggers/TriggerPointHelicopter.h"
#include "game/stage/triggers/TriggerTemplates.h"
#include "game/units/UnitRegistry.h"

namespace zivad {
namespace {

// With present false the entry records a stage without a usable layout, which Get must tell apart
// from a stage not asked for yet.
struct CachedLayout {
    bool present = false;
    MapData data;
};

// Elements of an unordered_map stay in place when it grows, so a pointer from Get survives lookups
// of other stages. Clear ends it, and Put for the same stage changes what it points to.
std::unordered_map<std::string, CachedLayout>& Cache() {
    static std::unordered_map<std::string, CachedLayout> cache;
    return cache;
}

const _StaticCampaignStageData& StageTable() {
    static const _StaticCampaignStageData empty;
    return GameData::staticCampaignStageData ? *GameData::staticCampaignStageData : empty;
}

// Half to even, as the coin shares have always been rounded.
int RoundEven(double value) {
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2, where
    // std::round would give 3.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

// ------------------------------------------------------------ the layout cache

const MapData* MapDataCache::Get(const std::string& stageId) {
    auto found = Cache().find(stageId);
    if (found == Cache().end()) {
        CachedLayout entry;
        const std::string path = MapDataPath(stageId);
        // A path that does not resolve is stored as a miss without a warning here; a file that
        // fails to load logs one. Either way the entry stays, so the file is not tried again until
        // Clear or Put.
        if (Resources::Resolve(path).ok()) {
            Result<MapData> loaded = LoadMapData(path);
            if (loaded) {
                entry.present = true;
                entry.data = std::move(loaded.value());
            } else {
                DebugCustom::LogWarning("the stage plays without its enemy layout: " + loaded.error());
            }
        }
        found = Cache().emplace(stageId, std::move(entry)).first;
    }
    return found->second.present ? &found->second.data : nullptr;
}

void MapDataCache::Put(const std::string& stageId, MapData data) {
    Cache()[stageId] = {true, std::move(data)};
}

void MapDataCache::Clear() {
    Cache().clear();
}

// ------------------------------------------------------------ start

void Map::Init() {
    // The order below matters: coins and trigger points read mapData, and LockCurrentZone decides
    // by remainingMainUnit, which comes from the counts LoadMapData makes.
    if (isInit_) return;
    isInit_ = true;
    SetDefaultMapMargin();
    LoadMapData();
    SetCoinDrop();
    CreateTriggerPoints();
    CurrentZoneId = 1;
    auto first = mainEnemies.find(1);
    remainingMainUnit = first == mainEnemies.end() ? 0 : first->second;
    LockCurrentZone();
    // The one kill listener of the zones: a second would count each kill twice.
    RegisterListener<UnitDieData>(this, EventID::UnitDie,
                                  [this](Component*, const UnitDieData& data) { OnUnitDie(data); });
    RegisterListener<int>(this, EventID::EnterZone,
                          [this](Component*, const int& zoneId) { OnEnterZone(zoneId); });
}

void Map::SetDefaultMapMargin() {
    StageRig::SetMarginLeft(layout.marginLeft.x);
    StageRig::SetMarginRight(layout.marginRight.x);
    StageRig::SetMarginTop(layout.marginTop.y);
    StageRig::SetMarginBottom(layout.marginBottom.y);
}

void Map::LoadMapData() {
    // Reset first, so a stage without a layout gets no counts, coins or trigger points from
    // earlier data.
    mapData = {};
    hasMapData = false;
    // A copy: the coin shares written below must not reach the next play.
    if (const MapData* cached = MapDataCache::Get(layout.stageNameId)) {
        mapData = *cached;
        hasMapData = true;
    }
    CountMainUnits();
}

void Map::CountMainUnits() {
    mainEnemies.clear();
    for (const EnemySpawnData& entry : mapData.enemyData) {
        if (!entry.isMainUnit) continue;
        // Looks in mainZones, so the zones must be in place before Init; otherwise each main unit
        // is skipped here and its zone counts as empty.
        if (GetZoneIndex(entry.zoneId) < 0) {
            DebugCustom::LogWarning("enemy layout of stage " + layout.stageNameId + ": entry " +
                                    std::to_string(entry.index) + " is a main unit of zone " +
                                    std::to_string(entry.zoneId) + ", which the map has not; not counted");
            continue;
        }
        mainEnemies[entry.zoneId] += 1;
    }
}

void Map::SetCoinDrop() {
    const StageData& stage = GameData::currentStage;
    CoinCompleteStage = StageTable().GetCoinCompleteStage(stage.id, stage.difficulty);
    if (!hasMapData || mapData.enemyData.empty()) return;
    const int budget = StageTable().GetCoinDrop(stage.id, stage.difficulty);
    const int n = static_cast<int>(mapData.enemyData.size());
    // With 10 enemies and a budget of 100, k is 7 and per is 14, so the shares come to 98:
    // rounding can miss the budget a little. The floor of 1 gives carriers a coin even when per
    // rounds to 0.
    int k = RoundEven(COIN_CARRIER_SHARE * n);
    const int per = k > 0 ? RoundEven(static_cast<double>(budget) / k) : 0;
    const int coin = std::max(per, 1);
    std::vector<int> candidates;
    for (const EnemySpawnData& entry : mapData.enemyData) {
        // The index comes from the file: one outside the list picks nothing.
        if (entry.index < 0 || entry.index >= n) {
            DebugCustom::LogWarning("enemy layout of stage " + layout.stageNameId + ": index " +
                                    std::to_string(entry.index) +
                                    " is outside the list; it carries no coins");
            continue;
        }
        candidates.push_back(entry.index);
    }
    // Main units carry coins first and use up k, even past zero. In the example 2 of them leave 5
    // shares to draw, while 9 would each get 14 and leave none.
    for (EnemySpawnData& entry : mapData.enemyData) {
        if (!entry.isMainUnit) continue;
        entry.bounty = coin;
        candidates.erase(std::remove(candidates.begin(), candidates.end(), entry.index), candidates.end());
        k -= 1;
    }
    while (k >= 1 && !candidates.empty()) {
        // Each draw takes its pick out of candidates, so distinct indices give distinct carriers.
        // The index serves as the position in enemyData, and the range check above keeps this
        // access in bounds.
        const int pick = Random::Game().RangeExclusive(0, static_cast<int>(candidates.size()));
        mapData.enemyData[static_cast<size_t>(candidates[static_cast<size_t>(pick)])].bounty = coin;
        candidates.erase(candidates.begin() + pick);
        k -= 1;
    }
}

void Map::CreateTriggerPoints() {
    if (!hasMapData) return;
    if (!mapData.bomberData.empty()) {
        GameObject* group = GameObject::Create("Bomber Trigger Points", &transform());
        for (const BomberPointData& data : mapData.bomberData) {
            GameObject* point = Prefabs::Instantiate(TRIGGER_POINT_BOMBER, &group->transform());
            auto* trigger = point ? point->GetComponent<TriggerPointBomber>() : nullptr;
            if (!trigger) {
                DebugCustom::LogWarning(std::string("no template ") + TRIGGER_POINT_BOMBER + ": bombers skipped");
                // The points share one template, so the loop stops after one warning instead of
                // repeating it per point.
                break;
            }
            point->transform().SetPosition(data.position);
            trigger->levelInNormal = data.levelInNormal;
            trigger->isFromLeft = data.isFromLeft;
            point->SetActive(true);
        }
    }
    if (!mapData.helicopterData.empty()) {
        GameObject* group = GameObject::Create("Helicopter Trigger Points", &transform());
        for (const HelicopterPointData& data : mapData.helicopterData) {
            GameObject* point = Prefabs::Instantiate(TRIGGER_POINT_HELICOPTER, &group->transform());
            auto* trigger = point ? point->GetComponent<TriggerPointHelicopter>() : nullptr;
            if (!trigger) {
                DebugCustom::LogWarning(std::string("no template ") + TRIGGER_POINT_HELICOPTER +
                                        ": helicopters skipped");
                break;
            }
            point->transform().SetPosition(data.position);
            trigger->levelInNormal = data.levelInNormal;
            trigger->isFinalBoss = data.isFinalBoss;
            point->SetActive(true);
        }
    }
}

// ------------------------------------------------------------ zones

Zone* Map::GetZone(int zoneId) const {
    // Empty Refs are skipped; if two zones share an id, the first in mainZones wins.
    for (const Ref<Zone>& zone : mainZones)
        if (Zone* z = zone.Get(); z && z->id == zoneId) return z;
    return nullptr;
}

Zone* Map::GetCurrentZone() const {
    return GetZone(CurrentZoneId);
}

int Map::GetZoneIndex(int zoneId) const {
    for (size_t i = 0; i < mainZones.size(); ++i)
        if (Zone* z = mainZones[i].Get(); z && z->id == zoneId) return static_cast<int>(i);
    return -1;
}

void Map::LockCurrentZone() {
    Zone* zone = GetCurrentZone();
    if (!zone) return;
    // With no main units left there is nothing to hold the player for, so the margins go back to
    // the whole map and the end wall is hidden.
    if (remainingMainUnit > 0) {
        zone->Lock();
    } else {
        SetDefaultMapMargin();
        Zone::ShowWall(zone->wallEnd, false);
    }
}

void Map::OnEnterZone(int zoneId) {
    // Saved before CurrentZoneId changes, because clearing the final zone uses it to find the wall
    // behind the player. The clear below works on the current zone, so the id and the count must
    // be set before it.
    previousZoneId = CurrentZoneId;
    CurrentZoneId = zoneId;
    auto found = mainEnemies.find(zoneId);
    remainingMainUnit = found == mainEnemies.end() ? 0 : found->second;
    // A zone without main units is cleared on entry; nullptr means no last enemy, so a final zone
    // skips the slow motion.
    if (remainingMainUnit <= 0) OnCurrentZoneClear(nullptr);
    if (std::find(passedZones.begin(), passedZones.end(), previousZoneId) == passedZones.end())
        passedZones.push_back(previousZoneId);
    ClearPassedUnits();
}

// Deactivates enemies of passed zones, and those with zoneId -1, but only off screen. One still in
// view stays until a later zone entry finds it out of sight.
void Map::ClearPassedUnits() {
    std::vector<BaseEnemy*> found;
    Engine::Current().world().FindObjectsOfType<BaseEnemy>(found);
    UnitRegistry* registry = UnitRegistry::Current();
    std::vector<Ref<BaseEnemy>> leaving;
    for (BaseEnemy* enemy : found) {
        if (!enemy->IsInStage() || (registry && registry->GetUnit(enemy->gameObject()) != enemy)) continue;
        const bool passed = enemy->zoneId == -1 || std::find(passedZones.begin(), passedZones.end(),
                                                             enemy->zoneId) != passedZones.end();
        if (passed && enemy->IsOutOfScreen()) leaving.emplace_back(enemy);
    }
    // The Ref is checked again right before use, in case deactivating one enemy destroys another
    // in the list.
    for (Ref<BaseEnemy>& enemy : leaving)
        if (BaseEnemy* live = enemy.Get()) live->Deactive();
}

void Map::OnUnitDie(const UnitDieData& data) {
    if (mainZones.empty()) return;
    auto* enemy = dynamic_cast<BaseEnemy*>(data.unit.Get());
    if (!enemy || !enemy->isMainUnit) return;
    // Units of other zones count too: if zone 2 has 3 main units and one dies while zone 1 is
    // current, entering zone 2 starts at 2.
    if (auto found = mainEnemies.find(enemy->zoneId); found != mainEnemies.end()) found->second -= 1;
    if (enemy->zoneId != CurrentZoneId) return;
    remainingMainUnit -= 1;
    if (remainingMainUnit <= 0) OnCurrentZoneClear(enemy);
}

void Map::OnCurrentZoneClear(BaseEnemy* lastEnemy) {
    remainingMainUnit = 0;
    Zone* zone = GetCurrentZone();
    // A zone opens once: a main unit counted late (a helicopter) that dies
    // after the zone was cleared must not clear it, or end the stage, again.
    if (!zone || std::find(clearedZones_.begin(), clearedZones_.end(), zone->id) != clearedZones_.end()) return;
    clearedZones_.push_back(zone->id);
    zone->ShowObjects(true);
    StageReports::ZoneCleared(zone->id);
    if (!zone->isLockWallEndWhenClear) SetDefaultMapMargin();
    if (zone->isFinalZone) {
        // previousZoneId starts at 1, so when zone 1 is itself the final zone both indices are
        // equal and its wall must stay.
        const int previous = GetZoneIndex(previousZoneId);
        if (previous >= 0 && previous != GetZoneIndex(zone->id))
            if (Zone* before = mainZones[static_cast<size_t>(previous)].Get())
                Zone::ShowWall(before->wallEnd, false);
        zone->Lock();
        IngameHud::Current().ActiveIngameUI(false);
        if (lastEnemy) {
            // FinishStage waits for the slow motion's callback, and the guard drops it if the map
            // is gone by then. Without a last enemy the event is posted at once.
            StageRig::ShowSlowMotion(FINAL_ZONE_SLOW_MOTION, [guard = Ref<Map>(this)] {
                if (Map* map = guard.Get()) PostEvent(map, EventID::FinishStage, FINISH_STAGE_DELAY);
            });
        } else {
            PostEvent(this, EventID::FinishStage, FINISH_STAGE_DELAY);
        }
        return;
    }
    // Such a zone is reported as cleared but its end wall is not opened here: no margin reset,
    // camera event or arrow follows.
    if (zone->isLockWallEndWhenClear) return;
    Zone::ShowWall(zone->wallEnd, false);
    PostEvent(this, EventID::MoveCameraToNewZone, CurrentZoneId);
    if (zone->wallEndLockDir == CameraLockDirection::Left) IngameHud::Current().ShowArrowGo(false);
    if (zone->wallEndLockDir == CameraLockDirection::Right) IngameHud::Current().ShowArrowGo(true);
}

// Raises both counters because OnUnitDie lowers both. The unit is not changed here: its death
// counts only if it has isMainUnit set and carries the current zone's id.
void Map::AddMainUnitToCurrentZone(BaseUnit* /*unit*/) {
    mainEnemies[CurrentZoneId] += 1;
    remainingMainUnit += 1;
}

std::string Map::GetEnemyPrefab(int id) const {
    // An id in neither list gives an empty name, for which TakeEnemy returns nullptr.
    if (std::find(layout.enemyPrefabs.begin(), layout.enemyPrefabs.end(), id) == layout.enemyPrefabs.end() &&
        std::find(layout.enemyAutoSpawnPrefabs.begin(), layout.enemyAutoSpawnPrefabs.end(), id) ==
            layout.enemyAutoSpawnPrefabs.end())
        return {};
    return EnemyTemplateOf(id);
}

}  // namespace zivad
