/*
 * Draws numbers for the game, taking scripted values first and turning to the seeded engine only
 * when none are left.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace zivad {

Random& Random::Game() {
    static Random game;
    return game;
}

bool Random::NextScripted(double& out) {
    if (scripted_.empty()) return false;
    out = scripted_.front();
    scripted_.pop_front();
    return true;
}

int Random::Range(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    double s;
    // A scripted draw leaves the engine's sequence where it was. Scripted 9.7 in the range 1 to 6
    // truncates to 9 and clamps to 6.
    if (NextScripted(s)) return std::clamp(static_cast<int>(s), minInclusive, maxInclusive);
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(engine_);
}

int Random::RangeExclusive(int minInclusive, int maxExclusive) {
    // An empty range returns before any draw, so it uses up no scripted value.
    if (maxExclusive <= minInclusive) return minInclusive;
    return Range(minInclusive, maxExclusive - 1);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    double s;
    if (NextScripted(s)) return std::clamp(static_cast<float>(s), min, max);
    // uniform_real_distribution is half-open; nudging the top keeps max reachable.
    float v = std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.f))(engine_);
    // The nudged upper bound can let a draw land just above max, so it is cut back.
    return std::min(v, max);
}

}  // namespace zivad
