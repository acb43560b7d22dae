/*
 * Fires one spark per shot: ammo is taken first, then a bullet, and a successful RollStun adds a
 * stun to this shot's own copy of the attack data.
 */
#include "game/weapons/guns/GunTeslaMini.h"

#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletTeslaMini.h"

namespace zivad {

GunTeslaMini::GunTeslaMini() {
    id = StaticValue::GUN_ID_TESLA_MINI;
    bulletPrefab = "BulletTeslaMini";
}

void GunTeslaMini::LoadScriptableObject() {
    LoadGunStats<SO_GunTeslaMiniStats>(StaticValue::GUN_ID_TESLA_MINI);
}

bool GunTeslaMini::RollStun(float stunChancePercent) {
    // The percentage becomes a fraction held between 0 and 1: at 25, a draw of 0.2 stuns and one
    // of 0.3 does not.
    const float p = Mathf::Clamp01(stunChancePercent / 100.f);
    const float r = Random::Game().Value();
    // A chance of 0 never stuns, even on a draw of exactly 0.
    return p > 0.f && r <= p;
}

void GunTeslaMini::ReleaseBullet(const AttackData& attackData) {
    if (!TakeAmmo(1)) return;
    BulletTeslaMini* spark = TakeBullet<BulletTeslaMini>(nullptr);
    if (!spark) return;
    AttackData shot = attackData;
    if (const auto* stats = StatsAs<SO_GunTeslaMiniStats>(); stats && RollStun(stats->stunChance))
        shot.debuffs.Add({DebuffType::Stun, stats->stunDuration, 0.f});
    spark->Active(shot, *FirePoint(), bulletSpeed, nullptr);
    ActiveMuzzle();
}

}  // namespace zivad
