#pragma once
// A developer scene "EnemyArena": the soldier on open ground meets every
// enemy kind in turn, one at a time, and spars with it: he faces it, aims
// up at aircraft and keeps firing; his health is topped up so the round
// always runs its course. A round ends when the enemy dies or after
// ROUND_SECONDS; then the next kind comes. The keyboard still works on
// top (move, jump, grenade). `zivad --scene EnemyArena`.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/enemies/EnemyBodies.h"

namespace zivad {

class BaseEnemy;
class Engine;
class TextMesh;
class Zivad;

inline constexpr const char* ENEMY_ARENA_SCENE = "EnemyArena";

void RegisterEnemyArena(Engine& engine);

class EnemyArena : public Component {
public:
    static constexpr float ROUND_SECONDS = 12.f;
    static constexpr float BREAK_SECONDS = 1.f;
    static constexpr float CAMERA_SIZE = 5.f;
    static constexpr float SPARRING_HP_FACTOR = 3.f;
    static constexpr float HOLD_FIRE_SECONDS = 4.f;

    // What one kind did in its round.
    struct Round {
        EnemyKind kind = EnemyKind::Rifle;
        float damageDealt = 0.f;  // to the soldier
        float damageTaken = 0.f;  // from the soldier
        bool killed = false;
        float seconds = 0.f;
    };

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Rounds finished so far, in order; the arena starts over after the
    // last kind and keeps appending.
    const std::vector<Round>& rounds() const { return rounds_; }
    Zivad* soldier() const { return soldier_.Get(); }
    BaseEnemy* current() const { return enemy_.Get(); }
    // The round under way (meaningful while current() is set).
    EnemyKind currentKind() const { return round_.kind; }
    float roundSeconds() const { return round_.seconds; }

private:
    void StartRound();
    void EndRound(bool killed);
    void Spar(const BaseEnemy& enemy);
    void ShowStatus();

    Ref<Zivad> soldier_;
    Ref<BaseEnemy> enemy_;
    Ref<GameObject> camera_;
    Ref<TextMesh> status_;
    std::vector<Round> rounds_;
    size_t next_ = 0;
    Round round_;
    float enemyHp_ = 0.f;
    float breakLeft_ = 0.5f;
    bool inRound_ = false;
};

}  // namespace zivad
