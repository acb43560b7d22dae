/*
 * Loads the gun, grenade and melee weapon tables from JSON and turns weapon stats into letter
 * grades. Each Load fetches the document and hands it to FromJson, which uses ReadById to parse it
 * and check the ids; guns are then sorted as well. The grading functions are separate from the
 * tables: they need no loaded data, and each passes its own thresholds to a shared helper.
 */
#include "game/data/StaticGunData.h"

#include <algorithm>
#include <cmath>

namespace zivad {

namespace {

// A table keyed by id whose records repeat the id: the two must agree, or
// look-ups by a record's own id would miss.
template <typename Record>
Result<OrderedMap<int32_t, Record>> ReadById(const Json& json, const std::string& resourcePath) {
    // An empty path marks the top of the document; Member extends it so that an error names the
    // exact record and field.
    JsonPlace root{resourcePath, ""};
    auto table = ReadJson<OrderedMap<int32_t, Record>>(json, root);
    if (!table) return table;
    // The first mismatch fails the whole table: a record with id 8 under key 7 is refused, not
    // moved to 8.
    for (const auto& [key, record] : *table)
        if (record.id != key)
            return JsonFieldError(root.Member(std::to_string(key)).Member("id"),
                                  "id " + std::to_string(record.id) + " differs from its key");
    return table;
}

// Thresholds for SS, S, A and B; a value at a threshold takes the higher grade.
// NaN meets none and is C.
WeaponStatsGrade GradeAtLeast(float value, float ss, float s, float a, float b) {
    // Tests run from the highest grade down and the first one met wins, so the thresholds must be
    // passed in descending order. A threshold out of order would hide a grade.
    if (value >= ss) return WeaponStatsGrade::Grade_SS;
    if (value >= s) return WeaponStatsGrade::Grade_S;
    if (value >= a) return WeaponStatsGrade::Grade_A;
    if (value >= b) return WeaponStatsGrade::Grade_B;
    return WeaponStatsGrade::Grade_C;
}

// The mirror of GradeAtLeast for stats where less is better, so its thresholds must ascend. NaN
// fails each comparison here too and ends as C.
WeaponStatsGrade GradeAtMost(float value, float ss, float s, float a, float b) {
    if (value <= ss) return WeaponStatsGrade::Grade_SS;
    if (value <= s) return WeaponStatsGrade::Grade_S;
    if (value <= a) return WeaponStatsGrade::Grade_A;
    if (value <= b) return WeaponStatsGrade::Grade_B;
    return WeaponStatsGrade::Grade_C;
}

}  // namespace

WeaponStatsGrade GetGradeCritDamageBonus(float value) {
    if (value > 100.f) return WeaponStatsGrade::Grade_SS;
    return GradeAtLeast(value, INFINITY, 80.f, 60.f, 50.f);
}

// Damage of 25 is S, 24.9 is A and 3 is C.
WeaponStatsGrade _StaticGunData::GetGradeDamage(float value) {
    return GradeAtLeast(value, 40.f, 25.f, 10.f, 3.5f);
}
WeaponStatsGrade _StaticGunData::GetGradeFireRate(float value) {
    return GradeAtLeast(value, 6.5f, 5.f, 2.2f, 1.f);
}
WeaponStatsGrade _StaticGunData::GetGradeCritRate(float value) {
    return GradeAtLeast(value, 20.f, 15.f, 10.f, 5.f);
}

// Each weapon class has its own scale: damage of 40 is SS for a gun, A for a grenade and B for a
// melee weapon.
WeaponStatsGrade _StaticGrenadeData::GetGradeDamage(float value) {
    return GradeAtLeast(value, 100.f, 50.f, 25.f, 15.f);
}
WeaponStatsGrade _StaticGrenadeData::GetGradeRadius(float value) {
    return GradeAtLeast(value, 3.f, 2.5f, 2.f, 1.f);
}
// A cooldown of 0.5 or less is SS, 1.5 is still S, and anything above 4 is C.
WeaponStatsGrade _StaticGrenadeData::GetGradeCooldown(float value) {
    return GradeAtMost(value, 0.5f, 1.5f, 3.f, 4.f);
}

WeaponStatsGrade _StaticMeleeWeaponData::GetGradeDamage(float value) {
    return GradeAtLeast(value, 100.f, 70.f, 50.f, 30.f);
}
// A speed of 0.5 is A here, though the same number would be C as a gun's fire rate.
WeaponStatsGrade _StaticMeleeWeaponData::GetGradeAttackSpeed(float value) {
    return GradeAtLeast(value, 2.f, 1.f, 0.5f, 0.25f);
}
WeaponStatsGrade _StaticMeleeWeaponData::GetGradeCritRate(float value) {
    return GradeAtLeast(value, 50.f, 35.f, 15.f, 5.f);
}

Result<StaticGunData> JsonReader<StaticGunData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticGunData gun;
    in.Field("id", gun.id);
    in.Field("index", gun.index);
    in.Field("isSpecialGun", gun.isSpecialGun);
    in.Field("gunName", gun.gunName);
    in.Field("statsPath", gun.statsPath);
    in.Field("coinUnlock", gun.coinUnlock);
    in.Field("gemUnlock", gun.gemUnlock);
    in.Field("medalUnlock", gun.medalUnlock);
    in.Field("ammoPrice", gun.ammoPrice);
    in.Field("upgradeInfo", gun.upgradeInfo);
    in.Field("otherWayObtain", gun.otherWayObtain);
    return in.Finish(std::move(gun));
}

Result<StaticGrenadeData> JsonReader<StaticGrenadeData>::Read(const Json& value, const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticGrenadeData grenade;
    in.Field("id", grenade.id);
    in.Field("grenadeName", grenade.grenadeName);
    in.Field("statsPath", grenade.statsPath);
    in.Field("coinUnlock", grenade.coinUnlock);
    in.Field("gemUnlock", grenade.gemUnlock);
    in.Field("medalUnlock", grenade.medalUnlock);
    in.Field("pricePerUnit", grenade.pricePerUnit);
    in.Field("upgradeInfo", grenade.upgradeInfo);
    in.Field("otherWayObtain", grenade.otherWayObtain);
    return in.Finish(std::move(grenade));
}

Result<StaticMeleeWeaponData> JsonReader<StaticMeleeWeaponData>::Read(const Json& value,
                                                                      const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticMeleeWeaponData weapon;
    in.Field("id", weapon.id);
    in.Field("weaponName", weapon.weaponName);
    in.Field("statsPath", weapon.statsPath);
    in.Field("coinUnlock", weapon.coinUnlock);
    in.Field("gemUnlock", weapon.gemUnlock);
    in.Field("medalUnlock", weapon.medalUnlock);
    in.Field("upgradeInfo", weapon.upgradeInfo);
    in.Field("otherWayObtain", weapon.otherWayObtain);
    return in.Finish(std::move(weapon));
}

Result<_StaticGunData> _StaticGunData::Load(const std::string& resourcePath) {
    auto json = Resources::LoadJson(resourcePath);
    if (!json) return Error{json.error()};
    return FromJson(*json, resourcePath);
}

// Ids are checked before the sort, and the sort moves key and record together, so each record
// stays under its own id.
Result<_StaticGunData> _StaticGunData::FromJson(const Json& json, const std::string& resourcePath) {
    auto table = ReadById<StaticGunData>(json, resourcePath);
    if (!table) return Error{table.error()};
    _StaticGunData data;
    data.guns = std::move(table).value();
    // Lists built by walking the table follow the shop's order.
    std::stable_sort(data.guns.entries().begin(), data.guns.entries().end(),
                     [](const auto& a, const auto& b) {
                         // Decides between the two groups before looking at index: a normal gun
                         // with index 9 still comes before a special gun with index 0. Guns of one
                         // group with equal index keep their file order, since the sort is stable.
                         if (a.second.isSpecialGun != b.second.isSpecialGun) return !a.second.isSpecialGun;
                         return a.second.index < b.second.index;
                     });
    return data;
}

Result<_StaticGrenadeData> _StaticGrenadeData::Load(const std::string& resourcePath) {
    auto json = Resources::LoadJson(resourcePath);
    if (!json) return Error{json.error()};
    return FromJson(*json, resourcePath);
}

// Unlike guns, grenades are not sorted after reading, so walking them follows the order ReadJson
// left.
Result<_StaticGrenadeData> _StaticGrenadeData::FromJson(const Json& json, const std::string& resourcePath) {
    auto table = ReadById<StaticGrenadeData>(json, resourcePath);
    if (!table) return Error{table.error()};
    _StaticGrenadeData data;
    data.grenades = std::move(table).value();
    return data;
}

Result<_StaticMeleeWeaponData> _StaticMeleeWeaponData::Load(const std::string& resourcePath) {
    auto json = Resources::LoadJson(resourcePath);
    if (!json) return Error{json.error()};
    return FromJson(*json, resourcePath);
}

// Melee weapons also stay unsorted; only the id check is shared with guns.
Result<_StaticMeleeWeaponData> _StaticMeleeWeaponData::FromJson(const Json& json,
                                                                const std::string& resourcePath) {
    auto table = ReadById<StaticMeleeWeaponData>(json, resourcePath);
    if (!table) return Error{table.error()};
    _StaticMeleeWeaponData data;
    data.weapons = std::move(table).value();
    return data;
}

}  // namespace zivad
