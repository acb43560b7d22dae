/*
 * Adds to the basic bullet a filter that ignores contacts with enemies, and an impact made of an
 * effect, an optional shake and an optional sound.
 */
#include "game/enemies/projectiles/BaseBulletEnemy.h"

#include "engine/physics/Collider2D.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"

namespace zivad {

BaseBulletEnemy::BaseBulletEnemy() {
    isDeactiveWhenOutScreen = true;
    lifeTime = 2.f;
}

bool BaseBulletEnemy::IsOwnSide(const Collider2D& other) {
    // The tag is read from the root, so a hit on a child collider such as a hull or sensor counts
    // too.
    return other.rootObject()->CompareTag(StaticValue::TAG_ENEMY);
}

void BaseBulletEnemy::OnContact(Collider2D& other) {
    if (IsOwnSide(other)) return;
    BaseBullet::OnContact(other);
}

void BaseBulletEnemy::SpawnHitEffect() {
    PlayHitEffect(hitEffect);
    if (shakeAmount > 0.f && shakeDuration > 0.f) StageCamera::AddShake(shakeAmount, shakeDuration);
    if (!soundHit.empty()) SoundManager::Instance().PlaySfx(soundHit);
}

}  // namespace zivad
