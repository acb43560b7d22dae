/*
 * Turns a rank level and an experience total into the text, icon path and bar width of the menu
 * header, without keeping any state.
 */
#include "game/progression/RankDisplay.h"

#include <algorithm>

#include "game/core/StaticValue.h"
#include "game/data/StaticRankData.h"
#include "game/profile/records/PlayerProfile.h"

namespace zivad {

std::string RankDisplay::LevelText(int32_t level) {
    return "RANK LEVEL: " + std::to_string(level);
}

std::string RankDisplay::IconPath(int32_t level) {
    return StaticValue::PATH_IMAGE_RANK_ICON + std::to_string(level);
}

float RankDisplay::BarWidth(int32_t exp, int32_t level, const _StaticRankData& ranks) {
    if (level >= static_cast<int32_t>(ranks.ranks.size())) return BAR_MAX_WIDTH;
    const int32_t next = ranks.GetExpOfLevel(level + 1);
    // A gap in the table (or a zero threshold) would divide by zero.
    if (next <= 0) return BAR_MAX_WIDTH;
    // With a next threshold of 200, 50 experience gives 50 / 200 * 147 = 36.75; 10 gives 7.35 and
    // is raised to 15. Negative experience counts as 0.
    const float width = static_cast<float>(std::max(exp, 0)) / static_cast<float>(next) * BAR_MAX_WIDTH;
    return std::clamp(width, BAR_MIN_WIDTH, BAR_MAX_WIDTH);
}

float RankDisplay::BarWidth(const _PlayerProfile& profile, const _StaticRankData& ranks) {
    return BarWidth(profile.exp, profile.level, ranks);
}

}  // namespace zivad
