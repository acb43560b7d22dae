#pragma once
// Internal to the physics module: collects one collider's convex pieces,
// maps them from collider space into body space and refuses what Box2D cannot
// take (it would silently substitute a unit box, or divide by zero).
#include <box2d/box2d.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace zivad {

class ShapeBuilder {
public:
    // Smallest circle radius and polygon area the builder accepts.
    static constexpr float MIN_RADIUS = 1e-4f;
    static constexpr float MIN_AREA = b2_linearSlop * b2_linearSlop;

    // Starts a new collider; toBody maps collider space to body space.
    void Reset(const Transform::Matrix& toBody);

    void AddCircle(Vec2 center, float radius);
    // A convex piece of at most b2_maxPolygonVertices corners, either winding.
    void AddPolygon(std::span<const Vec2> points);
    void AddSegment(Vec2 a, Vec2 b);
    // The collider cannot be built at all.
    void Fail(std::string why);

    int count() const { return static_cast<int>(order_.size()); }
    const b2Shape& shape(int i) const;
    // Why nothing (or not everything) could be built; empty when all went in.
    const std::string& error() const { return error_; }
    bool failed() const { return failed_; }

private:
    void Reject(std::string why);
    Vec2 Map(Vec2 p) const { return toBody_.Apply(p); }

    enum class Kind : uint8_t { Circle, Polygon, Edge };
    Transform::Matrix toBody_{};
    float scale_ = 1.f;  // largest axis scale of toBody_, for circles
    std::vector<b2CircleShape> circles_;
    std::vector<b2PolygonShape> polygons_;
    std::vector<b2EdgeShape> edges_;
    std::vector<std::pair<Kind, int>> order_;
    std::string error_;
    bool failed_ = false;
};

}  // namespace zivad
