#pragma once
// Boosters the player holds, by kind, and the ones chosen for the next stage.
#include <cstdint>
#include <vector>

#include "game/core/GameEnums.h"
#include "game/profile/records/RecordJson.h"

namespace zivad {

struct _PlayerBoosterData : OrderedMap<BoosterType, int32_t> {
    using Container = OrderedMap<BoosterType, int32_t>;
    static constexpr const char* KEY = "player_booster_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerBoosterData;

    // 0 when absent.
    int32_t GetQuantityHave(BoosterType type) const;
    // Adds, creating the entry. Nothing for 0 or less or for None.
    Status Receive(BoosterType type, int32_t quantity);
    // Subtracts, not below 0. Nothing for 0 or less or a kind not held.
    Status Consume(BoosterType type, int32_t quantity);

    // Counts are never negative and None is not a booster.
    Status Check(const JsonPlace& place) const;
};

struct _PlayerSelectingBooster : std::vector<BoosterType> {
    using Container = std::vector<BoosterType>;
    static constexpr const char* KEY = "player_selecting_booster";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerSelectingBooster;

    Status Check(const JsonPlace&) const { return Ok{}; }
};

}  // namespace zivad
