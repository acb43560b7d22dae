/*
 * Reads a survival wave and the timed entries inside it, refusing negative times, negative
 * quantities and reversed level ranges. ReadFields takes the wave's own members; its two lists are
 * made of entries read by the JsonReader specialisations further down, and units nest one level
 * deeper inside TimeData. Range faults are raised with in.Fail beside the reads, and Finish closes
 * each record. The assertions tie the enemy kinds to the template ids at compile time.
 */
#include "game/data/stats/SO_SurvivalWave.h"

#include "game/core/StaticValue.h"

namespace zivad {

namespace {

using S = StaticValue;

// Survival spawns through the same templates as the campaign: the kinds
// must keep the template ids.
static_assert(static_cast<int>(SurvivalEnemy::Rifle) == S::ID_ENEMY_RIFLE);
// An enum class does not convert to int on its own, hence the casts. Renumbering either side
// without the other stops the build here.
static_assert(static_cast<int>(SurvivalEnemy::General) == S::ID_ENEMY_GENERAL);
static_assert(static_cast<int>(SurvivalEnemy::Grenade) == S::ID_ENEMY_GRENADE);
static_assert(static_cast<int>(SurvivalEnemy::Knife) == S::ID_ENEMY_KNIFE);
static_assert(static_cast<int>(SurvivalEnemy::Sniper) == S::ID_ENEMY_SNIPER);
static_assert(static_cast<int>(SurvivalEnemy::Fire) == S::ID_ENEMY_FIRE);
static_assert(static_cast<int>(SurvivalEnemy::Parachutist) == S::ID_ENEMY_PARACHUTIST);
static_assert(static_cast<int>(SurvivalEnemy::Monkey) == S::ID_ENEMY_MONKEY);
static_assert(static_cast<int>(SurvivalEnemy::Bazooka) == S::ID_ENEMY_BAZOOKA);
static_assert(static_cast<int>(SurvivalEnemy::Helicopter) == S::ID_ENEMY_HELICOPTER);
static_assert(static_cast<int>(SurvivalEnemy::Bomber) == S::ID_ENEMY_BOMBER);
static_assert(static_cast<int>(SurvivalEnemy::Tank) == S::ID_ENEMY_TANK);
static_assert(static_cast<int>(SurvivalEnemy::TankCannon) == S::ID_ENEMY_TANK_CANNON);
static_assert(static_cast<int>(SurvivalEnemy::BossMegatron) == S::ID_BOSS_MEGATRON);
static_assert(static_cast<int>(SurvivalEnemy::BossMegatank) == S::ID_BOSS_MEGATANK);
static_assert(static_cast<int>(SurvivalEnemy::BossVenom) == S::ID_BOSS_VENOM);
static_assert(static_cast<int>(SurvivalEnemy::BossProfessor) == S::ID_BOSS_PROFESSOR);
static_assert(static_cast<int>(SurvivalEnemy::BossMonkey) == S::ID_BOSS_MONKEY);

}  // namespace

// Called by the generic stat reader, which then calls Finish. The level check comes after both
// bounds are read; equal bounds pass, while a minimum of 6 with a maximum of 5 fails with "is 5,
// below _minLevelUnit 6".
void SO_SurvivalWave::ReadFields(JsonObjectReader& in) {
    in.Field("_waveId", waveId);
    in.Field("_isBossWave", isBossWave);
    in.Field("_bossType", bossType);
    in.Field("_minLevelUnit", minLevelUnit);
    in.Field("_maxLevelUnit", maxLevelUnit);
    in.Field("_time", time);
    in.Field("_timeDropItem", timeDropItem);
    if (minLevelUnit > maxLevelUnit)
        in.Fail("_maxLevelUnit", "is " + std::to_string(maxLevelUnit) + ", below _minLevelUnit " +
                                     std::to_string(minLevelUnit));
}

Result<SurvivalUnitData> JsonReader<SurvivalUnitData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    SurvivalUnitData unit;
    in.Field("type", unit.type);
    in.Field("quantity", unit.quantity);
    // Zero passes, as only values under it are refused.
    if (unit.quantity < 0) in.Fail("quantity", "must not be negative");
    return in.Finish(unit);
}

Result<TimeData> JsonReader<TimeData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    TimeData at;
    in.Field("time", at.time);
    // Each element goes through JsonReader<SurvivalUnitData>, so its quantity check applies here
    // too.
    in.Field("units", at.units);
    // A release before the wave begins would never come.
    if (at.time < 0.f) in.Fail("time", "must not be negative");
    return in.Finish(std::move(at));
}

Result<TimeDropItemData> JsonReader<TimeDropItemData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    TimeDropItemData at;
    in.Field("time", at.time);
    in.Field("item", at.item);
    // A drop at exactly 0 is allowed.
    if (at.time < 0.f) in.Fail("time", "must not be negative");
    return in.Finish(at);
}

}  // namespace zivad
