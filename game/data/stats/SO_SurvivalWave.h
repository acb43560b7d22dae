#pragma once
// A survival wave as authored content: its number, whether a boss leads it,
// the level range of its units, which units arrive at which second and which
// items fall when. Read like every other stat asset, so it is loaded and
// cached through GameResourcesUtils::LoadStats<SO_SurvivalWave>.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/BossType.h"
#include "game/data/ItemDropData.h"
#include "game/data/stats/SO_Stats.h"

namespace zivad {

// The unit ids of the enemy templates survival can spawn: below 100
// soldiers, 100..999 vehicles, 1000 and up bosses (the score categories).
enum class SurvivalEnemy : int32_t {
    Rifle = 0,
    General = 1,
    Grenade = 2,
    Knife = 3,
    Sniper = 4,
    Fire = 5,
    Parachutist = 7,
    Monkey = 8,
    Bazooka = 11,
    Helicopter = 100,
    Bomber = 101,
    Tank = 102,
    TankCannon = 103,
    BossMegatron = 1000,
    BossMegatank = 1001,
    BossVenom = 1002,
    BossProfessor = 1004,
    BossMonkey = 1005,
};

template <>
struct EnumNames<SurvivalEnemy> {
    static constexpr std::array<std::pair<SurvivalEnemy, std::string_view>, 18> table{{
        {SurvivalEnemy::Rifle, "Rifle"},
        {SurvivalEnemy::General, "General"},
        {SurvivalEnemy::Grenade, "Grenade"},
        {SurvivalEnemy::Knife, "Knife"},
        {SurvivalEnemy::Sniper, "Sniper"},
        {SurvivalEnemy::Fire, "Fire"},
        {SurvivalEnemy::Parachutist, "Parachutist"},
        {SurvivalEnemy::Monkey, "Monkey"},
        {SurvivalEnemy::Bazooka, "Bazooka"},
        {SurvivalEnemy::Helicopter, "Helicopter"},
        {SurvivalEnemy::Bomber, "Bomber"},
        {SurvivalEnemy::Tank, "Tank"},
        {SurvivalEnemy::TankCannon, "TankCannon"},
        {SurvivalEnemy::BossMegatron, "BossMegatron"},
        {SurvivalEnemy::BossMegatank, "BossMegatank"},
        {SurvivalEnemy::BossVenom, "BossVenom"},
        {SurvivalEnemy::BossProfessor, "BossProfessor"},
        {SurvivalEnemy::BossMonkey, "BossMonkey"},
    }};
};

struct SurvivalUnitData {
    SurvivalEnemy type = SurvivalEnemy::Rifle;
    int32_t quantity = 0;

    bool operator==(const SurvivalUnitData&) const = default;
};

// The units released at `time` seconds into the wave.
struct TimeData {
    float time = 0.f;
    std::vector<SurvivalUnitData> units;

    bool operator==(const TimeData&) const = default;
};

// An item dropped at `time` seconds into the wave.
struct TimeDropItemData {
    float time = 0.f;
    ItemDropData item;

    bool operator==(const TimeDropItemData&) const = default;
};

struct SO_SurvivalWave : SO_Stats {
    int32_t waveId = 0;
    bool isBossWave = false;
    BossType bossType = BossType::None;
    int32_t minLevelUnit = 0;
    int32_t maxLevelUnit = 0;
    std::vector<TimeData> time;
    std::vector<TimeDropItemData> timeDropItem;

    // Members "_waveId" ... "_timeDropItem"; refuses a level range that is
    // upside down, since drawing a level from it has no answer.
    void ReadFields(JsonObjectReader& in);
};

// Members "type", "quantity" (not negative).
template <>
struct JsonReader<SurvivalUnitData> {
    static Result<SurvivalUnitData> Read(const Json& value, const JsonPlace& place);
};
// Members "time" (not negative), "units".
template <>
struct JsonReader<TimeData> {
    static Result<TimeData> Read(const Json& value, const JsonPlace& place);
};
// Members "time" (not negative), "item".
template <>
struct JsonReader<TimeDropItemData> {
    static Result<TimeDropItemData> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
