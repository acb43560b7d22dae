/*
 * Fills the stat structs of units and bosses from JSON, each member read under its asset name. A
 * derived ReadFields first calls its base's, so the shared combat values are read before the added
 * ones. The calls come from the generic stat reader in SO_Stats.h, which makes the object, passes
 * the reader in and closes it with Finish. The monkey boss differs in repeating one group of
 * members under three name prefixes.
 */
#include "game/data/stats/SO_UnitStats.h"

#include <string>

namespace zivad {

// The top of each chain here: SO_Stats has no members to read, so there is no call further up.
void SO_BaseUnitStats::ReadFields(JsonObjectReader& in) {
    in.Field("_damage", damage);
    in.Field("_bulletSpeed", bulletSpeed);
    in.Field("_hp", hp);
    in.Field("_moveSpeed", moveSpeed);
    in.Field("_attackTimePerSecond", attackTimePerSecond);
    in.Field("_criticalRate", criticalRate);
    in.Field("_criticalDamageBonus", criticalDamageBonus);
}

void SO_EnemyFireStats::ReadFields(JsonObjectReader& in) {
    // The qualifier is required. A bare ReadFields(in) would name this same method and recurse
    // without end.
    SO_BaseUnitStats::ReadFields(in);
    in.Field("_timeApplyDamage", timeApplyDamage);
    in.Field("_slowPercent", slowPercent);
}

void SO_EnemyHasProjectileStats::ReadFields(JsonObjectReader& in) {
    SO_BaseUnitStats::ReadFields(in);
    in.Field("_projectileDamage", projectileDamage);
    in.Field("_projectileDamageRadius", projectileDamageRadius);
}

void SO_EnemyHelicopterStats::ReadFields(JsonObjectReader& in) {
    // The projectile reader calls the base reader itself, so calling SO_BaseUnitStats here as well
    // would read those members twice.
    SO_EnemyHasProjectileStats::ReadFields(in);
    in.Field("_projectileSpeed", projectileSpeed);
    in.Field("_numberOfProjectilePerShot", numberOfProjectilePerShot);
}

void SO_EnemySniperStats::ReadFields(JsonObjectReader& in) {
    SO_BaseUnitStats::ReadFields(in);
    in.Field("_knifeDamage", knifeDamage);
    in.Field("_knifeAttackTimePerSecond", knifeAttackTimePerSecond);
}

void SO_BossMegatronStats::ReadFields(JsonObjectReader& in) {
    SO_BaseUnitStats::ReadFields(in);
    in.Field("_smashDamage", smashDamage);
    in.Field("_jumpDamage", jumpDamage);
}

void SO_BossMegatankStats::ReadFields(JsonObjectReader& in) {
    SO_BaseUnitStats::ReadFields(in);
    in.Field("_plasmaDuration", plasmaDuration);
    in.Field("_rocketDamage", rocketDamage);
    in.Field("_rocketRadius", rocketRadius);
    in.Field("_goreDamage", goreDamage);
    // Rage values are members in their own right and are taken as written; nothing here derives
    // them from the normal ones.
    in.Field("_rageGunDamage", rageGunDamage);
    in.Field("_rageRocketDamage", rageRocketDamage);
    in.Field("_rageGoreDamage", rageGoreDamage);
    in.Field("_rageAttackTimeSecond", rageAttackTimeSecond);
    in.Field("_rageBulletSpeed", rageBulletSpeed);
}

void SO_BossVenomStats::ReadFields(JsonObjectReader& in) {
    SO_BaseUnitStats::ReadFields(in);
    in.Field("_shootTimes", shootTimes);
    in.Field("_delayShootTime", delayShootTime);
    in.Field("_laserDamage", laserDamage);
    in.Field("_rageLaserDamage", rageLaserDamage);
    in.Field("_rageShootTimes", rageShootTimes);
    in.Field("_rageDamage", rageDamage);
    in.Field("_rageBulletSpeed", rageBulletSpeed);
}

void SO_BossSubmarineStats::ReadFields(JsonObjectReader& in) {
    SO_BaseUnitStats::ReadFields(in);
    // Counts and levels go into int32_t members, while times, speeds and damage go into floats.
    in.Field("_numberOfBullet", numberOfBullet);
    in.Field("_numberOfRocket", numberOfRocket);
    in.Field("_timeDelayRocket", timeDelayRocket);
    in.Field("_rocketSpeed", rocketSpeed);
    in.Field("_rocketDamage", rocketDamage);
    in.Field("_numberOfMarine", numberOfMarine);
    in.Field("_timeDelaySpawnMarine", timeDelaySpawnMarine);
    in.Field("_marineLevel", marineLevel);
    in.Field("_goreDamage", goreDamage);
    in.Field("_rageNumberOfRocket", rageNumberOfRocket);
    in.Field("_rageRocketDamage", rageRocketDamage);
    in.Field("_rageRocketSpeed", rageRocketSpeed);
    in.Field("_rageNumberOfMarine", rageNumberOfMarine);
    in.Field("_rageMarineLevel", rageMarineLevel);
    in.Field("_rageGoreDamage", rageGoreDamage);
}

void SO_BossProfessorStats::ReadFields(JsonObjectReader& in) {
    SO_BaseUnitStats::ReadFields(in);
    in.Field("_satelliteHp", satelliteHp);
    in.Field("_rotateSpeed", rotateSpeed);
    in.Field("_shootDuration", shootDuration);
    in.Field("_energyPulseDamage", energyPulseDamage);
    in.Field("_numberEnemySpawn", numberEnemySpawn);
    in.Field("_enemyMinLevel", enemyMinLevel);
    in.Field("_enemyMaxLevel", enemyMaxLevel);
}

namespace {

// Joins the prefix to each name, so "_" gives _stoneDamage and "_hp65_" gives _hp65_stoneDamage. A
// member added here is asked of the asset three times, once for each phase.
void ReadMonkeyPhase(JsonObjectReader& in, const std::string& prefix, SO_BossMonkeyStats::Phase& phase) {
    in.Field(prefix + "stoneDamage", phase.stoneDamage);
    in.Field(prefix + "spikeDamage", phase.spikeDamage);
    in.Field(prefix + "spikeSpeed", phase.spikeSpeed);
    in.Field(prefix + "spikeDelay", phase.spikeDelay);
    in.Field(prefix + "numberSpikes", phase.numberSpikes);
    in.Field(prefix + "numberMinions", phase.numberMinions);
}

}  // namespace

void SO_BossMonkeyStats::ReadFields(JsonObjectReader& in) {
    SO_BaseUnitStats::ReadFields(in);
    ReadMonkeyPhase(in, "_", full);
    // Read outside the helper because the asset has a single _levelMinions, with no _hp65_ or
    // _hp35_ form of it.
    in.Field("_levelMinions", levelMinions);
    ReadMonkeyPhase(in, "_hp65_", hp65);
    ReadMonkeyPhase(in, "_hp35_", hp35);
}

}  // namespace zivad
