/*
 * Builds a jagged line by refining a two-point one, writing each pass into a second buffer and
 * swapping.
 */
#include "game/weapons/projectiles/LightningBolt.h"

#include <algorithm>
#include <utility>

namespace zivad {

LightningBolt::LightningBolt() {
    points_.reserve(MAX_POINTS);
    scratch_.reserve(MAX_POINTS);
}

const std::vector<Vec2>& LightningBolt::Generate(Vec2 start, Vec2 end, int generations, float chaosFactor,
                                                 Random& random) {
    // The clamp keeps the result within the reserved 257 points; the count goes 2, 3, 5, 9 and so
    // on.
    generations = std::clamp(generations, 0, MAX_GENERATIONS);
    points_.clear();
    points_.push_back(start);
    points_.push_back(end);
    float offset = Vec2::Distance(start, end) * chaosFactor;
    for (int pass = 0; pass < generations; ++pass) {
        scratch_.clear();
        for (size_t i = 0; i + 1 < points_.size(); ++i) {
            const Vec2 a = points_[i];
            const Vec2 b = points_[i + 1];
            const Vec2 along = (b - a).Normalized();
            const Vec2 side{-along.y, along.x};
            scratch_.push_back(a);
            scratch_.push_back((a + b) * 0.5f + side * random.Range(-offset, offset));
        }
        scratch_.push_back(points_.back());
        std::swap(points_, scratch_);
        // A bolt 4 units long with chaos 0.25 shifts by up to 1, then 0.5, then 0.25.
        offset *= 0.5f;
    }
    // This refers to the internal buffer, so the next Generate call overwrites it.
    return points_;
}

}  // namespace zivad
