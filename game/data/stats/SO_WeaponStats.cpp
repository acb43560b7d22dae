/*
 * Loads weapon stat records from JSON and turns them into display figures: a fire rate and a
 * battle power. The special gun readers run the shared gun reader before adding their own fields,
 * while grenades and melee weapons read separate sets. The power functions all build on one
 * expected-hit formula and differ in how they spread a hit over time. The gun id picks the
 * formula, and kind-specific fields are reached by dynamic_cast, so the stats object passed in
 * must be of the type that belongs to the id.
 */
#include "game/data/stats/SO_WeaponStats.h"

#include "game/core/StaticValue.h"

namespace zivad {

void SO_GunStats::ReadFields(JsonObjectReader& in) {
    in.Field("_hasCartouche", hasCartouche);
    in.Field("_damage", damage);
    in.Field("_attackTimePerSecond", attackTimePerSecond);
    in.Field("_bulletSpeed", bulletSpeed);
    in.Field("_bulletPerShoot", bulletPerShoot);
    in.Field("_ammo", ammo);
    in.Field("_criticalRate", criticalRate);
    in.Field("_criticalDamageBonus", criticalDamageBonus);
}

void SO_GunFireBallStats::ReadFields(JsonObjectReader& in) {
    // The shared gun fields are filled by this call alone; without it damage, attack rate and
    // criticals would keep their zero defaults.
    SO_GunStats::ReadFields(in);
    in.Field("_timeApplyDamage", timeApplyDamage);
    in.Field("_distance", distance);
}

void SO_GunFlameStats::ReadFields(JsonObjectReader& in) {
    SO_GunStats::ReadFields(in);
    in.Field("_timeApplyDamage", timeApplyDamage);
}

void SO_GunLaserStats::ReadFields(JsonObjectReader& in) {
    SO_GunStats::ReadFields(in);
    in.Field("_timeApplyDamage", timeApplyDamage);
}

void SO_GunTeslaStats::ReadFields(JsonObjectReader& in) {
    SO_GunStats::ReadFields(in);
    in.Field("_timeApplyDamage", timeApplyDamage);
    in.Field("_numberEnemyChain", numberEnemyChain);
}

void SO_GunTeslaMiniStats::ReadFields(JsonObjectReader& in) {
    SO_GunStats::ReadFields(in);
    in.Field("_stunChance", stunChance);
    in.Field("_stunDuration", stunDuration);
}

void SO_GunKamePowerStats::ReadFields(JsonObjectReader& in) {
    SO_GunStats::ReadFields(in);
    in.Field("_chargeTime", chargeTime);
}

void SO_GunRocketChaserStats::ReadFields(JsonObjectReader& in) {
    SO_GunStats::ReadFields(in);
    in.Field("_radiusDealDamage", radiusDealDamage);
}

void SO_GunSplitStats::ReadFields(JsonObjectReader& in) {
    SO_GunStats::ReadFields(in);
    in.Field("_damageSplit", damageSplit);
}

void SO_GrenadeStats::ReadFields(JsonObjectReader& in) {
    in.Field("_damage", damage);
    in.Field("_radius", radius);
    in.Field("_cooldown", cooldown);
    in.Field("_criticalRate", criticalRate);
    in.Field("_criticalDamageBonus", criticalDamageBonus);
}

void SO_MeleeWeaponStats::ReadFields(JsonObjectReader& in) {
    in.Field("_damage", damage);
    in.Field("_attackTimePerSecond", attackTimePerSecond);
    in.Field("_criticalRate", criticalRate);
    in.Field("_criticalDamageBonus", criticalDamageBonus);
}

float ExpectedHitDamage(float x, float criticalRate, float criticalDamageBonus) {
    // With x = 100, a rate of 20 and a bonus of 50, c is 0.2 and k is 1.5, so the result is 80 +
    // 30 = 110. Nothing is clamped here: a rate above 100 makes the first term negative.
    float c = criticalRate / 100.f;
    float k = 1.f + criticalDamageBonus / 100.f;
    return x * (1.f - c) + x * c * k;
}

namespace {

// The beam's period when the stats are of a beam kind; 0 otherwise, so a
// gun read as the plain kind falls back to attacks per second.
float BeamPeriod(int32_t gunId, const SO_GunStats& stats) {
    switch (gunId) {
        case StaticValue::GUN_ID_LASER:
            // Id and type must both match. If the cast fails, the switch is left and the function
            // returns 0.
            if (auto* laser = dynamic_cast<const SO_GunLaserStats*>(&stats)) return laser->timeApplyDamage;
            break;
        case StaticValue::GUN_ID_TESLA:
            if (auto* tesla = dynamic_cast<const SO_GunTeslaStats*>(&stats)) return tesla->timeApplyDamage;
            break;
        case StaticValue::GUN_ID_FLAME:
            if (auto* flame = dynamic_cast<const SO_GunFlameStats*>(&stats)) return flame->timeApplyDamage;
            break;
        default:
            break;
    }
    return 0.f;
}

}  // namespace

float GetGunFireRate(int32_t gunId, const SO_GunStats& stats) {
    float period = BeamPeriod(gunId, stats);
    // A period of 0.2 seconds shows as 5. A beam without a period falls back here, whereas
    // GetGunBattlePower gives it 0.
    if (period > 0.f) return 1.f / period;
    return stats.attackTimePerSecond;
}

float GetGunBattlePower(int32_t gunId, const SO_GunStats& s) {
    auto hit = [&s](float x) { return ExpectedHitDamage(x, s.criticalRate, s.criticalDamageBonus); };
    // A period, bullet speed or charge time of 0 would make the figure
    // infinite; such a gun shows 0 rather than a nonsense number.
    switch (gunId) {
        case StaticValue::GUN_ID_SPREAD:
            // The factor scales the base before criticals: damage 10 at 2 attacks per second
            // without criticals gives 3 * 10 * 2 = 60. The asset's bulletPerShoot has no part in
            // it.
            return hit(3.f * s.damage) * s.attackTimePerSecond;
        case StaticValue::GUN_ID_ROCKET_CHASER:
            return hit(1.2f * s.damage) * s.attackTimePerSecond;
        case StaticValue::GUN_ID_LASER:
        case StaticValue::GUN_ID_FLAME: {
            float period = BeamPeriod(gunId, s);
            // The period alone sets the pace and attackTimePerSecond is ignored: damage 10 every
            // 0.2 seconds gives 50.
            return period > 0.f ? hit(s.damage) / period : 0.f;
        }
        case StaticValue::GUN_ID_TESLA: {
            float period = BeamPeriod(gunId, s);
            return period > 0.f ? hit(1.3f * s.damage) / period : 0.f;
        }
        case StaticValue::GUN_ID_FIRE_BALL: {
            auto* ball = dynamic_cast<const SO_GunFireBallStats*>(&s);
            if (!ball || ball->timeApplyDamage <= 0.f || s.bulletSpeed <= 0.f) return 0.f;
            // With damage 10, no criticals, speed 4, period 0.25 and 2 attacks per second: 2 / 4 =
            // 0.5, 0.5 / 0.25 = 2 hits, so 20 per shot and 40 in all.
            return hit(s.damage) * (2.f / s.bulletSpeed) / ball->timeApplyDamage * s.attackTimePerSecond;
        }
        case StaticValue::GUN_ID_KAME_POWER: {
            auto* kame = dynamic_cast<const SO_GunKamePowerStats*>(&s);
            if (!kame || kame->chargeTime <= 0.f) return 0.f;
            // Damage 100 without criticals, 1 attack per second and a charge of 1.5 gives 75 / 1.5
            // = 50.
            return hit(0.75f * s.damage) * s.attackTimePerSecond / kame->chargeTime;
        }
        default:
            return hit(s.damage) * s.attackTimePerSecond;
    }
}

float GetGrenadeBattlePower(const SO_GrenadeStats& s) {
    // A zero or negative cooldown would give an infinite or negative figure, so it yields 0.
    if (s.cooldown <= 0.f) return 0.f;
    return ExpectedHitDamage(s.damage, s.criticalRate, s.criticalDamageBonus) / s.cooldown;
}

float GetMeleeWeaponBattlePower(const SO_MeleeWeaponStats& s) {
    return ExpectedHitDamage(s.damage, s.criticalRate, s.criticalDamageBonus) * s.attackTimePerSecond;
}

}  // namespace zivad
