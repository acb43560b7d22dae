#pragma once
// The parachutist: drifts down shooting, lands, and then fights as a rifle
// soldier. Shot in the air, it falls.
#include <string>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "game/enemies/EnemyPool.h"
#include "game/enemies/weapons/BaseGunEnemy.h"

namespace zivad {

class EnemyParachutist : public PooledEnemy<EnemyParachutist> {
public:
    static constexpr float FALL_SPEED = 1.f;
    static constexpr float AIM_MIN_DISTANCE_X = 0.7f;

    Transform* groundUnderCheckPoint = nullptr;
    // Where the arms point once landed: level, ahead of it.
    Transform* straightAimPoint = nullptr;
    std::string parachute;
    std::vector<std::string> gunPrefabs;
    std::vector<Ref<RendererComponent>> frontWeaponParts, behindWeaponParts;
    bool isParachuting = false;
    Ref<BaseGunEnemy> gun;

    void Update() override;
    void LoadScriptableObject() override;
    void InitWeapon() override;
    void InitSortingLayerSpine() override;
    void Renew() override;
    void Attack() override;
    void ReleaseAttack() override;
    void TrackAimPoint() override;
    void CancelCombat() override;
    void StartDie() override;
    void PlayAnimationShoot(int trackIndex = 0) override;
    void OnUnitGetInFarSensor(BaseUnit* unit) override;
    void OnUnitGetOutFarSensor(BaseUnit* unit) override;
    void OnUnitGetInNearSensor(BaseUnit* unit) override;
    void OnUnitGetOutNearSensor(BaseUnit* unit) override;

private:
    void CheckLanding();
};

}  // namespace zivad
