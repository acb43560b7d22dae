#pragma once
// The grenadier: two grenades at least three seconds apart, then three
// rifle shots, then grenades again. Its aim pose is on track 1 and its shoot
// and throw on track 2.
#include <string>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "game/enemies/EnemyPool.h"
#include "game/enemies/weapons/BaseGunEnemy.h"

namespace zivad {

class EnemyGrenade : public PooledEnemy<EnemyGrenade> {
public:
    static constexpr float TIME_BETWEEN_GRENADES = 3.f;
    static constexpr float READY_DELAY = 0.5f;
    static constexpr float SWITCH_READY_DELAY = 1.f;
    static constexpr int SHOTS_PER_ROUND = 3;
    static constexpr int GRENADES_PER_ROUND = 2;

    std::vector<Ref<RendererComponent>> frontWeaponParts, behindWeaponParts;
    std::vector<std::string> gunPrefabs;
    std::string grenadePrefab;
    Transform* throwStartPoint = nullptr;
    Vec2 throwDirection{1.f, 1.f};
    // Shown while the grenade is in hand.
    Ref<GameObject> grenade;
    std::string idleNade, idleGun;
    Ref<BaseGunEnemy> gun;
    bool isUsingGun = false;
    bool flagThrow = false;
    int bulletShot = 0;
    int grenadeThrew = 0;
    float lastTimeThrowGrenade = 0.f;
    Vec2 destinationThrow;

    void SwitchWeapon(bool isUsingGun);

    void LoadScriptableObject() override;
    void Update() override;
    void Attack() override;
    void ReleaseAttack() override;
    void HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) override;
    void HandleAnimationCompleted(TrackEntry entry) override;
    void Die() override;
    void Renew() override;
    void InitWeapon() override;
    void InitSortingLayerSpine() override;
    void ActiveAim(bool isActive) override;
    void PlayAnimationIdle() override;
    void PlayAnimationShoot(int trackIndex = 0) override;
    void PlayAnimationThrow() override;
    void Active(int unitId, int unitLevel, Vec2 position) override;
    using BaseEnemy::Active;

private:
    bool isReadyPending_ = false;
};

}  // namespace zivad
