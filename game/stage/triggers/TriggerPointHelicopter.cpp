/*
 * Runs a fight with a helicopter inside a walled area. The player's entry releases the helicopter,
 * and only then are the walls shown and the stage margins drawn in. activeUnits carries the fight
 * from there: Release adds to it, and OnUnitDie removes from it and opens the area once it is
 * empty.
 */
#include "game/stage/triggers/TriggerPointHelicopter.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "game/core/AttackData.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/enemies/EnemyHelicopter.h"
#include "game/stage/GameController.h"
#include "game/stage/Map.h"
#include "game/stage/MapTriggerPoint.h"
#include "game/stage/StageEnemies.h"
#include "game/stage/StageRig.h"
#include "game/stage/Zone.h"

namespace zivad {

// The difficulty increase is added before the clamp, so a sum above MAX_LEVEL_ENEMY is cut back to
// it. Outside campaign the difficulty does not count: a levelInNormal of 0 simply becomes 1.
int TriggerPointHelicopter::Level(int levelInNormal, GameMode mode, Difficulty difficulty) {
    int level = levelInNormal;
    if (mode == GameMode::Campaign) {
        if (difficulty == Difficulty::Hard) level += _StaticCampaignStageData::LEVEL_INCREASE_MODE_HARD;
        if (difficulty == Difficulty::Crazy) level += _StaticCampaignStageData::LEVEL_INCREASE_MODE_CRAZY;
    }
    return std::clamp(level, 1, _StaticCampaignStageData::MAX_LEVEL_ENEMY);
}

void TriggerPointHelicopter::Awake() {
    Zone::ShowWall(wallStart, false);
    Zone::ShowWall(wallEnd, false);
    if (Collider2D* own = sensor.Get()) own->SetEnabled(true);
    RegisterListener<UnitDieData>(this, EventID::UnitDie,
                                  [this](Component*, const UnitDieData& d) { OnUnitDie(d); });
}

void TriggerPointHelicopter::OnTriggerEnter2D(Collider2D& other) {
    Collider2D* own = sensor.Get();
    if ((own && !own->enabled()) || !IsPlayerCollider(other)) return;
    if (own) own->SetEnabled(false);
    // Locked only if a helicopter came, since its death is what opens the area again; without one
    // the player would stay shut in.
    if (Release()) LockArea(true);
}

EnemyHelicopter* TriggerPointHelicopter::Release() {
    auto* helicopter =
        dynamic_cast<EnemyHelicopter*>(TakeEnemy(EnemyTemplateOf(StaticValue::ID_ENEMY_HELICOPTER)));
    if (!helicopter) return nullptr;
    const StageData& stage = GameData::currentStage;
    helicopter->Active(StaticValue::ID_ENEMY_HELICOPTER,
                       Level(levelInNormal, GameData::mode, stage.difficulty), StageRig::AirSpawnRight());
    helicopter->GetNextDestination();
    GameController* game = GameController::Current();
    Map* map = game ? game->CampaignMap() : nullptr;
    helicopter->isMainUnit = true;
    helicopter->zoneId = map ? map->CurrentZoneId : 0;
    // A final helicopter ends the stage through its boss death.
    helicopter->isMiniBoss = isFinalBoss;
    if (game) {
        helicopter->SetTarget(game->Player());
        game->AddUnit(helicopter->gameObject(), helicopter);
    }
    // OnUnitDie finds the helicopter by this entry; a helicopter missing from the list would never
    // unlock the area.
    activeUnits.emplace_back(helicopter);
    if (map) map->AddMainUnitToCurrentZone(helicopter);
    return helicopter;
}

void TriggerPointHelicopter::LockArea(bool isLock) {
    Zone::ShowWall(wallStart, isLock);
    Zone::ShowWall(wallEnd, isLock);
    if (isLock && wallStart) StageRig::SetMarginLeft(Zone::WallX(wallStart));
    // Unlike the left margin, this one is set on unlocking too.
    if (wallEnd) StageRig::SetMarginRight(Zone::WallX(wallEnd));
}

void TriggerPointHelicopter::OnUnitDie(const UnitDieData& data) {
    auto* helicopter = dynamic_cast<EnemyHelicopter*>(data.unit.Get());
    if (!helicopter) return;
    auto found = std::find(activeUnits.begin(), activeUnits.end(), Ref<EnemyHelicopter>(helicopter));
    // Helicopters released elsewhere also raise UnitDie; their deaths must not open this area.
    if (found == activeUnits.end()) return;
    activeUnits.erase(found);
    // Empty references go as well, as one left behind would keep the list from ever running empty.
    // With two live helicopters listed, the first death leaves the walls up and the second opens
    // them.
    activeUnits.erase(std::remove(activeUnits.begin(), activeUnits.end(), Ref<EnemyHelicopter>()),
                      activeUnits.end());
    if (!activeUnits.empty()) return;
    LockArea(false);
    GameController* game = GameController::Current();
    // After LockArea, which moves the right margin and would otherwise overwrite the map's
    // default.
    if (Map* map = game ? game->CampaignMap() : nullptr) map->SetDefaultMapMargin();
}

}  // namespace zivad
