/*
 * Loads the free gift lists from JSON and picks one by how many times a gift has been taken.
 */
#include "game/data/StaticFreeGiftData.h"

#include <algorithm>

#include "game/data/JsonRead.h"

namespace zivad {

Result<_StaticFreeGiftData> _StaticFreeGiftData::Load(const std::string& resourcePath) {
    auto gifts = LoadJsonAs<std::vector<std::vector<RewardData>>>(resourcePath);
    if (!gifts) return Error{gifts.error()};
    _StaticFreeGiftData data;
    data.gifts = std::move(gifts).value();
    return data;
}

const std::vector<RewardData>* _StaticFreeGiftData::GetRewards(int32_t times) const {
    if (times < 1 || gifts.empty()) return nullptr;
    // With three gifts, times 2 gives index 1 and times 5 gives index 2. The guard above keeps the
    // subtraction from wrapping below zero.
    size_t index = std::min(static_cast<size_t>(times), gifts.size()) - 1;
    return &gifts[index];
}

}  // namespace zivad
