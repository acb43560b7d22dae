#pragma once
// A clip for simple objects and UI: keyframed local position, scale,
// rotation, alpha and colour, plus named events. Clips come from content
// (format in engine/anim/README.md) or are filled in by code.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/core/Result.h"
#include "engine/resources/Resources.h"

namespace zivad {

struct ClipEvent {
    std::string name;
    float time = 0.f;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

struct AnimationClip {
    std::string name;
    float duration = 0.f;
    bool loop = false;
    KeyTrack<2> position;  // local position
    KeyTrack<2> scale;     // local scale
    KeyTrack<1> rotation;  // local rotation, degrees
    KeyTrack<1> alpha;
    KeyTrack<4> color;              // r, g, b, a; alpha keys, if any, win over its a
    std::vector<ClipEvent> events;  // by time

    // Names the first fault: empty name, negative duration, keys out of
    // order or outside the duration.
    Status Check() const;

    // {"clips": {"name": {...}, ...}}
    static Result<std::vector<std::shared_ptr<const AnimationClip>>> Parse(const Json& json,
                                                                           const std::string& source);
    static Result<std::vector<std::shared_ptr<const AnimationClip>>> Load(const std::string& resourcePath);
};

}  // namespace zivad
