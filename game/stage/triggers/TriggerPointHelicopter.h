#pragma once
// On the player's touch: one helicopter that holds the area between two
// walls until it is shot down (a final one ends the stage as a mini boss).
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/GameEnums.h"

namespace zivad {

class Collider2D;
class EnemyHelicopter;
struct UnitDieData;

class TriggerPointHelicopter : public Component {
public:
    int levelInNormal = 1;
    bool isFinalBoss = false;
    Ref<Collider2D> wallStart;
    Ref<Collider2D> wallEnd;
    Ref<Collider2D> sensor;
    std::vector<Ref<EnemyHelicopter>> activeUnits;

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    EnemyHelicopter* Release();
    void LockArea(bool isLock);
    void OnUnitDie(const UnitDieData& data);

    // levelInNormal, raised in campaign by difficulty, within 1..20.
    static int Level(int levelInNormal, GameMode mode, Difficulty difficulty);
};

}  // namespace zivad
