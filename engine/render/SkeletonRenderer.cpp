/*
 * Draws the attachments of one pose source as tinted polygons. The setters only store a source;
 * Submit chooses anew each frame, the function first and then whatever ResolveSource finds, and
 * draws nothing when there is neither.
 */
#include "engine/render/SkeletonRenderer.h"

namespace zivad {

void SkeletonRenderer::SetPoseSource(PoseSource* source) {
    source_ = source;
    // Both casts are made while the source is still there; ResolveSource asks the guard before it
    // follows either pointer.
    sourceGuard_ = LifeGuard(dynamic_cast<const Object*>(source));
    sourceComponent_ = dynamic_cast<const Component*>(source);
}

void SkeletonRenderer::SetPoseFunction(PoseFunction function) {
    // source_ is left alone, so setting an empty function goes back to it.
    function_ = std::move(function);
}

void SkeletonRenderer::ClearPoseSource() {
    function_ = nullptr;
    source_ = nullptr;
    sourceGuard_ = LifeGuard();
    sourceComponent_ = nullptr;
}

PoseSource* SkeletonRenderer::ResolveSource() {
    if (source_) {
        if (!sourceGuard_.Alive()) {
            source_ = nullptr;
            sourceComponent_ = nullptr;
        } else if (!sourceComponent_ ||
                   !(sourceComponent_->isPendingDestroy() || !sourceComponent_->gameObject() ||
                     sourceComponent_->gameObject()->isPendingDestroy())) {
            return source_;
        }
        // Like every destroyed object, one on its way out is not drawn.
    }
    return GetComponent<PoseSource>();
}

void SkeletonRenderer::Submit(RenderContext& context) {
    attachments_.clear();
    if (function_) {
        function_(attachments_);
    } else if (PoseSource* source = ResolveSource()) {
        source->GetPosedAttachments(attachments_);
    } else {
        return;
    }
    Renderer& r = context.renderer;
    const DrawParams params = Params(blend);
    const Affine identity{};
    for (const PosedAttachment& a : attachments_) {
        // Fewer than three points make no polygon.
        if (!a.vertices || a.vertexCount < 3) continue;
        const Color c = a.color * tint;
        // A picture needs uvs to be mapped; lacking either, the polygon is drawn in plain colour.
        if (a.picture && !a.picture->empty() && a.uvs) {
            const Picture pic = r.GetPicture(*a.picture);
            r.DrawPolygon(identity, a.vertices, a.vertexCount, c, params, &pic, a.uvs);
        } else {
            r.DrawPolygon(identity, a.vertices, a.vertexCount, c, params);
        }
    }
}

}  // namespace zivad
