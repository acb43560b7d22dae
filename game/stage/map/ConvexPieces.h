#pragma once
// Cutting a drawn outline into convex pieces the physics and the renderer
// take as they are: ear clipping into triangles, then merging neighbours
// back while the union stays convex and small enough.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace zivad {

// The enclosed area, positive when the corners run counter-clockwise.
double SignedArea(const std::vector<Vec2>& polygon);

bool IsConvex(const std::vector<Vec2>& polygon);

// Corners in either order; repeated corners and corners on a straight edge
// are dropped first. Each piece is counter-clockwise with 3..maxCorners
// corners and the pieces' areas add up to the outline's. Fails, with a
// message for the designer, on fewer than three corners, no area, or edges
// that cross or touch.
Result<std::vector<std::vector<Vec2>>> CutIntoConvexPieces(const std::vector<Vec2>& polygon,
                                                           size_t maxCorners = 8);

}  // namespace zivad
