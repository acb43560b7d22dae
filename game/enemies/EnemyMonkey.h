#pragma once
// The gorilla: walks up to the player and punches or smashes; the hit lands
// when its arm's collider touches the player during the blow.
#include <string>

#include "engine/physics/Collider2D.h"
#include "game/enemies/EnemyPool.h"

namespace zivad {

class EnemyMonkey : public PooledEnemy<EnemyMonkey> {
public:
    static constexpr float MIN_CLOSE_RANGE = 0.7f;
    static constexpr float MAX_CLOSE_RANGE = 1.2f;

    Ref<Collider2D> colliderArm;
    Transform* healthBarLeft = nullptr;
    Transform* healthBarRight = nullptr;
    std::string punch, smash, idleNormal, idleRoar, eventPunch, eventSmash;
    bool flagAttack = false;

    bool IsAttacking() const { return flagAttack; }

    void LoadScriptableObject() override;
    void Attack() override;
    void Renew() override;
    using BaseEnemy::Active;
    // Map data never keeps it from walking or jumping.
    void Active(const EnemySpawnData& spawnData) override;
    void SetCloseRange() override;
    void PlayAnimationMeleeAttack() override;
    void PlayAnimationIdle() override;
    void UpdateTransformPoints() override;
    void HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) override;
    void HandleAnimationCompleted(TrackEntry entry) override;

private:
    void EndBlow();
};

// On the arm's collider: a player touched during a blow takes the hit.
class EnemyMonkeyColliderArm : public Component {
public:
    Ref<EnemyMonkey> monkey;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace zivad
