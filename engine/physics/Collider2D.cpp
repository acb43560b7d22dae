/*
 * Keeps the settings of the colliders and turns them into shapes for the physics system. The
 * setters check a value, store it and mark the collider dirty through ShapeChanged; BuildShapes
 * hands the outline, in local coordinates, to a ShapeBuilder. Methods that read the fixtures flush
 * the system first, so that pending changes count. Polygon outlines are cleaned, checked and split
 * into convex pieces when they are set, so building them is a plain copy.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/ShapeBuilder.h"

namespace zivad {

namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Twice the signed area of triangle abc: positive for a counter-clockwise turn, 0 when the points
// are on one line. (0,0), (1,0), (0,1) gives 1.
float Cross3(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - a);
}

void Refuse(const char* what) {
    PhysicsSystem::Error(what);
}

// ---------------------------------------------------------------- polygon split

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // d1 and d2 tell on which side of line cd the points a and b lie; d3 and d4 do the same for c
    // and d against ab. Opposite signs in both pairs are a true crossing. A zero puts an end on
    // the other line, and it counts if it also lies within that segment, so a mere touch returns
    // true as well.
    float d1 = Cross3(c, d, a), d2 = Cross3(c, d, b), d3 = Cross3(a, b, c), d4 = Cross3(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {  // r on pq, given collinear
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

// Looks at the turn at each corner and nothing else, so the outline must run counter-clockwise and
// must not cross itself: a five-pointed star drawn in one stroke turns left at every corner too
// and would pass.
bool IsConvex(const std::vector<Vec2>& poly, float eps) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross3(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]) < -eps) return false;
    return true;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a corner that touches
// a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross3(a, b, p) >= 0 && Cross3(b, c, p) >= 0 && Cross3(c, a, p) >= 0;
}

// Splits a simple outline into convex pieces of at most maxCorners corners:
// ear clipping, then merging neighbours while the union stays convex.
Result<std::vector<std::vector<Vec2>>> SplitConvex(std::vector<Vec2> pts, size_t maxCorners) {
    using Pieces = std::vector<std::vector<Vec2>>;
    if (pts.size() < 3) return MakeError("a polygon needs at least 3 points");
    for (Vec2 p : pts)
        if (!Finite(p)) return MakeError("polygon point is not a finite number");
    float extent = 0.f;
    for (Vec2 p : pts) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // eps is compared with cross products, which are areas, so it grows with the square of the
    // extent; weld is a length and grows linearly. With a largest coordinate of 2 they are 4e-6
    // and 2e-5. The 1e-3 floor keeps both above zero for tiny outlines.
    const float eps = 1e-6f * std::max(extent, 1e-3f) * std::max(extent, 1e-3f);
    const float weld = 1e-5f * std::max(extent, 1e-3f);

    // Drop repeated and collinear corners until none is left.
    for (bool changed = true; changed && pts.size() >= 3;) {
        // Removing a corner gives its neighbours a new line to lie on, so passes repeat until one
        // removes nothing.
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
            // In (0,0), (1,0), (2,0), (2,2) the corner (1,0) has a cross product of 0 with its
            // neighbours and goes.
            if (Vec2::Distance(cur, next) <= weld || std::fabs(Cross3(prev, cur, next)) <= eps) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                // The next corner has moved into slot i, so it must be looked at again. At i = 0
                // the unsigned value wraps round and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (pts.size() < 3) return MakeError("polygon points are all on one line");
    // The sum is twice the signed area, negative for a clockwise outline. Everything below relies
    // on counter-clockwise order, so such an outline is reversed.
    float area2 = 0.f;
    for (size_t i = 0; i < pts.size(); ++i) area2 += Cross(pts[i], pts[(i + 1) % pts.size()]);
    if (area2 < 0) std::reverse(pts.begin(), pts.end());

    const size_t n = pts.size();
    // j starts at i + 2 because edges next to each other share a corner, which SegmentsCross would
    // report as a touch.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the wrap
            if (SegmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]))
                return MakeError("polygon outline crosses itself");
        }

    if (n <= maxCorners && IsConvex(pts, eps)) return Pieces{pts};

    // Ear clipping over indices.
    std::vector<size_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = i;
    std::vector<std::vector<size_t>> tris;
    // Each round cuts one corner off the ring and starts again from its first index, so n corners
    // end as n - 2 triangles, the last being the ring itself. Pieces hold indices into pts, which
    // lets the merge below compare corners exactly.
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t k = 0; k < ring.size(); ++k) {
            size_t m = ring.size();
            size_t ia = ring[(k + m - 1) % m], ib = ring[k], ic = ring[(k + 1) % m];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross3(a, b, c) <= eps) continue;  // reflex corner
            bool empty = true;
            for (size_t q : ring) {
                if (q == ia || q == ib || q == ic) continue;
                if (InTriangle(pts[q], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(k));
            clipped = true;
            break;
        }
        // A full round without an ear would repeat forever, so it ends in an error.
        if (!clipped) return MakeError("polygon could not be split into convex pieces");
    }
    tris.push_back(ring);

    // Merge pieces across shared diagonals while convex and small enough.
    auto toPoints = [&](const std::vector<size_t>& idx) {
        std::vector<Vec2> out;
        for (size_t i : idx) out.push_back(pts[i]);
        return out;
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t p = 0; p < tris.size() && !merged; ++p) {
            for (size_t q = p + 1; q < tris.size() && !merged; ++q) {
                auto& P = tris[p];
                auto& Q = tris[q];
                for (size_t i = 0; i < P.size() && !merged; ++i) {
                    size_t a = P[i], b = P[(i + 1) % P.size()];
                    auto it = std::find(Q.begin(), Q.end(), b);
                    if (it == Q.end()) continue;
                    size_t j = static_cast<size_t>(it - Q.begin());
                    // Both pieces run counter-clockwise, so a shared diagonal appears as a, b in
                    // one and as b, a in the other.
                    if (Q[(j + 1) % Q.size()] != a) continue;
                    // P: ... a b ...; Q: ... b a ...  -> P from b round to a, then Q's corners after a up to
                    // b.
                    std::vector<size_t> u;
                    // With P = 0,1,2 and Q = 0,2,3 the shared diagonal is a = 2, b = 0, found at i
                    // = 2, j = 0. The first loop adds 0,1,2, the second skips b and a in Q and
                    // adds 3, giving 0,1,2,3.
                    for (size_t k = 0; k < P.size(); ++k) u.push_back(P[(i + 1 + k) % P.size()]);
                    for (size_t k = 2; k < Q.size(); ++k) u.push_back(Q[(j + k) % Q.size()]);
                    if (u.size() > maxCorners || !IsConvex(toPoints(u), eps)) continue;
                    // q is greater than p, so erasing it leaves P in its slot. The merged flag
                    // then ends all the inner loops before they use the shifted list, and the
                    // search starts over.
                    P = std::move(u);
                    tris.erase(tris.begin() + static_cast<long>(q));
                    merged = true;
                }
            }
        }
    }
    Pieces pieces;
    for (auto& t : tris) pieces.push_back(toPoints(t));
    return pieces;
}

}  // namespace

// ---------------------------------------------------------------- Collider2D

Collider2D::~Collider2D() {
    // The system refers to this collider while it is registered, so it has to let go before the
    // memory does.
    if (system_) system_->RemoveCollider(this, false);
}

void Collider2D::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (system_) system_->RemoveCollider(this, true);
}

void Collider2D::OnDestroy() {
    // OnDisable normally went first; this covers a collider destroyed while
    // its shape was still registered.
    if (system_) system_->RemoveCollider(this, true);
}

void Collider2D::ShapeChanged() {
    if (system_) system_->MarkDirty(this);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!Finite(offset)) return Refuse("collider offset must be finite; kept the old one");
    // Setting the same value again costs no rebuild; the other setters do the same.
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    if (!std::isfinite(density) || density < 0) return Refuse("collider density must be finite and >= 0");
    if (density == density_) return;
    density_ = density;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0) return Refuse("collider friction must be finite and >= 0");
    if (friction == friction_) return;
    friction_ = friction;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness) || bounciness < 0)
        return Refuse("collider bounciness must be finite and >= 0");
    if (bounciness == bounciness_) return;
    bounciness_ = bounciness;
    ShapeChanged();
}

bool Collider2D::inSimulation() const {
    // Applies queued changes first, or fixtures_ could still show the shape from before a setter
    // call.
    if (system_) system_->Flush();
    return !fixtures_.empty();
}

Rect Collider2D::bounds() const {
    if (system_) system_->Flush();
    if (fixtures_.empty()) {
        Vec2 p = transform().position();
        return {p.x, p.y, 0.f, 0.f};
    }
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    // The first box replaces the zeroed one; combining with it would stretch the result to the
    // world origin.
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            if (f->GetShape()->GetType() == b2Shape::e_polygon) {
                // The outline itself, without Box2D's collision skin.
                auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
                a.lowerBound = a.upperBound = b2Mul(xf, poly->m_vertices[0]);
                for (int32 k = 1; k < poly->m_count; ++k) {
                    b2Vec2 v = b2Mul(xf, poly->m_vertices[k]);
                    a.lowerBound = b2Min(a.lowerBound, v);
                    a.upperBound = b2Max(a.upperBound, v);
                }
            } else if (f->GetShape()->GetType() == b2Shape::e_edge) {
                auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
                b2Vec2 v1 = b2Mul(xf, edge->m_vertex1), v2 = b2Mul(xf, edge->m_vertex2);
                a.lowerBound = b2Min(v1, v2);
                a.upperBound = b2Max(v1, v2);
            } else {
                // Circles end up here; their computed box is already the exact centre plus and
                // minus the radius.
                f->GetShape()->ComputeAABB(&a, xf, i);
            }
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    }
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    if (system_) system_->Flush();
    // Box2D's edge shapes contain no points, so an EdgeCollider2D returns false everywhere.
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    // Does not flush, since pairs describe the last step and not the settings changed after it.
    return system_ && system_->FindPair(this, &other) != nullptr;
}

// ---------------------------------------------------------------- shapes

void BoxCollider2D::SetSize(Vec2 size) {
    // Zero and negative sizes are stored; BuildShapes is what turns them into a shape error.
    if (!Finite(size)) return Refuse("box size must be finite; kept the old one");
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& out) const {
    if (!(size_.x > 0 && size_.y > 0)) return out.Fail("box size must be positive");
    Vec2 h = size_ * 0.5f, o = offset();
    const Vec2 corners[4] = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y},
                             o + Vec2{-h.x, h.y}};
    out.AddPolygon(corners);
}

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius)) return Refuse("circle radius must be finite; kept the old one");
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& out) const {
    if (!(radius_ > 0)) return out.Fail("circle radius must be positive");
    out.AddCircle(offset(), radius_);
}

PolygonCollider2D::PolygonCollider2D() {
    points_ = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // The default square is already convex and counter-clockwise, so it can serve as its own
    // single piece without a split.
    pieces_ = {points_};
}

Status PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    // Splits a copy, so points stays as the caller gave it and a refusal leaves both members
    // untouched. points() therefore returns the original order and corners, while pieces() may be
    // reversed and lack the dropped ones.
    auto split = SplitConvex(points, b2_maxPolygonVertices);
    if (!split) {
        Refuse(("polygon refused: " + split.error()).c_str());
        return MakeError(split.error());
    }
    points_ = std::move(points);
    pieces_ = std::move(split.value());
    ShapeChanged();
    return Ok{};
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& out) const {
    // Large enough because SetPoints splits with this same constant as its corner limit.
    std::array<Vec2, b2_maxPolygonVertices> buf;
    for (const auto& piece : pieces_) {
        for (size_t i = 0; i < piece.size(); ++i) buf[i] = piece[i] + offset();
        out.AddPolygon(std::span<const Vec2>(buf.data(), piece.size()));
    }
}

EdgeCollider2D::EdgeCollider2D() {
    points_ = {{-0.5f, 0.f}, {0.5f, 0.f}};
}

Status EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    if (points.size() < 2) {
        Refuse("edge refused: it needs at least 2 points");
        return MakeError("an edge needs at least 2 points");
    }
    bool anyLength = false;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!Finite(points[i])) {
            Refuse("edge refused: a point is not a finite number");
            return MakeError("edge point is not a finite number");
        }
        // One segment longer than Box2D's slop is enough: (0,0), (0,0), (1,0) is accepted despite
        // the repeated point.
        if (i > 0 && Vec2::Distance(points[i], points[i - 1]) > b2_linearSlop) anyLength = true;
    }
    if (!anyLength) {
        Refuse("edge refused: all its points are in one place");
        return MakeError("edge points are all in one place");
    }
    points_ = std::move(points);
    ShapeChanged();
    return Ok{};
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& out) const {
    // n points give n - 1 segments; the last point is not joined back to the first.
    for (size_t i = 1; i < points_.size(); ++i)
        out.AddSegment(points_[i - 1] + offset(), points_[i] + offset());
}

}  // namespace zivad
