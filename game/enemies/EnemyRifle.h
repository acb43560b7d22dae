/*
 * Declares a pooled soldier that overrides the base update and attack steps and holds the gun
 * built for it from its list of prefabs.
 */
#pragma once
// The rifle soldier: walks up, aims, and fires when it sees the player.
#include <string>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "game/enemies/EnemyPool.h"
#include "game/enemies/weapons/BaseGunEnemy.h"

namespace zivad {

class EnemyRifle : public PooledEnemy<EnemyRifle> {
public:
    // Seconds between the end of the aim animation and ReadyToAttack.
    static constexpr float READY_DELAY = 0.5f;

    bool isHideOnBush = false;
    std::vector<std::string> gunPrefabs;
    std::vector<Ref<RendererComponent>> frontWeaponParts, behindWeaponParts;
    // May be empty; firing and draw order both check for that.
    Ref<BaseGunEnemy> gun;

    void LoadScriptableObject() override;
    void Update() override;
    void Attack() override;
    void ReleaseAttack() override;
    void HandleAnimationCompleted(TrackEntry entry) override;
    void Die() override;
    void InitWeapon() override;
    void InitSortingLayerSpine() override;
};

}  // namespace zivad
