/*
 * Defines the reward kinds, the pair of kind and amount, and the table that gives each kind its
 * text name. Enum and table are kept in step by hand, so a new kind needs an entry in both.
 */
#pragma once
// One reward as every table and screen passes it: a kind and an amount (a
// count for weapons). Numbers are written in content files; keep them.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/core/GameEnums.h"

namespace zivad {

// The numbers leave gaps between families: boosters start at 50, guns at 100, grenades at 200 and
// melee weapons at 250. A new kind takes an unused number, because renumbering would change what
// existing content means.
enum class RewardType : int32_t {
    Coin = 0,
    Gem = 1,
    Exp = 2,
    Stamina = 3,
    Medal = 4,
    TournamentTicket = 5,
    BoosterHp = 50,
    BoosterDamage = 51,
    BoosterCoinMagnet = 52,
    BoosterSpeed = 53,
    BoosterCritical = 54,
    // Reward numbers of guns do not follow the gun ids.
    GunM4 = 100,
    GunSpread = 101,
    GunScarH = 102,
    GunBullpup = 103,
    GunKamePower = 104,
    GunSniperRifle = 105,
    GunTeslaMini = 106,
    GunLaser = 107,
    GunFlame = 108,
    GrenadeF1 = 200,
    GrenadeTet = 201,
    MeleeWeaponPan = 250,
    MeleeWeaponGuitar = 251,
};

// A default reward is zero coins. Equality needs both fields to match, so 5 Coin and 5 Gem differ.
struct RewardData {
    RewardType type = RewardType::Coin;
    int32_t value = 0;
    bool operator==(const RewardData&) const = default;
};

template <>
struct EnumNames<RewardType> {
    // The size must grow with the list: too many entries fail to compile, while too few leave
    // trailing pairs of Coin with an empty name.
    static constexpr std::array<std::pair<RewardType, std::string_view>, 24> table{{
        {RewardType::Coin, "Coin"},
        {RewardType::Gem, "Gem"},
        {RewardType::Exp, "Exp"},
        {RewardType::Stamina, "Stamina"},
        {RewardType::Medal, "Medal"},
        {RewardType::TournamentTicket, "TournamentTicket"},
        {RewardType::BoosterHp, "BoosterHp"},
        {RewardType::BoosterDamage, "BoosterDamage"},
        {RewardType::BoosterCoinMagnet, "BoosterCoinMagnet"},
        {RewardType::BoosterSpeed, "BoosterSpeed"},
        {RewardType::BoosterCritical, "BoosterCritical"},
        {RewardType::GunM4, "GunM4"},
        {RewardType::GunSpread, "GunSpread"},
        {RewardType::GunScarH, "GunScarH"},
        {RewardType::GunBullpup, "GunBullpup"},
        {RewardType::GunKamePower, "GunKamePower"},
        {RewardType::GunSniperRifle, "GunSniperRifle"},
        {RewardType::GunTeslaMini, "GunTeslaMini"},
        {RewardType::GunLaser, "GunLaser"},
        {RewardType::GunFlame, "GunFlame"},
        {RewardType::GrenadeF1, "GrenadeF1"},
        {RewardType::GrenadeTet, "GrenadeTet"},
        {RewardType::MeleeWeaponPan, "MeleeWeaponPan"},
        {RewardType::MeleeWeaponGuitar, "MeleeWeaponGuitar"},
    }};
};

}  // namespace zivad
