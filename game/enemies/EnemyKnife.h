#pragma once
// The knife fighter: runs in close and stabs whoever is in reach. On the
// lab map it carries a shield and moves with its own animation set.
#include <string>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "game/enemies/EnemyPool.h"
#include "game/enemies/weapons/BaseMeleeWeaponEnemy.h"
#include "game/weapons/melee/WindBlade.h"

namespace zivad {

class EnemyKnife : public PooledEnemy<EnemyKnife> {
public:
    static constexpr float MIN_CLOSE_RANGE = 1.f;
    static constexpr float MAX_CLOSE_RANGE = 1.6f;

    std::vector<Ref<RendererComponent>> frontWeaponParts, behindWeaponParts;
    Ref<WindBlade> windEffect;
    std::string jumpForward;
    std::string idleShield, meleeAttackShield, walkShield, runShield;
    std::vector<std::string> dieShieldAnimationNames;
    std::vector<std::string> knifePrefabs;
    Ref<BaseMeleeWeaponEnemy> knife;
    // A stab is under way.
    bool flagKnife = false;

    void LoadScriptableObject() override;
    void Attack() override;
    void HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) override;
    void HandleAnimationCompleted(TrackEntry entry) override;
    void Die() override;
    void Renew() override;
    void Active(const EnemySpawnData& spawnData) override;
    using BaseEnemy::Active;
    void InitSkin() override;
    void InitWeapon() override;
    void SetCloseRange() override;
};

}  // namespace zivad
