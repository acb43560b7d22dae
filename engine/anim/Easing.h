#pragma once
// Easing curves shared by skeleton keyframes, clip keyframes and tweens. Each
// maps progress 0..1 to eased progress; every curve gives 0 at 0 and 1 at 1
// (the back curves overshoot in between).
#include <optional>
#include <string_view>

namespace zivad {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

float Evaluate(Ease ease, float t);

// Content names: "linear", "inQuad", "outQuad", "inOutQuad", ... "outBounce".
std::optional<Ease> ParseEase(std::string_view name);
const char* EaseName(Ease ease);

}  // namespace zivad
