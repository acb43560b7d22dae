/*
 * Turns one collider's circles, polygons and segments into Box2D shapes in body space. Reset()
 * must come first, because it sets the matrix used by the Add methods and clears the previous
 * collider's results. Each Add method maps its input, refuses what is degenerate, and otherwise
 * stores the shape in the list for its kind and notes it in order_. A refused piece leaves the
 * others in place, so count() and error() should be read together.
 */
#include "engine/physics/ShapeBuilder.h"

#include <cmath>

namespace zivad {

namespace {
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

void ShapeBuilder::Reset(const Transform::Matrix& toBody) {
    toBody_ = toBody;
    // The axis scales are the lengths of the matrix columns. Box2D has no ellipse, so circles use
    // the larger one: scales of 2 and 3 turn radius 0.5 into 1.5.
    float sx = std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b);
    float sy = std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d);
    scale_ = std::max(sx, sy);
    circles_.clear();
    polygons_.clear();
    edges_.clear();
    order_.clear();
    error_.clear();
    failed_ = false;
}

void ShapeBuilder::Reject(std::string why) {
    // The first reason is kept; later refusals do not overwrite it. Fail() does overwrite it.
    if (error_.empty()) error_ = std::move(why);
}

void ShapeBuilder::Fail(std::string why) {
    failed_ = true;
    error_ = std::move(why);
}

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
    Vec2 c = Map(center);
    float r = radius * scale_;
    if (!Finite(c) || !std::isfinite(r) || r < MIN_RADIUS) {
        Reject("circle radius " + std::to_string(r) + " after scaling is too small");
        return;
    }
    b2CircleShape s;
    s.m_p.Set(c.x, c.y);
    s.m_radius = r;
    // The size is read before push_back(), so it is the index the new shape will get.
    order_.push_back({Kind::Circle, static_cast<int>(circles_.size())});
    circles_.push_back(s);
}

void ShapeBuilder::AddPolygon(std::span<const Vec2> points) {
    // The upper limit also keeps the writes to mapped[] in bounds.
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
        Reject("a convex piece needs 3 to 8 corners");
        return;
    }
    b2Vec2 mapped[b2_maxPolygonVertices];
    int n = 0;
    // Box2D welds corners closer than half the linear slop; count what stays.
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (Vec2 p : points) {
        Vec2 q = Map(p);
        if (!Finite(q)) {
            Reject("polygon corner is not a finite number");
            return;
        }
        bool unique = true;
        for (int j = 0; j < n; ++j)
            if (b2DistanceSquared(mapped[j], b2Vec2(q.x, q.y)) < weld) unique = false;
        if (unique) mapped[n++].Set(q.x, q.y);
    }
    float area2 = 0.f;
    // Shoelace sum, twice the signed area: a unit square gives 2 or -2 depending on its winding,
    // hence the fabs below.
    for (int i = 0; i < n; ++i) area2 += b2Cross(mapped[i], mapped[(i + 1) % n]);
    if (n < 3 || std::fabs(area2) * 0.5f < MIN_AREA) {
        Reject("polygon area after scaling is too small");
        return;
    }
    b2PolygonShape s;
    s.Set(mapped, n);
    order_.push_back({Kind::Polygon, static_cast<int>(polygons_.size())});
    polygons_.push_back(s);
}

void ShapeBuilder::AddSegment(Vec2 a, Vec2 b) {
    Vec2 p = Map(a), q = Map(b);
    // Compares squared lengths; a segment exactly as long as the slop is refused too.
    if (!Finite(p) || !Finite(q) || (q - p).SqrLength() <= b2_linearSlop * b2_linearSlop) {
        Reject("edge segment after scaling is too short");
        return;
    }
    b2EdgeShape s;
    s.SetTwoSided(b2Vec2(p.x, p.y), b2Vec2(q.x, q.y));
    order_.push_back({Kind::Edge, static_cast<int>(edges_.size())});
    edges_.push_back(s);
}

// i must lie in 0 to count() - 1. Adding circle, polygon, circle makes shape(2) circles_[1]. The
// reference can dangle after a further Add or a Reset().
const b2Shape& ShapeBuilder::shape(int i) const {
    auto [kind, index] = order_[i];
    switch (kind) {
        case Kind::Circle:
            return circles_[index];
        case Kind::Polygon:
            return polygons_[index];
        case Kind::Edge:
            break;
    }
    return edges_[index];
}

}  // namespace zivad
