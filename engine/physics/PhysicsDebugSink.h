#pragma once
// Where the physics debug view goes: world-space outlines of every collider
// in the simulation. The renderer implements it; the physics module draws
// nothing itself.
#include <span>

#include "engine/core/Math.h"

namespace zivad {

class PhysicsDebugSink {
public:
    virtual ~PhysicsDebugSink() = default;
    // A closed convex outline, counter-clockwise.
    virtual void DrawPolygon(std::span<const Vec2> points, Color color) = 0;
    virtual void DrawCircle(Vec2 center, float radius, Color color) = 0;
    virtual void DrawSegment(Vec2 a, Vec2 b, Color color) = 0;
};

// The colours the debug view uses, so a legend can match them.
struct PhysicsDebugColors {
    static constexpr Color STATIC{0.5f, 0.9f, 0.5f, 1.f};
    static constexpr Color KINEMATIC{0.5f, 0.5f, 0.9f, 1.f};
    static constexpr Color DYNAMIC{0.9f, 0.7f, 0.7f, 1.f};
    static constexpr Color SLEEPING{0.6f, 0.6f, 0.6f, 1.f};
    static constexpr Color TRIGGER{0.95f, 0.85f, 0.2f, 1.f};
};

}  // namespace zivad
