/*
 * Fires one step of the zone flow when the player touches a trigger, then switches the trigger
 * off. Entering a zone goes out as an event, while locking and pack loading are called through the
 * current GameController.
 */
#include "game/stage/MapTriggerPoint.h"

#include "engine/physics/Collider2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticValue.h"
#include "game/stage/CampaignModeController.h"
#include "game/stage/GameController.h"
#include "game/stage/Map.h"
#include "game/stage/Zone.h"

namespace zivad {

bool IsPlayerCollider(const Collider2D& collider) {
    // The root's tag decides, so colliders on child objects of the player count too.
    Transform* root = const_cast<Collider2D&>(collider).transform().root();
    return root && root->gameObject()->CompareTag(StaticValue::TAG_PLAYER);
}

void MapTriggerPoint::Start() {
    if (!mainZone)
        if (Transform* parent = transform().parent()) mainZone = parent->gameObject()->GetComponent<Zone>();
}

void MapTriggerPoint::OnTriggerEnter2D(Collider2D& other) {
    if (!IsPlayerCollider(other) || !gameObject()->activeSelf()) return;
    GameController* game = GameController::Current();
    switch (triggerType) {
        case MapTriggerPointType::EnterZone:
            if (Zone* zone = mainZone.Get()) PostEvent(this, EventID::EnterZone, zone->id);
            break;
        case MapTriggerPointType::LockZone:
            if (Map* map = game ? game->CampaignMap() : nullptr) map->LockCurrentZone();
            break;
        case MapTriggerPointType::LoadNextEnemyPack:
            if (CampaignModeController* campaign = game ? game->campaignModeController() : nullptr)
                campaign->CreateEnemyInPack(nextZoneId);
            break;
    }
    // Used up even when the zone, map or campaign was not found. The activeSelf check above keeps
    // a second player collider from firing it again.
    gameObject()->SetActive(false);
}

}  // namespace zivad
