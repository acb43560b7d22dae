/*
 * Steers a missile through three stages held in timers: a straight start, a timed chase, and
 * straight flight once the time is up or the target is gone.
 */
#include "game/weapons/projectiles/HomingMissile.h"

#include "engine/core/Time.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"

namespace zivad {

void HomingMissile::Update() {
    const float dt = Time::deltaTime();
    if (timer < delayBeforeChase) {
        timer += dt;
    } else if (GameObject* aim = target.Get(); aim && countTimeOutChase < timeOutChase) {
        countTimeOutChase += dt;
        timerSeek += dt;
        if (timerSeek > delaySeek) {
            timerSeek = 0.f;
            const Vec2 toTarget = (aim->transform().position() - transform().position()).Normalized();
            // The heading vector moves towards the target direction by at most turnSpeed × dt, so
            // a speed of 3 at 1/60 s shifts it by 0.05.
            const Vec2 right = Vec2::MoveTowards(transform().right(), toTarget, turnSpeed * dt);
            // On top of the target, or when a turn straight back cancels the heading, there is no
            // direction to take an angle from, so the old one stays.
            if (toTarget.SqrLength() > 0.f && right.SqrLength() > 1e-8f)
                transform().SetRotation(right.Angle());
        }
    }
    transform().Translate(transform().right() * (moveSpeed * dt));
    TrackingDeactive();
}

void HomingMissile::Rotate(int index) {
    // The turn is added to the present rotation, so the launch direction must be set first.
    transform().SetRotation(transform().rotation() + FAN_STEP_DEGREES * static_cast<float>(index));
}

void HomingMissile::SpawnHitEffect() {
    PlayHitEffect(EffectObjectName::BulletImpactExplodeMedium);
    StageCamera::AddShake(SHAKE_AMOUNT, SHAKE_DURATION);
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
}

void HomingMissile::OnDeactive() {
    // Without this reset a reused missile would skip its straight start and have less chase time
    // left.
    timer = 0.f;
    timerSeek = 0.f;
    countTimeOutChase = 0.f;
}

void HomingMissile::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
