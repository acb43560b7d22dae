/*
 * Gives the spider its stats, its stopping distance and its ranged attack. In the attack state it
 * closes in on the target, and once the target may be attacked and the attack interval has run out
 * it starts the shoot animation. Attack itself makes no projectile: that is the separate step
 * ReleaseAttack.
 */
#include "game/enemies/EnemySpider.h"

#include "engine/physics/Collider2D.h"
#include "game/core/PoolingController.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemySensor.h"
#include "game/enemies/EnemySoldierKit.h"
#include "game/enemies/EnemySpecialsTemplates.h"
#include "game/enemies/projectiles/BulletSpider.h"

namespace zivad {

void EnemySpider::LoadScriptableObject() {
    // A failed lookup leaves baseStats as it was.
    if (auto asset =
            GameResourcesUtils::GetEnemyStats(StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_SPIDER, level))
        baseStats = *asset;
}

void EnemySpider::SetCloseRange() {
    // Read from the collider itself: the first renew runs before Awake.
    NearSensor* near = nearSensor.Get();
    const auto* circle = near ? near->GetComponent<CircleCollider2D>() : nullptr;
    closeUpRange = circle ? circle->radius() : MaxCloseUpRange();
}

void EnemySpider::Attack() {
    if (state != EnemyState::Attack) return;
    if (!target || target->isDead) {
        CancelCombat();
        return;
    }
    GetCloseToTarget();
    CheckAllowAttackTarget();
    const float now = soldier::Now();
    // The interval must be exceeded, not just reached, and it counts from the start of the
    // previous shoot animation.
    if (isAllowAttackTarget && now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationShoot();
    }
}

void EnemySpider::ReleaseAttack() {
    PoolingController* pools = PoolingController::Current();
    Transform* group = pools ? pools->groupBullet() : nullptr;
    BulletSpider* bullet = nullptr;
    if (pools) {
        bullet = pools->Take<BulletSpider>(bulletPrefab, group);
    } else if (GameObject* made = Prefabs::Instantiate(bulletPrefab, group)) {
        bullet = made->GetComponent<BulletSpider>();
        // A copy without the component could not be launched, so it is destroyed instead of left
        // in the scene.
        if (!bullet) GameObject::Destroy(made);
    }
    if (!bullet) return;
    const Transform& from = aimPoint ? *aimPoint : transform();
    bullet->Active(GetCurentAttackData(), from, baseStats ? baseStats->bulletSpeed : 0.f, group);
}

}  // namespace zivad
