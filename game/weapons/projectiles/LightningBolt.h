#pragma once
// A jagged bolt between two points by midpoint displacement: every pass
// splits each segment at its middle, pushed sideways by up to the pass's
// offset; the first offset is the bolt's length × chaos and it halves every
// pass. Both buffers are sized for the most passes once, so a bolt redrawn
// every few frames allocates nothing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace zivad {

class LightningBolt {
public:
    static constexpr int MAX_GENERATIONS = 8;
    static constexpr int MAX_POINTS = (1 << MAX_GENERATIONS) + 1;

    LightningBolt();

    // The bolt's points from start to end (2^generations + 1 of them;
    // generations are held to 0..8).
    const std::vector<Vec2>& Generate(Vec2 start, Vec2 end, int generations, float chaosFactor,
                                      Random& random);
    const std::vector<Vec2>& points() const { return points_; }

private:
    std::vector<Vec2> points_;
    std::vector<Vec2> scratch_;
};

}  // namespace zivad
