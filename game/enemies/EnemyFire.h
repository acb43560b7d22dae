#pragma once
// The flame-thrower: walks up to the player and lets its flame do the
// damage; the flame slows whoever stands in it, and goes out by itself
// when the player dies.
#include "game/enemies/EnemyPool.h"
#include "game/enemies/weapons/Fire.h"

namespace zivad {

class EnemyFire : public PooledEnemy<EnemyFire> {
public:
    static constexpr float MIN_CLOSE_RANGE = 2.f;
    static constexpr float MAX_CLOSE_RANGE = 3.f;

    Ref<Fire> fire;

    void LoadScriptableObject() override;
    void Attack() override;
    void Die() override;
    void Deactive() override;
    void SetCloseRange() override;
    void UpdateTransformPoints() override;
    void PlayAnimationShoot(int trackIndex = 0) override;
    void OnUnitGetInFarSensor(BaseUnit* unit) override;
    void OnUnitGetOutFarSensor(BaseUnit* unit) override;
    void OnUnitGetInNearSensor(BaseUnit* unit) override;
    void OnUnitGetOutNearSensor(BaseUnit* unit) override;
};

}  // namespace zivad
