#pragma once
// What the menu header shows of the player's rank: the level line, the rank
// name, the icon and how far the progress bar reaches.
#include <cstdint>
#include <string>

namespace zivad {

struct _PlayerProfile;
struct _StaticRankData;

class RankDisplay {
public:
    RankDisplay() = delete;

    // The bar is measured in these units and scaled to the screen's bar.
    static constexpr float BAR_MIN_WIDTH = 15.f;
    static constexpr float BAR_MAX_WIDTH = 147.f;

    // "RANK LEVEL: 3".
    static std::string LevelText(int32_t level);
    // "Sprites/Rank Icon/3".
    static std::string IconPath(int32_t level);

    // Below the last rank: the total experience over the next level's
    // starting total, times the full width, kept within the minimum and the
    // full width. At the last rank (or when the next level has no usable
    // threshold) the bar is full.
    static float BarWidth(int32_t exp, int32_t level, const _StaticRankData& ranks);
    static float BarWidth(const _PlayerProfile& profile, const _StaticRankData& ranks);
};

}  // namespace zivad
