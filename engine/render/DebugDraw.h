#pragma once
// Shapes for the debug overlay (F3), in world units. The render system hands
// a sink to whoever listens on RenderSystem::onDebugDraw while the overlay is
// on; the physics layer draws its colliders through it.
#include "engine/core/Math.h"

namespace zivad {

class DebugDrawSink {
public:
    virtual ~DebugDrawSink() = default;
    virtual void DrawLine(Vec2 a, Vec2 b, Color color) = 0;
    // Closed outline.
    virtual void DrawPolygon(const Vec2* points, int count, Color color) = 0;
    // Filled, convex; give the colour some transparency to see through.
    virtual void DrawSolidPolygon(const Vec2* points, int count, Color color) = 0;
    virtual void DrawCircle(Vec2 center, float radius, Color color) = 0;
    virtual void DrawSolidCircle(Vec2 center, float radius, Color color) = 0;
    // A dot of a few pixels, whatever the zoom.
    virtual void DrawPoint(Vec2 point, Color color) = 0;
};

}  // namespace zivad
