/*
 * Cuts a simple outline into convex pieces with a limited number of corners. The outline is
 * cleaned of needless corners, checked for crossings and turned counter-clockwise; if it is not
 * already one fitting piece, ear clipping makes triangles, and neighbours are merged greedily
 * while the result stays convex and within the limit. Rings hold indices into one shared corner
 * list, so a common edge is found by comparing integers, not coordinates. The work is done in
 * double and turned back to float at the end.
 */
#include "game/stage/map/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace zivad {

namespace {

struct P {
    double x = 0, y = 0;
};

P Sub(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
double Cross(P a, P b) {
    return a.x * b.y - a.y * b.x;
}
// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
double Cross(P o, P a, P b) {
    return Cross(Sub(a, o), Sub(b, o));
}
double Len(P a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

// Corners closer than this (world units, 1/320 of a pixel at 32 px a unit)
// are one corner.
constexpr double SAME_POINT = 1e-4;
// The sine of a bend below which three corners count as one straight edge.
constexpr double STRAIGHT = 1e-6;

// The bend at b on the way a -> b -> c, as a sine: > 0 turns left.
double Bend(P a, P b, P c) {
    // Dividing by both lengths makes the result independent of size: (0,0), (2,0), (2,2) gives 4 /
    // (2 * 2) = 1. An edge too short to have a direction counts as no bend.
    P u = Sub(b, a), v = Sub(c, b);
    double lu = Len(u), lv = Len(v);
    if (lu < SAME_POINT || lv < SAME_POINT) return 0.0;
    return Cross(u, v) / (lu * lv);
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square sums to 2 and gives 1.
double Area(const std::vector<P>& poly) {
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) twice += Cross(poly[i], poly[(i + 1) % poly.size()]);
    return twice * 0.5;
}

// Drops repeated corners and corners on a straight line, over and over:
// dropping one can make its neighbour straight.
std::vector<P> Simplify(std::vector<P> poly) {
    bool changed = true;
    while (changed && poly.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < poly.size() && poly.size() >= 3; ++i) {
            const size_t n = poly.size();
            P prev = poly[(i + n - 1) % n], cur = poly[i], next = poly[(i + 1) % n];
            // A spike that doubles straight back also has a sine of 0, so its tip is dropped too.
            if (Len(Sub(cur, prev)) < SAME_POINT || std::fabs(Bend(prev, cur, next)) < STRAIGHT) {
                poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
    return poly;
}

// Values within eps of 0 count as on the line, so rounding does not turn a touch into a miss.
int Side(double v) {
    constexpr double eps = 1e-12;
    return v > eps ? 1 : (v < -eps ? -1 : 0);
}

// Only a bounding box test, so p must already be known to lie on the line through a and b.
bool OnSegment(P a, P b, P p) {
    return std::min(a.x, b.x) - 1e-9 <= p.x && p.x <= std::max(a.x, b.x) + 1e-9 &&
           std::min(a.y, b.y) - 1e-9 <= p.y && p.y <= std::max(a.y, b.y) + 1e-9;
}

// True when the closed segments share any point.
bool SegmentsMeet(P a, P b, P c, P d) {
    int d1 = Side(Cross(c, d, a)), d2 = Side(Cross(c, d, b));
    int d3 = Side(Cross(a, b, c)), d4 = Side(Cross(a, b, d));
    // Each segment's ends lie on opposite sides of the other: a true crossing. The checks below
    // catch an end that touches or edges that overlap.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    if (d1 == 0 && OnSegment(c, d, a)) return true;
    if (d2 == 0 && OnSegment(c, d, b)) return true;
    if (d3 == 0 && OnSegment(a, b, c)) return true;
    if (d4 == 0 && OnSegment(a, b, d)) return true;
    return false;
}

bool SelfIntersects(const std::vector<P>& poly) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner by design.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsMeet(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) return true;
        }
    }
    return false;
}

bool InTriangleOrEdge(P a, P b, P c, P p) {
    // Needs a, b, c counter-clockwise. A point on the border counts as inside, so no cut runs
    // through another corner.
    return Cross(a, b, p) >= -1e-12 && Cross(b, c, p) >= -1e-12 && Cross(c, a, p) >= -1e-12;
}

bool ConvexIndices(const std::vector<P>& pts, const std::vector<size_t>& ring) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        // Needs a counter-clockwise ring. Flat corners pass, which lets pieces merge along a
        // straight edge.
        if (Bend(pts[ring[(i + n - 1) % n]], pts[ring[i]], pts[ring[(i + 1) % n]]) < -STRAIGHT) return false;
    }
    return true;
}

size_t CornerCount(const std::vector<P>& pts, const std::vector<size_t>& ring) {
    size_t count = 0;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i)
        if (std::fabs(Bend(pts[ring[(i + n - 1) % n]], pts[ring[i]], pts[ring[(i + 1) % n]])) >= STRAIGHT)
            ++count;
    return count;
}

// Ear clipping of a simple counter-clockwise outline into triangles (as
// indices into it).
Result<std::vector<std::vector<size_t>>> Triangulate(const std::vector<P>& pts) {
    // Corners not yet cut off, in outline order. Each ear removes one, so n corners end as n - 2
    // triangles.
    std::vector<size_t> left(pts.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = i;
    std::vector<std::vector<size_t>> triangles;
    while (left.size() > 3) {
        const size_t n = left.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            size_t ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            P a = pts[ia], b = pts[ib], c = pts[ic];
            if (Bend(a, b, c) <= STRAIGHT) continue;  // a reflex or flat corner is no ear
            bool blocked = false;
            for (size_t k : left) {
                if (k == ia || k == ib || k == ic) continue;
                if (InTriangleOrEdge(a, b, c, pts[k])) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // In exact arithmetic a simple outline has an ear at every stage; finding none means the
        // tolerances rejected them all.
        if (!clipped) return Error{"cannot be cut into convex pieces (corners too close to each other)"};
    }
    triangles.push_back(left);
    return triangles;
}

// Joins two rings that share the edge a -> b (in `p`) / b -> a (in `q`).
std::vector<size_t> Join(const std::vector<size_t>& p, size_t pAt, const std::vector<size_t>& q, size_t qAt) {
    // p: ..., a = p[pAt], b = p[pAt+1], ...  q: ..., b = q[qAt], a = q[qAt+1], ...
    std::vector<size_t> out;
    const size_t np = p.size(), nq = q.size();
    // With p = {0,1,2}, pAt = 2 and q = {0,2,3}, qAt = 0, the shared edge is 2 -> 0: p gives 0, 1,
    // 2 and q adds 3.
    for (size_t k = 1; k <= np; ++k) out.push_back(p[(pAt + k) % np]);  // b ... a
    for (size_t k = 2; k < nq; ++k) out.push_back(q[(qAt + k) % nq]);   // after a ... before b
    return out;
}

bool TryMerge(const std::vector<P>& pts, std::vector<std::vector<size_t>>& pieces, size_t maxCorners) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const auto& p = pieces[i];
            const auto& q = pieces[j];
            for (size_t s = 0; s < p.size(); ++s) {
                size_t a = p[s], b = p[(s + 1) % p.size()];
                for (size_t t = 0; t < q.size(); ++t) {
                    // Both rings run counter-clockwise, so a shared edge appears in opposite
                    // directions.
                    if (q[t] != b || q[(t + 1) % q.size()] != a) continue;
                    auto joined = Join(p, s, q, t);
                    // The limit counts real bends only; a ring may hold more indices than
                    // maxCorners, as flat ones are left out of the output.
                    if (!ConvexIndices(pts, joined) || CornerCount(pts, joined) > maxCorners) continue;
                    pieces[i] = std::move(joined);
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    // One merge per call: erasing shifts the pieces, so p, q and the loop
                    // positions no longer hold.
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

double SignedArea(const std::vector<Vec2>& polygon) {
    std::vector<P> pts;
    for (Vec2 v : polygon) pts.push_back({v.x, v.y});
    return Area(pts);
}

bool IsConvex(const std::vector<Vec2>& polygon) {
    std::vector<P> pts;
    for (Vec2 v : polygon) pts.push_back({v.x, v.y});
    pts = Simplify(std::move(pts));
    if (pts.size() < 3) return false;
    // Lets the one test below serve outlines of either direction.
    const double sign = Area(pts) >= 0 ? 1.0 : -1.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const size_t n = pts.size();
        if (sign * Bend(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]) < -STRAIGHT) return false;
    }
    // Equal turns are not enough: a five-pointed star drawn in one stroke turns the same way at
    // each corner, yet crosses itself.
    return !SelfIntersects(pts);
}

Result<std::vector<std::vector<Vec2>>> CutIntoConvexPieces(const std::vector<Vec2>& polygon,
                                                           size_t maxCorners) {
    if (maxCorners < 3) return Error{"a piece needs at least 3 corners"};
    if (polygon.size() < 3) return Error{"a polygon needs at least 3 corners"};
    std::vector<P> pts;
    for (Vec2 v : polygon) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Error{"a corner is not a finite number"};
        pts.push_back({v.x, v.y});
    }
    // Must come before the crossing test, where a repeated corner would look like edges touching.
    pts = Simplify(std::move(pts));
    if (pts.size() < 3) return Error{"has no area (its corners lie on one line)"};
    if (SelfIntersects(pts)) return Error{"its edges cross or touch each other; draw a simple outline"};
    const double area = Area(pts);
    if (std::fabs(area) < 1e-6) return Error{"has no area"};
    // The ear and convexity tests take a left turn as convex; a clockwise outline would fail both.
    if (area < 0) std::reverse(pts.begin(), pts.end());

    std::vector<std::vector<size_t>> pieces;
    std::vector<size_t> whole(pts.size());
    for (size_t i = 0; i < whole.size(); ++i) whole[i] = i;
    if (ConvexIndices(pts, whole) && whole.size() <= maxCorners) {
        pieces.push_back(std::move(whole));
    } else {
        auto triangles = Triangulate(pts);
        if (!triangles) return Error{triangles.error()};
        pieces = std::move(triangles).value();
        // Ends because each merge leaves one piece fewer. A regular hexagon with maxCorners 4
        // becomes four triangles, then two quads. The result depends on the order tried and need
        // not be the fewest pieces.
        while (TryMerge(pts, pieces, maxCorners)) {
        }
    }

    std::vector<std::vector<Vec2>> out;
    out.reserve(pieces.size());
    for (const auto& ring : pieces) {
        // A corner a merge left on a straight edge adds nothing to the shape.
        std::vector<Vec2> piece;
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            P a = pts[ring[(i + n - 1) % n]], b = pts[ring[i]], c = pts[ring[(i + 1) % n]];
            if (std::fabs(Bend(a, b, c)) >= STRAIGHT)
                piece.push_back({static_cast<float>(b.x), static_cast<float>(b.y)});
        }
        out.push_back(std::move(piece));
    }
    return out;
}

}  // namespace zivad
