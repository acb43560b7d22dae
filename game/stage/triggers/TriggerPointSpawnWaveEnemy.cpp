/*
 * The player's entry switches the sensor off and spawns the wave in one go, picking a random kind
 * from the list for each enemy.
 */
#include "game/stage/triggers/TriggerPointSpawnWaveEnemy.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "game/core/GameData.h"
#include "game/enemies/BaseEnemy.h"
#include "game/stage/CampaignModeController.h"
#include "game/stage/GameController.h"
#include "game/stage/MapTriggerPoint.h"
#include "game/stage/StageEnemies.h"

namespace zivad {

void TriggerPointSpawnWaveEnemy::OnTriggerEnter2D(Collider2D& other) {
    Collider2D* own = col.Get();
    if ((own && !own->enabled()) || !IsPlayerCollider(other)) return;
    if (own) own->SetEnabled(false);
    SpawnWave();
}

void TriggerPointSpawnWaveEnemy::SpawnWave() {
    if (enemyPrefabs.empty()) return;
    GameController* game = GameController::Current();
    Random& random = Random::Game();
    for (int i = 0; i < totalEnemies; ++i) {
        const int kind = enemyPrefabs[static_cast<size_t>(
            random.RangeExclusive(0, static_cast<int>(enemyPrefabs.size())))];
        // The random level counts only outside campaign, where the stage's own level replaces it.
        int level = random.Range(minLevel, maxLevel);
        if (GameData::mode == GameMode::Campaign) level = CampaignModeController::StageLevel();
        BaseEnemy* enemy = TakeEnemy(EnemyTemplateOf(kind));
        // A failed take still uses up its turn, so the wave can be smaller than totalEnemies.
        if (!enemy) continue;
        // Only x varies: a centre at x 20 with a SPREAD of 5 gives places from 15 to 25, all at
        // the same height.
        const Vec2 at = spawnPointCenter + Vec2{random.Range(-SPREAD, SPREAD), 0.f};
        enemy->Active(kind, level, at);
        if (game) {
            enemy->SetTarget(game->Player());
            game->AddUnit(enemy->gameObject(), enemy);
        }
    }
}

}  // namespace zivad
