#pragma once
// The bazooka soldier's rocket: it flies straight for a moment, then steers
// at its target until the chase times out, and flies straight on after
// that (also when it has no target). It blows up like a tank shell.
#include "game/enemies/projectiles/BaseBulletEnemy.h"

namespace zivad {

class BulletBazooka : public BaseBulletEnemy {
public:
    float turnSpeed = 3.f;
    float delayBeforeChase = 0.2f;
    // How often the course is corrected.
    float delaySeek = 0.03f;
    float timeOutChase = 2.5f;
    float timer = 0.f;
    float timerSeek = 0.f;
    float countTimeOutChase = 0.f;

    BulletBazooka();

    void Move() override;

protected:
    void OnDeactive() override;
    void ReturnToPool() override;
};

}  // namespace zivad
