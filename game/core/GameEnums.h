#pragma once
// Small enumerations shared by the whole game. Their numbers are written into
// profiles and content files, and their names are the member names of saved
// dictionaries (two health boosters are saved as "Hp": 2): keep both stable.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace zivad {

enum class GameMode : int32_t { Campaign = 0, Survival = 1 };

enum class Difficulty : int32_t { Normal = 0, Hard = 1, Crazy = 2 };

enum class MapType : int32_t { Map_1_Desert = 1, Map_2_Lab = 2, Map_3_Jungle = 3 };

enum class BoosterType : int32_t {
    None = -1,
    Hp = 0,
    Grenade = 1,
    Damage = 2,
    CoinMagnet = 3,
    Speed = 4,
    Critical = 5
};

// Equal to the boss template ids (StaticValue::ID_BOSS_*).
enum class BossType : int32_t {
    None = 0,
    Megatron = 1000,
    Megatank = 1001,
    Venom = 1002,
    Submarine = 1003,
    Professor = 1004,
    Monkey = 1005,
};

enum class TournamentRank : int32_t {
    Ducky = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
    Platinum = 4,
    Diamond = 5,
    Legend = 6
};

// The outcome of every advert.
enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

// Value names, for content files and saved dictionary keys.
template <typename E>
struct EnumNames;

template <>
struct EnumNames<GameMode> {
    static constexpr std::array<std::pair<GameMode, std::string_view>, 2> table{{
        {GameMode::Campaign, "Campaign"},
        {GameMode::Survival, "Survival"},
    }};
};
template <>
struct EnumNames<Difficulty> {
    static constexpr std::array<std::pair<Difficulty, std::string_view>, 3> table{{
        {Difficulty::Normal, "Normal"},
        {Difficulty::Hard, "Hard"},
        {Difficulty::Crazy, "Crazy"},
    }};
};
template <>
struct EnumNames<MapType> {
    static constexpr std::array<std::pair<MapType, std::string_view>, 3> table{{
        {MapType::Map_1_Desert, "Map_1_Desert"},
        {MapType::Map_2_Lab, "Map_2_Lab"},
        {MapType::Map_3_Jungle, "Map_3_Jungle"},
    }};
};
template <>
struct EnumNames<BoosterType> {
    static constexpr std::array<std::pair<BoosterType, std::string_view>, 7> table{{
        {BoosterType::None, "None"},
        {BoosterType::Hp, "Hp"},
        {BoosterType::Grenade, "Grenade"},
        {BoosterType::Damage, "Damage"},
        {BoosterType::CoinMagnet, "CoinMagnet"},
        {BoosterType::Speed, "Speed"},
        {BoosterType::Critical, "Critical"},
    }};
};
template <>
struct EnumNames<BossType> {
    static constexpr std::array<std::pair<BossType, std::string_view>, 7> table{{
        {BossType::None, "None"},
        {BossType::Megatron, "Megatron"},
        {BossType::Megatank, "Megatank"},
        {BossType::Venom, "Venom"},
        {BossType::Submarine, "Submarine"},
        {BossType::Professor, "Professor"},
        {BossType::Monkey, "Monkey"},
    }};
};
template <>
struct EnumNames<TournamentRank> {
    static constexpr std::array<std::pair<TournamentRank, std::string_view>, 7> table{{
        {TournamentRank::Ducky, "Ducky"},
        {TournamentRank::Bronze, "Bronze"},
        {TournamentRank::Silver, "Silver"},
        {TournamentRank::Gold, "Gold"},
        {TournamentRank::Platinum, "Platinum"},
        {TournamentRank::Diamond, "Diamond"},
        {TournamentRank::Legend, "Legend"},
    }};
};
template <>
struct EnumNames<ShowResult> {
    static constexpr std::array<std::pair<ShowResult, std::string_view>, 3> table{{
        {ShowResult::Failed, "Failed"},
        {ShowResult::Skipped, "Skipped"},
        {ShowResult::Finished, "Finished"},
    }};
};

// The value's name; "" for a number that has no name.
template <typename E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::table)
        if (v == value) return name;
    return {};
}

// The value of an exact (case-sensitive) name.
template <typename E>
constexpr std::optional<E> ParseEnumName(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::table)
        if (n == name) return v;
    return std::nullopt;
}

// The value of a stored number, when the enumeration has it.
template <typename E>
constexpr std::optional<E> EnumFromInt(int64_t number) {
    for (const auto& [v, n] : EnumNames<E>::table)
        if (static_cast<int64_t>(v) == number) return v;
    return std::nullopt;
}

}  // namespace zivad
