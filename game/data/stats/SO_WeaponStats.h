#pragma once
// Stat assets of the soldier's guns, grenades and melee weapons, and the
// battle power shown for each weapon and level. Critical rates and bonuses
// are percentages (20 means 20 %).
#include <cstdint>

#include "game/data/stats/SO_Stats.h"

namespace zivad {

struct SO_GunStats : SO_Stats {
    bool hasCartouche = false;
    float damage = 0.f;
    float attackTimePerSecond = 0.f;
    float bulletSpeed = 0.f;
    int32_t bulletPerShoot = 0;
    int32_t ammo = 0;
    float criticalRate = 0.f;
    float criticalDamageBonus = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_GunFireBallStats : SO_GunStats {
    float timeApplyDamage = 0.f;
    float distance = 0.f;

    void ReadFields(JsonObjectReader& in);
};

// Beams that hurt once every timeApplyDamage seconds.
struct SO_GunFlameStats : SO_GunStats {
    float timeApplyDamage = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_GunLaserStats : SO_GunStats {
    float timeApplyDamage = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_GunTeslaStats : SO_GunStats {
    float timeApplyDamage = 0.f;
    int32_t numberEnemyChain = 0;

    void ReadFields(JsonObjectReader& in);
};

struct SO_GunTeslaMiniStats : SO_GunStats {
    float stunChance = 0.f;
    float stunDuration = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_GunKamePowerStats : SO_GunStats {
    float chargeTime = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_GunRocketChaserStats : SO_GunStats {
    float radiusDealDamage = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_GunSplitStats : SO_GunStats {
    float damageSplit = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_GrenadeStats : SO_Stats {
    float damage = 0.f;
    float radius = 0.f;
    float cooldown = 0.f;
    float criticalRate = 0.f;
    float criticalDamageBonus = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_MeleeWeaponStats : SO_Stats {
    float damage = 0.f;
    float attackTimePerSecond = 0.f;
    float criticalRate = 0.f;
    float criticalDamageBonus = 0.f;

    void ReadFields(JsonObjectReader& in);
};

// Expected damage of one hit of base x: x·(1 − c) + x·c·k with c the
// critical rate / 100 and k = 1 + the critical bonus / 100.
float ExpectedHitDamage(float x, float criticalRate, float criticalDamageBonus);

// Attacks per second as the upgrade screen shows it: 1 / timeApplyDamage for
// the Laser, Tesla and Flame guns, else the asset's attacks per second.
// Pass the stats as read for gunId (GameResourcesUtils::GetGunStats).
float GetGunFireRate(int32_t gunId, const SO_GunStats& stats);
float GetGunBattlePower(int32_t gunId, const SO_GunStats& stats);
float GetGrenadeBattlePower(const SO_GrenadeStats& stats);
float GetMeleeWeaponBattlePower(const SO_MeleeWeaponStats& stats);

}  // namespace zivad
