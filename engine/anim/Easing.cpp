/*
 * Turns progress through a blend into eased progress, and maps curves to and from their content
 * names. Evaluate pins both ends, then picks one formula per curve, with BounceOut as the helper
 * for the bouncing one. ParseEase and EaseName search the same NAMES table, so a name and its
 * curve agree in both directions. Nothing here keeps state between calls.
 */
#include "engine/anim/Easing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace zivad {

namespace {
constexpr float BACK_C1 = 1.70158f;
constexpr float BACK_C2 = BACK_C1 * 1.525f;
constexpr float BACK_C3 = BACK_C1 + 1.f;

// Four parabolas of equal steepness, joined where each reaches 1. At t = 1/2.75 the first gives
// 7.5625 / 7.5625 = 1 and the second 0.25 + 0.75 = 1; changing n or d alone would break these
// joins.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct NamedEase {
    const char* name;
    Ease ease;
};
// A new curve needs a row here besides its case in Evaluate: without the row ParseEase rejects its
// name and EaseName reports it as linear.
constexpr NamedEase NAMES[] = {
    {"linear", Ease::Linear},         {"inQuad", Ease::InQuad},       {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad},   {"inCubic", Ease::InCubic},     {"outCubic", Ease::OutCubic},
    {"inOutCubic", Ease::InOutCubic}, {"inSine", Ease::InSine},       {"outSine", Ease::OutSine},
    {"inOutSine", Ease::InOutSine},   {"inBack", Ease::InBack},       {"outBack", Ease::OutBack},
    {"inOutBack", Ease::InOutBack},   {"outBounce", Ease::OutBounce},
};
}  // namespace

float Evaluate(Ease ease, float t) {
    // Outside 0..1 the curves are not meant to be read; pin the ends exactly so
    // that a finished tween lands on its target.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InSine:
            return 1.f - std::cos(t * PI / 2.f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.f);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1.f) / 2.f;
        // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        case Ease::InBack:
            return BACK_C3 * t * t * t - BACK_C1 * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + BACK_C3 * u * u * u + BACK_C1 * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.f * t, 2.f) * ((BACK_C2 + 1.f) * 2.f * t - BACK_C2)) / 2.f
                            : (std::pow(2.f * t - 2.f, 2.f) * ((BACK_C2 + 1.f) * (t * 2.f - 2.f) + BACK_C2) +
                               2.f) /
                                  2.f;
        case Ease::OutBounce:
            return BounceOut(t);
    }
    // Reached only by a value outside the enumerators, which then acts as linear.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& n : NAMES)
        if (name == n.name) return n.ease;
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    for (const auto& n : NAMES)
        if (n.ease == ease) return n.name;
    return "linear";
}

}  // namespace zivad
