/*
 * Entering the sensor makes the trigger switch itself off and then release a single bomber. The
 * bomber is activated at the left or right air spawn point and handed to the running
 * GameController, if there is one.
 */
#include "game/stage/triggers/TriggerPointBomber.h"

#include "engine/physics/Collider2D.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/enemies/EnemyBomber.h"
#include "game/stage/CampaignModeController.h"
#include "game/stage/GameController.h"
#include "game/stage/MapTriggerPoint.h"
#include "game/stage/StageEnemies.h"
#include "game/stage/StageRig.h"

namespace zivad {

void TriggerPointBomber::OnTriggerEnter2D(Collider2D& other) {
    Collider2D* own = sensor.Get();
    if ((own && !own->enabled()) || !gameObject()->activeSelf() || !IsPlayerCollider(other)) return;
    // Off before the spawn, so a further contact stops at the guard above.
    if (own) own->SetEnabled(false);
    gameObject()->SetActive(false);
    Release();
}

EnemyBomber* TriggerPointBomber::Release() {
    auto* bomber = dynamic_cast<EnemyBomber*>(TakeEnemy(EnemyTemplateOf(StaticValue::ID_ENEMY_BOMBER)));
    if (!bomber) return nullptr;
    const Vec2 at = isFromLeft ? StageRig::AirSpawnLeft() : StageRig::AirSpawnRight();
    const int level =
        GameData::mode == GameMode::Campaign ? CampaignModeController::StageLevel() : levelInNormal;
    bomber->isFromLeft = isFromLeft;
    bomber->Active(StaticValue::ID_ENEMY_BOMBER, level, at);
    // Set again, so the side holds whatever Active does to it.
    bomber->isFromLeft = isFromLeft;
    if (GameController* game = GameController::Current()) game->AddUnit(bomber->gameObject(), bomber);
    return bomber;
}

}  // namespace zivad
