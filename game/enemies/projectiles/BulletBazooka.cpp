/*
 * Homes a rocket in phases driven by its own counters: a straight start, a chase that corrects the
 * course at intervals, then straight flight once the chase runs out. Each frame ends with the same
 * forward step, whatever the phase.
 */
#include "game/enemies/projectiles/BulletBazooka.h"

#include "engine/core/Time.h"
#include "game/core/StaticValue.h"

namespace zivad {

BulletBazooka::BulletBazooka() {
    hitEffect = EffectObjectName::BulletImpactExplodeMedium;
    shakeAmount = 0.15f;
    shakeDuration = 0.35f;
    soundHit = StaticValue::SOUND_SFX_EXPLOSIVE;
}

void BulletBazooka::Move() {
    const float dt = Time::deltaTime();
    if (timer < delayBeforeChase) {
        timer += dt;
    } else if (GameObject* aim = target.Get(); aim && countTimeOutChase < timeOutChase) {
        countTimeOutChase += dt;
        timerSeek += dt;
        if (timerSeek > delaySeek) {
            timerSeek = 0.f;
            const Vec2 toTarget = (aim->transform().position() - transform().position()).Normalized();
            const Vec2 right = Vec2::MoveTowards(transform().right(), toTarget, turnSpeed * dt);
            // On the target itself, or turned exactly about: keep the course.
            if (toTarget.SqrLength() > 0.f && right.SqrLength() > 1e-8f)
                transform().SetRotation(right.Angle());
        }
    }
    transform().Translate(transform().right() * (moveSpeed * dt));
}

// Pooled rockets are used again, so without this reset the next flight would begin with its chase
// already spent and the old target still set.
void BulletBazooka::OnDeactive() {
    timer = 0.f;
    timerSeek = 0.f;
    countTimeOutChase = 0.f;
    target = nullptr;
}

void BulletBazooka::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
