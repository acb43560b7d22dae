/*
 * Describes achievements as a table of kinds, each with milestones to reach and rewards to claim.
 * The JsonReader specialisations let LoadJsonAs build the records, and _StaticAchievementData owns
 * them. The player's side stays outside: SortByState asks for it through a callback, one
 * AchievementProgress per record, and stores the outcome as flags in the table. Those flags are a
 * snapshot, so the sort has to run again after progress or claims change.
 */
#pragma once
// Achievement table: milestones per kind of achievement, and their order on
// screen by the player's state.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/GameEnums.h"
#include "game/core/RewardData.h"
#include "game/data/JsonRead.h"

namespace zivad {

// Kinds of achievement; the numbers are saved in profiles.
enum class AchievementType : int32_t {
    // The content file gives a type as this number, not as its name, and SortByState uses the
    // number as its last tie-break. Changing one therefore affects the table and the screen order
    // as well as profiles. A new kind needs an unused number and a row in EnumNames below.
    KILL_ENEMY = 0,
    KILL_ENEMY_HARD_MODE = 1,
    KILL_ENEMY_CRAZY_MODE = 2,
    KILL_ENEMY_AIR = 3,
    KILL_ENEMY_TANK = 4,
    KILL_ENEMY_BY_GUN_M4 = 5,
    KILL_ENEMY_BY_GUN_SCAR_H = 6,
    KILL_ENEMY_BY_GUN_AWP = 7,
    KILL_ENEMY_BY_GUN_FAMAS = 8,
    KILL_ENEMY_BY_GUN_SPREAD = 9,
    KILL_ENEMY_BY_GUN_LASER = 10,
    KILL_ENEMY_BY_GUN_ROCKET_CHASER = 11,
    KILL_ENEMY_BY_GRENADE = 12,
    KILL_ENEMY_BY_MELEE_WEAPON = 13,
    KILL_ENEMY_RIFLE = 14,
    KILL_ENEMY_GENERAL = 15,
    KILL_ENEMY_KNIFE = 16,
    KILL_ENEMY_FIRE = 17,
    // Easily mixed up with KILL_ENEMY_BY_GRENADE (12): the names differ only in BY, and a swap
    // still compiles.
    KILL_ENEMY_GRENADE = 18,
    KILL_ENEMY_SNIPER = 19,
    KILL_3_ENEMIES_BY_GRENADE_AT_ONCE = 20,
    PLAY_STAGE = 21,
    WIN_STAGE = 22,
    WIN_STAGE_WITHOUT_REVIVING = 23,
    WIN_STAGE_HARD_MODE = 24,
    WIN_STAGE_CRAZY_MODE = 25,
    COMPLETE_ALL_DAILY_QUESTS = 26,
    // Each map takes six numbers: normal, hard and crazy, then the same three as PERFECT. A map 2
    // kind is its map 1 counterpart plus 6, for example 27 and 33.
    COMPLETE_MAP_1_NORMAL = 27,
    COMPLETE_MAP_1_HARD = 28,
    COMPLETE_MAP_1_CRAZY = 29,
    COMPLETE_MAP_1_NORMAL_PERFECT = 30,
    COMPLETE_MAP_1_HARD_PERFECT = 31,
    COMPLETE_MAP_1_CRAZY_PERFECT = 32,
    COMPLETE_MAP_2_NORMAL = 33,
    COMPLETE_MAP_2_HARD = 34,
    COMPLETE_MAP_2_CRAZY = 35,
    COMPLETE_MAP_2_NORMAL_PERFECT = 36,
    COMPLETE_MAP_2_HARD_PERFECT = 37,
    COMPLETE_MAP_2_CRAZY_PERFECT = 38,
    KILL_FINAL_BOSS = 39,
    KILL_FINAL_BOSS_HARD_MODE = 40,
    KILL_FINAL_BOSS_CRAZY_MODE = 41,
    OWN_NORMAL_GUN = 42,
    OWN_SPECIAL_GUN = 43,
    RANK_REACH_LEVEL = 44,
    USE_BOOSTER_DAMAGE = 45,
    USE_BOOSTER_SPEED = 46,
    USE_BOOSTER_CRITICAL = 47,
    USE_BOOSTER_HP = 48,
    USE_BOOSTER_COIN_MAGNET = 49,
    VIEW_ADS_X2_REWARD = 50,
    // The numbers run from 0 to 51 without a gap, which makes the 52 rows of the name table.
    GET_FREE_COIN = 51,
};

template <>
struct EnumNames<AchievementType> {
    // The size is written by hand and has to follow the enumeration. Too many rows don't compile,
    // but too few do: the leftover slots are zero-filled and become extra KILL_ENEMY entries with
    // an empty name.
    static constexpr std::array<std::pair<AchievementType, std::string_view>, 52> table{{
        {AchievementType::KILL_ENEMY, "KILL_ENEMY"},
        {AchievementType::KILL_ENEMY_HARD_MODE, "KILL_ENEMY_HARD_MODE"},
        {AchievementType::KILL_ENEMY_CRAZY_MODE, "KILL_ENEMY_CRAZY_MODE"},
        {AchievementType::KILL_ENEMY_AIR, "KILL_ENEMY_AIR"},
        {AchievementType::KILL_ENEMY_TANK, "KILL_ENEMY_TANK"},
        {AchievementType::KILL_ENEMY_BY_GUN_M4, "KILL_ENEMY_BY_GUN_M4"},
        {AchievementType::KILL_ENEMY_BY_GUN_SCAR_H, "KILL_ENEMY_BY_GUN_SCAR_H"},
        {AchievementType::KILL_ENEMY_BY_GUN_AWP, "KILL_ENEMY_BY_GUN_AWP"},
        {AchievementType::KILL_ENEMY_BY_GUN_FAMAS, "KILL_ENEMY_BY_GUN_FAMAS"},
        {AchievementType::KILL_ENEMY_BY_GUN_SPREAD, "KILL_ENEMY_BY_GUN_SPREAD"},
        {AchievementType::KILL_ENEMY_BY_GUN_LASER, "KILL_ENEMY_BY_GUN_LASER"},
        {AchievementType::KILL_ENEMY_BY_GUN_ROCKET_CHASER, "KILL_ENEMY_BY_GUN_ROCKET_CHASER"},
        {AchievementType::KILL_ENEMY_BY_GRENADE, "KILL_ENEMY_BY_GRENADE"},
        {AchievementType::KILL_ENEMY_BY_MELEE_WEAPON, "KILL_ENEMY_BY_MELEE_WEAPON"},
        {AchievementType::KILL_ENEMY_RIFLE, "KILL_ENEMY_RIFLE"},
        {AchievementType::KILL_ENEMY_GENERAL, "KILL_ENEMY_GENERAL"},
        {AchievementType::KILL_ENEMY_KNIFE, "KILL_ENEMY_KNIFE"},
        {AchievementType::KILL_ENEMY_FIRE, "KILL_ENEMY_FIRE"},
        {AchievementType::KILL_ENEMY_GRENADE, "KILL_ENEMY_GRENADE"},
        {AchievementType::KILL_ENEMY_SNIPER, "KILL_ENEMY_SNIPER"},
        {AchievementType::KILL_3_ENEMIES_BY_GRENADE_AT_ONCE, "KILL_3_ENEMIES_BY_GRENADE_AT_ONCE"},
        {AchievementType::PLAY_STAGE, "PLAY_STAGE"},
        {AchievementType::WIN_STAGE, "WIN_STAGE"},
        {AchievementType::WIN_STAGE_WITHOUT_REVIVING, "WIN_STAGE_WITHOUT_REVIVING"},
        {AchievementType::WIN_STAGE_HARD_MODE, "WIN_STAGE_HARD_MODE"},
        {AchievementType::WIN_STAGE_CRAZY_MODE, "WIN_STAGE_CRAZY_MODE"},
        {AchievementType::COMPLETE_ALL_DAILY_QUESTS, "COMPLETE_ALL_DAILY_QUESTS"},
        {AchievementType::COMPLETE_MAP_1_NORMAL, "COMPLETE_MAP_1_NORMAL"},
        {AchievementType::COMPLETE_MAP_1_HARD, "COMPLETE_MAP_1_HARD"},
        {AchievementType::COMPLETE_MAP_1_CRAZY, "COMPLETE_MAP_1_CRAZY"},
        {AchievementType::COMPLETE_MAP_1_NORMAL_PERFECT, "COMPLETE_MAP_1_NORMAL_PERFECT"},
        {AchievementType::COMPLETE_MAP_1_HARD_PERFECT, "COMPLETE_MAP_1_HARD_PERFECT"},
        {AchievementType::COMPLETE_MAP_1_CRAZY_PERFECT, "COMPLETE_MAP_1_CRAZY_PERFECT"},
        {AchievementType::COMPLETE_MAP_2_NORMAL, "COMPLETE_MAP_2_NORMAL"},
        {AchievementType::COMPLETE_MAP_2_HARD, "COMPLETE_MAP_2_HARD"},
        {AchievementType::COMPLETE_MAP_2_CRAZY, "COMPLETE_MAP_2_CRAZY"},
        {AchievementType::COMPLETE_MAP_2_NORMAL_PERFECT, "COMPLETE_MAP_2_NORMAL_PERFECT"},
        {AchievementType::COMPLETE_MAP_2_HARD_PERFECT, "COMPLETE_MAP_2_HARD_PERFECT"},
        {AchievementType::COMPLETE_MAP_2_CRAZY_PERFECT, "COMPLETE_MAP_2_CRAZY_PERFECT"},
        {AchievementType::KILL_FINAL_BOSS, "KILL_FINAL_BOSS"},
        {AchievementType::KILL_FINAL_BOSS_HARD_MODE, "KILL_FINAL_BOSS_HARD_MODE"},
        {AchievementType::KILL_FINAL_BOSS_CRAZY_MODE, "KILL_FINAL_BOSS_CRAZY_MODE"},
        {AchievementType::OWN_NORMAL_GUN, "OWN_NORMAL_GUN"},
        {AchievementType::OWN_SPECIAL_GUN, "OWN_SPECIAL_GUN"},
        {AchievementType::RANK_REACH_LEVEL, "RANK_REACH_LEVEL"},
        {AchievementType::USE_BOOSTER_DAMAGE, "USE_BOOSTER_DAMAGE"},
        {AchievementType::USE_BOOSTER_SPEED, "USE_BOOSTER_SPEED"},
        {AchievementType::USE_BOOSTER_CRITICAL, "USE_BOOSTER_CRITICAL"},
        {AchievementType::USE_BOOSTER_HP, "USE_BOOSTER_HP"},
        {AchievementType::USE_BOOSTER_COIN_MAGNET, "USE_BOOSTER_COIN_MAGNET"},
        {AchievementType::VIEW_ADS_X2_REWARD, "VIEW_ADS_X2_REWARD"},
        {AchievementType::GET_FREE_COIN, "GET_FREE_COIN"},
    }};
};

// One step of an achievement. Its reader demands both members, so the defaults below don't stand
// in for anything left out of the file.
struct AchievementMilestone {
    // Reaching the number exactly is enough: progress 50 meets a requirement of 50.
    int32_t requirement = 0;
    std::vector<RewardData> rewards;
};

// Mixes content with player state: the first four members come from the file, while the two flags
// stay false until SortByState has run.
struct StaticAchievementData {
    AchievementType type = AchievementType::KILL_ENEMY;
    std::string title;
    std::string description;
    // File order matters, because the number of claims is used as an index here: entry 0 is
    // claimed first. Nothing sorts the list by requirement after loading.
    std::vector<AchievementMilestone> milestones;
    // Worked out by SortByState; not read from the file.
    bool isReady = false;
    // Set once the claims reach the number of milestones, and it rules out isReady. A record
    // without milestones counts as completed with zero claims, so it sorts among the finished
    // ones.
    bool isCompleted = false;
};

// The general JsonReader is only declared, so reading a type without a specialisation fails to
// compile. The vector reader picks this one up for the "milestones" list.
template <>
struct JsonReader<AchievementMilestone> {
    static Result<AchievementMilestone> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<StaticAchievementData> {
    static Result<StaticAchievementData> Read(const Json& value, const JsonPlace& place);
};

// What SortByState needs of the player's record of one achievement.
struct AchievementProgress {
    // Milestones already claimed, which is also the index of the next one to claim.
    int32_t claimTimes = 0;
    // Compared as it stands, with nothing taken off for earlier claims, so requirements are
    // running totals. With requirements 10 and 50 and one claim made, progress 30 isn't ready and
    // 50 is.
    int32_t progress = 0;
};

// Owns the loaded records. Both getters return pointers into its vector, so these must not be kept
// across a sort, a reload or the end of the table's life.
struct _StaticAchievementData {
    static constexpr const char* PATH = "JSON/Static Data/static_achievement_data";
    // The order is the file's until SortByState changes it, so a position here doesn't identify an
    // achievement; look it up by type.
    std::vector<StaticAchievementData> achievements;

    // Returns a new table and leaves existing ones alone, so a failed load costs the caller
    // nothing already held.
    static Result<_StaticAchievementData> Load(const std::string& resourcePath = PATH);
    // First record of the type; nothing when absent.
    const StaticAchievementData* GetData(AchievementType type) const;
    // Nothing when the type is absent or the index is outside its milestones.
    const AchievementMilestone* GetMilestone(AchievementType type, int32_t index) const;

    // Sets isReady/isCompleted from the player's records (nothing = no claims,
    // no progress) and orders: unfinished first, ready first, then by type.
    using ProgressOf = std::function<std::optional<AchievementProgress>(AchievementType)>;
    // Calls progressOf once per record before any sorting starts. Completed achievements go last,
    // and among the unfinished those ready to claim lead.
    void SortByState(const ProgressOf& progressOf);
};

}  // namespace zivad
