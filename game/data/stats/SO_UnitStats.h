/*
 * Declares the structs for the stat assets, arranged by inheritance so that the common combat
 * values are written once. Deriving from SO_Stats makes each one readable by the generic
 * JsonReader there, which calls ReadFields on the concrete type. The method is not virtual: a
 * derived struct hides its base's version and calls it by name in the source file. Fields start at
 * zero until a read fills them.
 */
#pragma once
// Stat assets of the soldier, the enemies and the bosses. Hit points and
// damage are at one tenth of the shown numbers; critical rates and bonuses
// are percentages.
#include <cstdint>

#include "game/data/stats/SO_Stats.h"

namespace zivad {

struct SO_BaseUnitStats : SO_Stats {
    float damage = 0.f;
    float bulletSpeed = 0.f;
    float hp = 0.f;
    float moveSpeed = 0.f;
    float attackTimePerSecond = 0.f;
    float criticalRate = 0.f;
    float criticalDamageBonus = 0.f;

    // A call through a reference to this base runs this version only, so reading has to start from
    // the exact type. A derived struct that adds fields but no ReadFields would still compile and
    // leave them at zero.
    void ReadFields(JsonObjectReader& in);
};

struct SO_EnemyFireStats : SO_BaseUnitStats {
    float timeApplyDamage = 0.f;
    float slowPercent = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_EnemyHasProjectileStats : SO_BaseUnitStats {
    float projectileDamage = 0.f;
    float projectileDamageRadius = 0.f;

    void ReadFields(JsonObjectReader& in);
};

// Inherits the projectile damage and radius as well as the base values, so its asset needs eleven
// members: seven, two and two.
struct SO_EnemyHelicopterStats : SO_EnemyHasProjectileStats {
    float projectileSpeed = 0.f;
    int32_t numberOfProjectilePerShot = 0;

    void ReadFields(JsonObjectReader& in);
};

struct SO_EnemySniperStats : SO_BaseUnitStats {
    float knifeDamage = 0.f;
    float knifeAttackTimePerSecond = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_BossMegatronStats : SO_BaseUnitStats {
    float smashDamage = 0.f;
    float jumpDamage = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_BossMegatankStats : SO_BaseUnitStats {
    float plasmaDuration = 0.f;
    float rocketDamage = 0.f;
    float rocketRadius = 0.f;
    float goreDamage = 0.f;
    float rageGunDamage = 0.f;
    float rageRocketDamage = 0.f;
    float rageGoreDamage = 0.f;
    float rageAttackTimeSecond = 0.f;
    float rageBulletSpeed = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_BossVenomStats : SO_BaseUnitStats {
    int32_t shootTimes = 0;
    float delayShootTime = 0.f;
    float laserDamage = 0.f;
    float rageLaserDamage = 0.f;
    int32_t rageShootTimes = 0;
    float rageDamage = 0.f;
    float rageBulletSpeed = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_BossSubmarineStats : SO_BaseUnitStats {
    int32_t numberOfBullet = 0;
    int32_t numberOfRocket = 0;
    float timeDelayRocket = 0.f;
    float rocketSpeed = 0.f;
    float rocketDamage = 0.f;
    int32_t numberOfMarine = 0;
    float timeDelaySpawnMarine = 0.f;
    int32_t marineLevel = 0;
    float goreDamage = 0.f;
    int32_t rageNumberOfRocket = 0;
    float rageRocketDamage = 0.f;
    float rageRocketSpeed = 0.f;
    int32_t rageNumberOfMarine = 0;
    int32_t rageMarineLevel = 0;
    float rageGoreDamage = 0.f;

    void ReadFields(JsonObjectReader& in);
};

struct SO_BossProfessorStats : SO_BaseUnitStats {
    float satelliteHp = 0.f;
    float rotateSpeed = 0.f;
    float shootDuration = 0.f;
    float energyPulseDamage = 0.f;
    int32_t numberEnemySpawn = 0;
    int32_t enemyMinLevel = 0;
    int32_t enemyMaxLevel = 0;

    void ReadFields(JsonObjectReader& in);
};

struct SO_BossMonkeyStats : SO_BaseUnitStats {
    // One phase of the boss; the asset holds the full-health phase with its
    // level of minions, then the phases below 65 % and below 35 % health.
    struct Phase {
        float stoneDamage = 0.f;
        float spikeDamage = 0.f;
        float spikeSpeed = 0.f;
        float spikeDelay = 0.f;
        int32_t numberSpikes = 0;
        int32_t numberMinions = 0;
    };
    // Three copies of one layout, matched in the source file to the prefixes "_", "_hp65_" and
    // "_hp35_".
    Phase full;
    int32_t levelMinions = 0;
    Phase hp65;
    Phase hp35;

    // Reads 26 members in all: 7 from the base, 6 for each of the 3 phases, and levelMinions.
    void ReadFields(JsonObjectReader& in);
};

}  // namespace zivad
