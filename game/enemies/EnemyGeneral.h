/*
 * Holds the state that the frame update and the animation callbacks share to take turns between
 * shooting and throwing.
 */
#pragma once
// The general: keeps firing his pistol while his bullets hit, and throws a
// grenade once they have missed for timeSwitchGrenade seconds.
#include <string>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "game/enemies/EnemyPool.h"
#include "game/enemies/weapons/BaseGunEnemy.h"

namespace zivad {

class EnemyGeneral : public PooledEnemy<EnemyGeneral> {
public:
    static constexpr float MIN_AIM_DISTANCE = 0.7f;

    std::vector<Ref<RendererComponent>> frontWeaponParts, behindWeaponParts;
    std::vector<std::string> gunPrefabs;
    std::string grenadePrefab;
    Transform* throwStartPoint = nullptr;
    Vec2 throwDirection{1.f, 1.f};
    float timeSwitchGrenade = 3.f;
    Ref<BaseGunEnemy> gun;
    // True from the start of a throw until its clip completes; meanwhile he neither shoots nor
    // approaches.
    bool flagThrow = false;
    // Start of the current window without a hit; moved on by his own hit, a new target or a throw.
    float timeCheckThrowGrenade = 0.f;
    // Written when the throw starts, read at the release event.
    Vec2 destinationThrow;

    void Awake() override;
    void LoadScriptableObject() override;
    void Update() override;
    void SetTarget(BaseUnit* unit) override;
    void TrackAimPoint() override;
    void Attack() override;
    void ReleaseAttack() override;
    void HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) override;
    void HandleAnimationCompleted(TrackEntry entry) override;
    void Die() override;
    void Renew() override;
    void InitWeapon() override;
    void InitSortingLayerSpine() override;
};

}  // namespace zivad
