/*
 * Declares an enemy whose behaviour turns on isUsingGun, the weapon in hand, and flagKnife, a stab
 * in progress. The near sensor callbacks change the first, Attack and the animation callbacks the
 * second, and Renew resets both for the next use from the pool. The prefab lists are filled by the
 * template and turned into gun and knife by InitWeapon.
 */
#pragma once
// The sniper: stands its ground with a laser-sighted rifle and draws a knife
// when the player comes close.
#include <string>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "game/enemies/EnemyPool.h"
#include "game/enemies/weapons/BaseMeleeWeaponEnemy.h"
#include "game/enemies/weapons/GunEnemyAWP.h"
#include "game/weapons/melee/WindBlade.h"

namespace zivad {

class EnemySniper : public PooledEnemy<EnemySniper> {
public:
    static constexpr float MIN_AIM_DISTANCE = 0.7f;
    static constexpr float READY_DELAY = 0.5f;
    // Longer than READY_DELAY: a player who steps out of knife reach gets a full second before the
    // rifle is ready.
    static constexpr float GUN_BACK_READY_DELAY = 1.f;
    static constexpr float MIN_CLOSE_RANGE = 0.9f;
    // Also the near sensor's radius in the template, until SetCloseRange rolls a new one.
    static constexpr float MAX_CLOSE_RANGE = 1.25f;

    std::vector<Ref<RendererComponent>> frontWeaponParts, behindWeaponParts;
    std::vector<std::string> gunPrefabs;
    std::vector<std::string> knifePrefabs;
    Ref<WindBlade> windEffect;
    // Either weapon may be null when its list is empty or its template fails, so test before use.
    Ref<GunEnemyAWP> gun;
    Ref<BaseMeleeWeaponEnemy> knife;
    bool isUsingGun = true;
    bool flagKnife = false;
    float lastTimeKnife = 0.f;

    void SwitchWeapon(bool isUsingGun);

    void LoadScriptableObject() override;
    void Update() override;
    void TrackAimPoint() override;
    void Attack() override;
    void ReleaseAttack() override;
    void HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) override;
    void HandleAnimationCompleted(TrackEntry entry) override;
    void TakeDamage(AttackData& attackData) override;
    using BaseEnemy::TakeDamage;
    void Die() override;
    void Renew() override;
    void InitWeapon() override;
    void InitSortingLayerSpine() override;
    void SetCloseRange() override;
    void OnUnitGetInFarSensor(BaseUnit* unit) override;
    void OnUnitGetOutFarSensor(BaseUnit* unit) override;
    void OnUnitGetInNearSensor(BaseUnit* unit) override;
    void OnUnitGetOutNearSensor(BaseUnit* unit) override;

private:
    void ShowWeapons(bool gunInHand);
};

}  // namespace zivad
