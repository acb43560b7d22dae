#pragma once
// What a killed enemy may leave behind: coins, a health kit or a special gun.
// Enemy layouts and survival waves carry lists of these; the numbers of the
// kinds are written in those files, so keep them.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "game/core/GameEnums.h"
#include "game/data/JsonRead.h"

namespace zivad {

enum class ItemDropType : int32_t {
    Health = 0,
    Ammo = 1,  // nothing is spawned for it
    Coin = 2,
    GunSpread = 3,
    GunRocketChaser = 4,
    GunFamas = 5,
    GunLaser = 6,
    GunSplit = 7,
    GunFireBall = 8,
    GunTesla = 9,
    GunKamePower = 10,
    GunFlame = 11,
};

template <>
struct EnumNames<ItemDropType> {
    static constexpr std::array<std::pair<ItemDropType, std::string_view>, 12> table{{
        {ItemDropType::Health, "Health"},
        {ItemDropType::Ammo, "Ammo"},
        {ItemDropType::Coin, "Coin"},
        {ItemDropType::GunSpread, "GunSpread"},
        {ItemDropType::GunRocketChaser, "GunRocketChaser"},
        {ItemDropType::GunFamas, "GunFamas"},
        {ItemDropType::GunLaser, "GunLaser"},
        {ItemDropType::GunSplit, "GunSplit"},
        {ItemDropType::GunFireBall, "GunFireBall"},
        {ItemDropType::GunTesla, "GunTesla"},
        {ItemDropType::GunKamePower, "GunKamePower"},
        {ItemDropType::GunFlame, "GunFlame"},
    }};
};

struct ItemDropData {
    ItemDropType type = ItemDropType::Health;
    // The coin amount for coins; health kits and guns do not read it.
    float value = 0.f;
    // Percent chance used by the enemy's drop roll.
    float dropRate = 0.f;

    bool operator==(const ItemDropData&) const = default;
};

// The special gun a gun drop hands over (GunSpread -> 100 ... GunFlame ->
// 108); nothing for health, ammo, coins or a number outside the kinds.
std::optional<int> ItemDropGunId(ItemDropType type);

// Members "type", "value", "dropRate", all required. A rate outside 0..100
// or a negative amount is refused: either would bend every drop roll.
template <>
struct JsonReader<ItemDropData> {
    static Result<ItemDropData> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
