/*
 * Keeps booster counts by kind. Receive and Consume edit the entry in place, then save the whole
 * record and return the save's status; calls turned away by their guards return Ok without saving.
 */
#include "game/profile/records/PlayerBoosterData.h"

#include <algorithm>
#include <limits>

namespace zivad {

int32_t _PlayerBoosterData::GetQuantityHave(BoosterType type) const {
    const int32_t* count = Find(type);
    return count ? *count : 0;
}

Status _PlayerBoosterData::Receive(BoosterType type, int32_t quantity) {
    if (quantity <= 0 || type == BoosterType::None) return Ok{};
    int32_t* count = FindEntry(*this, type);
    if (!count) {
        Insert(type, quantity);
    } else {
        // Summed in 64 bits so that 2147483647 + 5 is capped at 2147483647 instead of overflowing.
        int64_t sum = int64_t{*count} + quantity;
        *count = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    }
    return SaveRecord(*this);
}

// Consuming 5 of 3 leaves an entry with count 0; the entry is not erased.
Status _PlayerBoosterData::Consume(BoosterType type, int32_t quantity) {
    int32_t* count = FindEntry(*this, type);
    if (!count || quantity <= 0) return Ok{};
    *count = std::max(0, *count - quantity);
    return SaveRecord(*this);
}

Status _PlayerBoosterData::Check(const JsonPlace& place) const {
    for (const auto& [type, count] : *this) {
        JsonPlace at = place.Member(JsonKeyText(type));
        if (type == BoosterType::None) return JsonFieldError(at, "is not a booster");
        if (count < 0) return JsonFieldError(at, "is negative");
    }
    return Ok{};
}

}  // namespace zivad
