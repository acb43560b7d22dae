#pragma once
// The game's one source of random numbers. Seeded from --seed for
// reproducible runs; tests can script the next draws.
#include <cstdint>
#include <deque>
#include <random>

namespace zivad {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed) {
        engine_.seed(seed);
        scripted_.clear();
    }

    // Both ends included.
    int Range(int minInclusive, int maxInclusive);
    // The upper end excluded; returns min when the range is empty.
    int RangeExclusive(int minInclusive, int maxExclusive);
    // Uniform in [min, max].
    float Range(float min, float max);
    // Uniform in [0, 1].
    float Value() { return Range(0.f, 1.f); }
    // True with the given probability (0..1).
    bool Chance(float probability) { return Value() < probability; }

    // The next draws return these values in order, whatever the range asks
    // (integers are truncated and clamped into the range).
    void Script(std::initializer_list<double> values) { scripted_.insert(scripted_.end(), values); }
    size_t ScriptedLeft() const { return scripted_.size(); }

    static Random& Game();

private:
    bool NextScripted(double& out);
    std::mt19937_64 engine_;
    std::deque<double> scripted_;
};

}  // namespace zivad
