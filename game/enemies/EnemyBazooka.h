/*
 * Declares a pooled enemy that adds a gun and its draw-order parts to the shared enemy behaviour
 * by overriding its hooks.
 */
#pragma once
// The bazooka soldier: holds its ground, aims, and fires homing rockets.
#include <string>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "game/enemies/EnemyPool.h"
#include "game/enemies/weapons/BaseGunEnemy.h"

namespace zivad {

class EnemyBazooka : public PooledEnemy<EnemyBazooka> {
public:
    // Counted from the end of the aim clip to ReadyToAttack.
    static constexpr float READY_DELAY = 0.5f;

    std::vector<std::string> gunPrefabs;
    std::vector<Ref<RendererComponent>> frontWeaponParts, behindWeaponParts;
    // May be null; InitSortingLayerSpine and ReleaseAttack both test it.
    Ref<BaseGunEnemy> gun;

    void Update() override;
    void LoadScriptableObject() override;
    void InitWeapon() override;
    void InitSortingLayerSpine() override;
    void Attack() override;
    void ReleaseAttack() override;
    void OnUnitGetInFarSensor(BaseUnit* unit) override { SetTarget(unit); }
    void HandleAnimationCompleted(TrackEntry entry) override;
};

}  // namespace zivad
