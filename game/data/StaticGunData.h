#pragma once
// Weapon tables: guns, grenades and melee weapons, each keyed by its id.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/GameEnums.h"
#include "game/data/JsonRead.h"
#include "game/data/OrderedMap.h"

namespace zivad {

// Ways besides buying to get a weapon, shown while it is not owned.
enum class WayToObtain : int32_t {
    Coin = 0,
    Gem = 1,
    Medal = 2,
    BigSalePacks = 3,
    DailyQuest = 4,
    StarterPack = 5,
};

template <>
struct EnumNames<WayToObtain> {
    static constexpr std::array<std::pair<WayToObtain, std::string_view>, 6> table{{
        {WayToObtain::Coin, "Coin"},
        {WayToObtain::Gem, "Gem"},
        {WayToObtain::Medal, "Medal"},
        {WayToObtain::BigSalePacks, "BigSalePacks"},
        {WayToObtain::DailyQuest, "DailyQuest"},
        {WayToObtain::StarterPack, "StarterPack"},
    }};
};

// Letter grade of one weapon stat on the upgrade screen.
enum class WeaponStatsGrade : int32_t { Grade_C = 0, Grade_B = 1, Grade_A = 2, Grade_S = 3, Grade_SS = 4 };

template <>
struct EnumNames<WeaponStatsGrade> {
    static constexpr std::array<std::pair<WeaponStatsGrade, std::string_view>, 5> table{{
        {WeaponStatsGrade::Grade_C, "Grade_C"},
        {WeaponStatsGrade::Grade_B, "Grade_B"},
        {WeaponStatsGrade::Grade_A, "Grade_A"},
        {WeaponStatsGrade::Grade_S, "Grade_S"},
        {WeaponStatsGrade::Grade_SS, "Grade_SS"},
    }};
};

// Critical damage bonus of guns and melee weapons; SS only above 100.
WeaponStatsGrade GetGradeCritDamageBonus(float value);

struct StaticGunData {
    int32_t id = 0;
    // Display order within normal or special guns.
    int32_t index = 0;
    bool isSpecialGun = false;
    std::string gunName;
    // Stat asset path; "{0}" is the level.
    std::string statsPath;
    // 0 means not sold for that currency.
    int32_t coinUnlock = 0;
    int32_t gemUnlock = 0;
    int32_t medalUnlock = 0;
    // Coins per unit of ammunition of a special gun.
    int32_t ammoPrice = 0;
    // Its length is the level cap; entry n is the price from level n to n + 1.
    std::vector<int32_t> upgradeInfo;
    std::vector<WayToObtain> otherWayObtain;
};

struct StaticGrenadeData {
    int32_t id = 0;
    std::string grenadeName;
    std::string statsPath;
    int32_t coinUnlock = 0;
    int32_t gemUnlock = 0;
    int32_t medalUnlock = 0;
    int32_t pricePerUnit = 0;
    std::vector<int32_t> upgradeInfo;
    std::vector<WayToObtain> otherWayObtain;
};

struct StaticMeleeWeaponData {
    int32_t id = 0;
    std::string weaponName;
    std::string statsPath;
    int32_t coinUnlock = 0;
    int32_t gemUnlock = 0;
    int32_t medalUnlock = 0;
    std::vector<int32_t> upgradeInfo;
    std::vector<WayToObtain> otherWayObtain;
};

template <>
struct JsonReader<StaticGunData> {
    static Result<StaticGunData> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<StaticGrenadeData> {
    static Result<StaticGrenadeData> Read(const Json& value, const JsonPlace& place);
};
template <>
struct JsonReader<StaticMeleeWeaponData> {
    static Result<StaticMeleeWeaponData> Read(const Json& value, const JsonPlace& place);
};

// Normal guns first, then special guns, each group by ascending index.
struct _StaticGunData {
    static constexpr const char* PATH = "JSON/Static Data/static_gun_data";
    OrderedMap<int32_t, StaticGunData> guns;

    static Result<_StaticGunData> Load(const std::string& resourcePath = PATH);
    static Result<_StaticGunData> FromJson(const Json& json, const std::string& resourcePath);
    const StaticGunData* GetData(int32_t id) const { return guns.Find(id); }

    static WeaponStatsGrade GetGradeDamage(float value);
    // Attacks per second.
    static WeaponStatsGrade GetGradeFireRate(float value);
    static WeaponStatsGrade GetGradeCritRate(float value);
    static WeaponStatsGrade GetGradeCritDamage(float value) { return GetGradeCritDamageBonus(value); }
};

struct _StaticGrenadeData {
    static constexpr const char* PATH = "JSON/Static Data/static_grenade_data";
    OrderedMap<int32_t, StaticGrenadeData> grenades;

    static Result<_StaticGrenadeData> Load(const std::string& resourcePath = PATH);
    static Result<_StaticGrenadeData> FromJson(const Json& json, const std::string& resourcePath);
    const StaticGrenadeData* GetData(int32_t id) const { return grenades.Find(id); }

    static WeaponStatsGrade GetGradeDamage(float value);
    static WeaponStatsGrade GetGradeRadius(float value);
    // Lower is better.
    static WeaponStatsGrade GetGradeCooldown(float value);
};

struct _StaticMeleeWeaponData {
    static constexpr const char* PATH = "JSON/Static Data/static_melee_weapon_data";
    OrderedMap<int32_t, StaticMeleeWeaponData> weapons;

    static Result<_StaticMeleeWeaponData> Load(const std::string& resourcePath = PATH);
    static Result<_StaticMeleeWeaponData> FromJson(const Json& json, const std::string& resourcePath);
    const StaticMeleeWeaponData* GetData(int32_t id) const { return weapons.Find(id); }

    static WeaponStatsGrade GetGradeDamage(float value);
    static WeaponStatsGrade GetGradeAttackSpeed(float value);
    static WeaponStatsGrade GetGradeCritRate(float value);
    static WeaponStatsGrade GetGradeCritDamage(float value) { return GetGradeCritDamageBonus(value); }
};

}  // namespace zivad
