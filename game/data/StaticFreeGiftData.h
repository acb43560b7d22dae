#pragma once
// Free gifts for watching adverts: one reward list per gift of the day.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/RewardData.h"

namespace zivad {

struct _StaticFreeGiftData {
    static constexpr const char* PATH = "JSON/Static Data/static_free_gift_data";
    std::vector<std::vector<RewardData>> gifts;

    static Result<_StaticFreeGiftData> Load(const std::string& resourcePath = PATH);
    // The gift of the given time of the day, counted from 1; past the end the
    // last gift repeats. Nothing for times below 1 or an empty table.
    const std::vector<RewardData>* GetRewards(int32_t times) const;
};

}  // namespace zivad
