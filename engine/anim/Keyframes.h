#pragma once
// Keyframed values shared by skeleton animations and clips: a sorted list of
// keys, each carrying the curve that leads from it to the next key.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/anim/Easing.h"

namespace zivad {

enum class CurveType : uint8_t { Linear, Stepped, Eased };

struct Curve {
    CurveType type = CurveType::Linear;
    Ease ease = Ease::Linear;

    // Progress through a segment (0..1) to the blend factor between its keys.
    float Apply(float u) const {
        switch (type) {
            case CurveType::Linear:
                return u;
            case CurveType::Stepped:
                return u >= 1.f ? 1.f : 0.f;
            case CurveType::Eased:
                return Evaluate(ease, u);
        }
        return u;
    }
};

// N floats per key (1: an angle, 2: a vector, 4: a colour). Times increase
// strictly; the loaders check it.
template <int N>
struct KeyTrack {
    using Value = std::array<float, N>;
    std::vector<float> times;
    std::vector<Value> values;
    std::vector<Curve> curves;  // curves[i] leads from key i to key i + 1

    bool empty() const { return times.empty(); }

    void Add(float time, Value value, Curve curve = {}) {
        times.push_back(time);
        values.push_back(value);
        curves.push_back(curve);
    }

    // Before the first key: the first value; after the last: the last value.
    Value Sample(float t) const {
        if (t <= times.front()) return values.front();
        if (t >= times.back()) return values.back();
        size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
        float span = times[i + 1] - times[i];
        float u = curves[i].Apply(span > 0.f ? (t - times[i]) / span : 1.f);
        Value out;
        for (int k = 0; k < N; ++k) out[k] = values[i][k] + (values[i + 1][k] - values[i][k]) * u;
        return out;
    }
};

// Keys that switch a value without blending (slot attachments). Before its
// first key the track has no say.
struct StepTrack {
    static constexpr int NOT_KEYED = INT32_MIN;
    std::vector<float> times;
    std::vector<int> values;

    bool empty() const { return times.empty(); }
    int Sample(float t) const {
        if (t < times.front()) return NOT_KEYED;
        size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
        return values[i];
    }
};

}  // namespace zivad
