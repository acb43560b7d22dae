/*
 * Fires one ball per cartridge, passing it the tick time and distance from the gun's own kind of
 * stat asset.
 */
#include "game/weapons/guns/GunFireBall.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/FireBall.h"

namespace zivad {

GunFireBall::GunFireBall() {
    id = StaticValue::GUN_ID_FIRE_BALL;
    bulletPrefab = "FireBall";
}

void GunFireBall::LoadScriptableObject() {
    LoadGunStats<SO_GunFireBallStats>(StaticValue::GUN_ID_FIRE_BALL);
}

void GunFireBall::ReleaseBullet(const AttackData& attackData) {
    // The cartridge is counted before the ball is made, so a failed template still costs one.
    if (!TakeAmmo(1)) return;
    FireBall* ball = TakeBullet<FireBall>(nullptr);
    if (!ball) return;
    // Without the asset the ball is given back its own values.
    const auto* stats = StatsAs<SO_GunFireBallStats>();
    ball->Active(attackData, *FirePoint(), bulletSpeed,
                 stats ? stats->timeApplyDamage : ball->timeApplyDamage,
                 stats ? stats->distance : ball->distance, nullptr);
    ActiveMuzzle();
}

}  // namespace zivad
