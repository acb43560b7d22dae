/*
 * Keeps the points of a line and submits them as one polyline, first moving them to world space
 * when they are the object's own.
 */
#include "engine/render/LineRenderer.h"

namespace zivad {

void LineRenderer::SetPositions(const Vec2* points, int count) {
    positions.clear();
    if (points && count > 0) positions.insert(positions.end(), points, points + count);
}

void LineRenderer::SetPosition(int index, Vec2 point) {
    if (index < 0) return;
    // Any gap takes the new point too: index 4 on a list of 2 fills slots 2, 3 and 4.
    if (index >= positionCount()) positions.resize(index + 1, point);
    positions[index] = point;
}

void LineRenderer::Submit(RenderContext& context) {
    if (positions.size() < 2) return;
    const Vec2* pts = positions.data();
    if (!useWorldSpace) {
        const Affine m = transform().WorldMatrix();
        world_.clear();
        for (Vec2 p : positions) world_.push_back(m.Apply(p));
        pts = world_.data();
    }
    const Picture* pic = nullptr;
    // Declared out here so that pic still points at a live Picture during DrawPolyline.
    Picture handle;
    if (!picture_.path().empty()) {
        handle = picture_.Get(context.renderer);
        pic = &handle;
    }
    context.renderer.DrawPolyline(pts, positionCount(), startWidth, endWidth, startColor, endColor, loop,
                                  Params(blend), pic);
}

}  // namespace zivad
