/*
 * Changes the player's resource balances and stores them. Each Receive and Consume method passes
 * its own balance, a direction and an optional event to Change, which applies the amount, saves
 * the whole record and then posts the event. ResetTicketNewday bypasses Change and posts nothing.
 * Balances that start between 0 and the int32_t maximum stay there.
 */
#include "game/profile/records/PlayerResourcesData.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "game/core/EventDispatcher.h"

namespace zivad {
namespace {

// Adding saturates: a huge grant must not wrap a balance negative.
int32_t Add(int32_t balance, int32_t value) {
    // The sum is taken in 64 bits first, since capping after a 32-bit overflow would be too late:
    // 2147483000 + 1000 gives 2147483647.
    int64_t sum = int64_t{balance} + value;
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

// The balance must be a field of r, because SaveRecord is given r and would miss a change made
// elsewhere. An empty event means that nothing is posted.
Status Change(_PlayerResourcesData& r, int32_t& balance, int32_t value, bool receive,
              std::optional<EventID> event) {
    // Amounts of 0 or less are ignored without a save or an event, so a negative Receive cannot
    // act as a Consume.
    if (value <= 0) return Ok{};
    // Consuming more than is held empties the balance and is not reported as an error: 30 minus 50
    // gives 0. Callers that need the full amount must compare the balance beforehand.
    balance = receive ? Add(balance, value) : std::max(0, balance - value);
    Status saved = SaveRecord(r);
    // Runs after the save, whether or not it worked. It carries the requested amount, so consuming
    // 50 of 30 reports 50.
    if (event) PostEvent(static_cast<Component*>(nullptr), *event, value);
    return saved;
}

}  // namespace

Status _PlayerResourcesData::ReceiveCoin(int32_t v) {
    return Change(*this, coin, v, true, EventID::ReceiveCoin);
}
Status _PlayerResourcesData::ConsumeCoin(int32_t v) {
    return Change(*this, coin, v, false, EventID::ConsumeCoin);
}
Status _PlayerResourcesData::ReceiveGem(int32_t v) {
    return Change(*this, gem, v, true, EventID::ReceiveGem);
}
Status _PlayerResourcesData::ConsumeGem(int32_t v) {
    return Change(*this, gem, v, false, EventID::ConsumeGem);
}
Status _PlayerResourcesData::ReceiveStamina(int32_t v) {
    return Change(*this, stamina, v, true, EventID::ReceiveStamina);
}
Status _PlayerResourcesData::ConsumeStamina(int32_t v) {
    return Change(*this, stamina, v, false, EventID::ConsumeStamina);
}
Status _PlayerResourcesData::ReceiveMedal(int32_t v) {
    return Change(*this, medal, v, true, EventID::ReceiveMedal);
}
Status _PlayerResourcesData::ConsumeMedal(int32_t v) {
    return Change(*this, medal, v, false, EventID::ConsumeMedal);
}
// Tickets pass nullopt, so listeners get no event from Change when their number moves.
Status _PlayerResourcesData::ReceiveTournamentTicket(int32_t v) {
    return Change(*this, tournamentTicket, v, true, std::nullopt);
}
Status _PlayerResourcesData::ConsumeTournamentTicket(int32_t v) {
    return Change(*this, tournamentTicket, v, false, std::nullopt);
}

Status _PlayerResourcesData::ResetTicketNewday() {
    // Tops up to 2 and does not add: 0 becomes 2, while 5 stays 5.
    if (tournamentTicket < 2) tournamentTicket = 2;
    return SaveRecord(*this);
}

Json JsonWriter<_PlayerResourcesData>::Write(const _PlayerResourcesData& r) {
    Json out = Json::object();
    out["coin"] = r.coin;
    out["gem"] = r.gem;
    out["stamina"] = r.stamina;
    out["medal"] = r.medal;
    out["tournamentTicket"] = r.tournamentTicket;
    return out;
}

Result<_PlayerResourcesData> JsonReader<_PlayerResourcesData>::Read(const Json& value,
                                                                    const JsonPlace& place) {
    if (!value.is_object()) return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
    JsonObjectReader in(value, place);
    _PlayerResourcesData r;
    in.Field("coin", r.coin);
    in.Field("gem", r.gem);
    in.Field("stamina", r.stamina);
    in.Field("medal", r.medal);
    in.Field("tournamentTicket", r.tournamentTicket);
    // A negative balance is a damaged record, not a debt.
    const std::pair<const char*, int32_t> balances[] = {{"coin", r.coin},
                                                        {"gem", r.gem},
                                                        {"stamina", r.stamina},
                                                        {"medal", r.medal},
                                                        {"tournamentTicket", r.tournamentTicket}};
    // The loop does not stop at the first negative balance, so Fail is called for each one.
    for (const auto& [name, balance] : balances)
        if (balance < 0) in.Fail(name, "is negative");
    return in.Finish(r);
}

}  // namespace zivad
