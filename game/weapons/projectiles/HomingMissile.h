#pragma once
// The enemy helicopter's homing missile: it flies straight for a moment,
// then steers at its target until the chase times out, and flies straight
// again after that.
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class HomingMissile : public BaseBullet {
public:
    static constexpr float FAN_STEP_DEGREES = 45.f;
    static constexpr float SHAKE_AMOUNT = 0.15f;
    static constexpr float SHAKE_DURATION = 0.35f;

    float turnSpeed = 3.f;
    float delayBeforeChase = 0.2f;
    // How often the course is corrected.
    float delaySeek = 0.01f;
    float timeOutChase = 2.5f;
    float timer = 0.f;
    float timerSeek = 0.f;
    float countTimeOutChase = 0.f;

    void Update() override;
    // Turns it by index × 45 degrees: the launcher fans several missiles.
    void Rotate(int index);
    void SpawnHitEffect() override;

protected:
    void OnDeactive() override;
    void ReturnToPool() override;
};

}  // namespace zivad
