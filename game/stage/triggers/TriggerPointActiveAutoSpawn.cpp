/*
 * When the player's collider enters, copies isActiveAutoSpawn to the campaign controller's switch
 * for side enemies, then turns its own object off so it works once.
 */
#include "game/stage/triggers/TriggerPointActiveAutoSpawn.h"

#include "game/stage/CampaignModeController.h"
#include "game/stage/GameController.h"
#include "game/stage/MapTriggerPoint.h"

namespace zivad {

void TriggerPointActiveAutoSpawn::OnTriggerEnter2D(Collider2D& other) {
    if (!IsPlayerCollider(other) || !gameObject()->activeSelf()) return;
    GameController* game = GameController::Current();
    if (CampaignModeController* campaign = game ? game->campaignModeController() : nullptr)
        campaign->IsAllowSpawnSideEnemy = isActiveAutoSpawn;
    // Spent even when there was no campaign controller to take the value.
    gameObject()->SetActive(false);
}

}  // namespace zivad
