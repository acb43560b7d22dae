#pragma once
// The player's currencies. Amounts of 0 or less change nothing and post
// nothing; balances never go below 0. Callers compare the balance with the
// price first (CanAfford*: an equal balance suffices).
#include <cstdint>

#include "game/profile/records/RecordJson.h"

namespace zivad {

struct _PlayerResourcesData {
    static constexpr const char* KEY = "player_resources_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerResourcesData;

    int32_t coin = 0;
    int32_t gem = 0;
    int32_t stamina = 0;
    int32_t medal = 0;
    int32_t tournamentTicket = 0;

    bool operator==(const _PlayerResourcesData&) const = default;

    // Each changes the balance, saves, then posts its event with the amount
    // asked for (a consume posts it even when the balance was smaller).
    Status ReceiveCoin(int32_t value);
    Status ConsumeCoin(int32_t value);
    Status ReceiveGem(int32_t value);
    Status ConsumeGem(int32_t value);
    Status ReceiveStamina(int32_t value);
    Status ConsumeStamina(int32_t value);
    Status ReceiveMedal(int32_t value);
    Status ConsumeMedal(int32_t value);
    // Tickets post no event.
    Status ReceiveTournamentTicket(int32_t value);
    Status ConsumeTournamentTicket(int32_t value);
    // A new day tops the tickets up to 2.
    Status ResetTicketNewday();

    bool CanAffordCoin(int32_t price) const { return coin >= price; }
    bool CanAffordGem(int32_t price) const { return gem >= price; }
    bool CanAffordMedal(int32_t price) const { return medal >= price; }
    bool CanAffordStamina(int32_t price) const { return stamina >= price; }
};

template <>
struct JsonWriter<_PlayerResourcesData> {
    static Json Write(const _PlayerResourcesData& r);
};
template <>
struct JsonReader<_PlayerResourcesData> {
    static Result<_PlayerResourcesData> Read(const Json& value, const JsonPlace& place);
};

}  // namespace zivad
