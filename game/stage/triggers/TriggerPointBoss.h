#pragma once
// On the player's touch: the boss arena locks, the warning shows, and when
// it is done the boss comes in as the stage's final boss.
#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/GameEnums.h"

namespace zivad {

class BaseEnemy;
class Collider2D;

class TriggerPointBoss : public Component {
public:
    static constexpr float MUSIC_FADE_STEP = 0.2f;

    int bossId = 0;  // a boss id, or an enemy kind standing in for one
    int levelInNormal = 1;
    Ref<Collider2D> lockWallLeft;
    Ref<Collider2D> lockWallRight;
    std::optional<Vec2> lockPointTop;
    Vec2 playerStandPosition;
    Vec2 spawnPosition;
    Vec2 basePosition;
    bool isAutoSpawnEnemy = false;
    std::map<std::string, Vec2> extraPoints;
    Ref<Collider2D> sensor;
    Ref<BaseEnemy> boss;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    virtual void OnPlayerEnter();
    virtual void Lock();
    virtual BaseEnemy* SpawnBoss();

    static int Level(int levelInNormal, GameMode mode, Difficulty difficulty);

private:
    bool isTriggered_ = false;
};

}  // namespace zivad
