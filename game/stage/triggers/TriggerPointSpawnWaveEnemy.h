#pragma once
// On the player's first touch: a wave of enemies around a point.
#include <vector>

#include "engine/core/GameObject.h"

namespace zivad {

class Collider2D;

class TriggerPointSpawnWaveEnemy : public Component {
public:
    static constexpr float SPREAD = 5.f;

    int totalEnemies = 0;
    int minLevel = 1;
    int maxLevel = 1;
    Vec2 spawnPointCenter;
    std::vector<int> enemyPrefabs;  // enemy kind ids
    Ref<Collider2D> col;

    void OnTriggerEnter2D(Collider2D& other) override;
    void SpawnWave();
};

}  // namespace zivad
