/*
 * Defines the kinds of daily quest, their text names and the table that holds one record for each.
 * A quest is identified by DailyQuestType throughout: the JSON reader fills it into each record,
 * and GetData searches by it. The enum and its name table must be changed together. Load has to
 * succeed before there is anything to look up.
 */
#pragma once
// Daily quest table: one record per kind of quest.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/GameEnums.h"
#include "game/core/RewardData.h"
#include "game/data/JsonRead.h"

namespace zivad {

// Kinds of daily quest; the numbers are saved in profiles.
enum class DailyQuestType : int32_t {
    // The only negative number, so a kind cannot be used directly as an array index.
    PLAY_TOURNAMENT = -1,
    // Number 0 is a real kind, not a mark for "no quest"; a zeroed value therefore reads as this
    // one.
    COMPLETE_ALL_QUEST = 0,
    KILL_ENEMY = 1,
    KILL_ENEMY_RIFLE = 2,
    KILL_ENEMY_KNIFE = 3,
    // Not the same kind as KILL_ENEMY_BY_GRENADE, number 7; the names are close enough to mix up
    // in the table.
    KILL_ENEMY_GRENADE = 4,
    KILL_ENEMY_GENERAL = 5,
    KILL_ENEMY_BY_MELEE_WEAPON = 6,
    KILL_ENEMY_BY_GRENADE = 7,
    SHARE_FACEBOOK = 8,
    GET_FREE_COIN = 9,
    VIEW_ADS_X2_REWARD = 10,
    COMPLETE_STAGE = 11,
    COMPLETE_STAGE_WITH_3_STARS = 12,
    KILL_ENEMY_TANK = 13,
    KILL_FINAL_BOSS = 14,
    GET_CRITICAL_HIT = 15,
    USE_BOOSTER_DAMAGE = 16,
    USE_BOOSTER_SPEED = 17,
    USE_BOOSTER_HP = 18,
    USE_BOOSTER_CRITICAL = 19,
    USE_BOOSTER_COIN_MAGNET = 20,
    BUY_BOOSTER_DAMAGE = 21,
    BUY_BOOSTER_SPEED = 22,
    BUY_BOOSTER_HP = 23,
    BUY_BOOSTER_CRITICAL = 24,
    BUY_BOOSTER_COIN_MAGNET = 25,
    BUY_AMMO = 26,
    BUY_GRENADE = 27,
    PASS_SURVIVAL_WAVE_5 = 28,
    // A new kind should take a number not used before, such as 30. Renumbering or reusing one
    // would change the meaning of profiles already saved.
    USE_BOOSTER = 29,
};

// This specialization must be visible before code that uses the names of DailyQuestType.
template <>
struct EnumNames<DailyQuestType> {
    // The size is written by hand: -1 to 29 makes 31 entries. Too small a number does not compile,
    // but one too large does, and the spare entries would pair COMPLETE_ALL_QUEST with an empty
    // name.
    static constexpr std::array<std::pair<DailyQuestType, std::string_view>, 31> table{{
        {DailyQuestType::PLAY_TOURNAMENT, "PLAY_TOURNAMENT"},
        {DailyQuestType::COMPLETE_ALL_QUEST, "COMPLETE_ALL_QUEST"},
        {DailyQuestType::KILL_ENEMY, "KILL_ENEMY"},
        {DailyQuestType::KILL_ENEMY_RIFLE, "KILL_ENEMY_RIFLE"},
        {DailyQuestType::KILL_ENEMY_KNIFE, "KILL_ENEMY_KNIFE"},
        {DailyQuestType::KILL_ENEMY_GRENADE, "KILL_ENEMY_GRENADE"},
        {DailyQuestType::KILL_ENEMY_GENERAL, "KILL_ENEMY_GENERAL"},
        {DailyQuestType::KILL_ENEMY_BY_MELEE_WEAPON, "KILL_ENEMY_BY_MELEE_WEAPON"},
        {DailyQuestType::KILL_ENEMY_BY_GRENADE, "KILL_ENEMY_BY_GRENADE"},
        {DailyQuestType::SHARE_FACEBOOK, "SHARE_FACEBOOK"},
        {DailyQuestType::GET_FREE_COIN, "GET_FREE_COIN"},
        {DailyQuestType::VIEW_ADS_X2_REWARD, "VIEW_ADS_X2_REWARD"},
        {DailyQuestType::COMPLETE_STAGE, "COMPLETE_STAGE"},
        {DailyQuestType::COMPLETE_STAGE_WITH_3_STARS, "COMPLETE_STAGE_WITH_3_STARS"},
        {DailyQuestType::KILL_ENEMY_TANK, "KILL_ENEMY_TANK"},
        {DailyQuestType::KILL_FINAL_BOSS, "KILL_FINAL_BOSS"},
        {DailyQuestType::GET_CRITICAL_HIT, "GET_CRITICAL_HIT"},
        {DailyQuestType::USE_BOOSTER_DAMAGE, "USE_BOOSTER_DAMAGE"},
        {DailyQuestType::USE_BOOSTER_SPEED, "USE_BOOSTER_SPEED"},
        {DailyQuestType::USE_BOOSTER_HP, "USE_BOOSTER_HP"},
        {DailyQuestType::USE_BOOSTER_CRITICAL, "USE_BOOSTER_CRITICAL"},
        {DailyQuestType::USE_BOOSTER_COIN_MAGNET, "USE_BOOSTER_COIN_MAGNET"},
        {DailyQuestType::BUY_BOOSTER_DAMAGE, "BUY_BOOSTER_DAMAGE"},
        {DailyQuestType::BUY_BOOSTER_SPEED, "BUY_BOOSTER_SPEED"},
        {DailyQuestType::BUY_BOOSTER_HP, "BUY_BOOSTER_HP"},
        {DailyQuestType::BUY_BOOSTER_CRITICAL, "BUY_BOOSTER_CRITICAL"},
        {DailyQuestType::BUY_BOOSTER_COIN_MAGNET, "BUY_BOOSTER_COIN_MAGNET"},
        {DailyQuestType::BUY_AMMO, "BUY_AMMO"},
        {DailyQuestType::BUY_GRENADE, "BUY_GRENADE"},
        {DailyQuestType::PASS_SURVIVAL_WAVE_5, "PASS_SURVIVAL_WAVE_5"},
        {DailyQuestType::USE_BOOSTER, "USE_BOOSTER"},
    }};
};

struct StaticDailyQuestData {
    // The default is a valid kind, so the type alone does not tell an unfilled record from a real
    // one.
    DailyQuestType type = DailyQuestType::COMPLETE_ALL_QUEST;
    // Target count.
    int32_t value = 0;
    std::string title;
    std::string description;
    int32_t skipPrice = 0;
    std::vector<RewardData> rewards;
};

template <>
struct JsonReader<StaticDailyQuestData> {
    static Result<StaticDailyQuestData> Read(const Json& value, const JsonPlace& place);
};

struct _StaticDailyQuestData {
    static constexpr const char* PATH = "JSON/Static Data/static_daily_quest_data";
    // A plain list rather than a map, so it keeps file order and does not itself rule out two
    // records of one type.
    std::vector<StaticDailyQuestData> quests;

    static Result<_StaticDailyQuestData> Load(const std::string& resourcePath = PATH);
    // First record of the type; nothing when absent.
    const StaticDailyQuestData* GetData(DailyQuestType type) const;
};

}  // namespace zivad
