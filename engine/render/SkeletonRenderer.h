#pragma once
// Draws a posed skeleton: the PosedAttachments a source hands over each
// frame, in their order, all on this renderer's sorting layer and order.
// The source is, in order of preference: a function set here, a PoseSource
// set here, or the first component of the same object that is a PoseSource.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/anim/PosedAttachment.h"
#include "engine/render/RendererComponent.h"

namespace zivad {

class SkeletonRenderer : public RendererComponent {
public:
    using PoseFunction = std::function<void(std::vector<PosedAttachment>&)>;

    // A source that is an engine object (a component) is dropped when that
    // object is destroyed; any other must outlive this renderer.
    void SetPoseSource(PoseSource* source);
    void SetPoseFunction(PoseFunction function);
    void ClearPoseSource();

    Color tint = Color::White();  // times every attachment's colour
    BlendMode blend = BlendMode::Alpha;

    void Submit(RenderContext& context) override;

private:
    PoseSource* ResolveSource();

    PoseFunction function_;
    PoseSource* source_ = nullptr;
    LifeGuard sourceGuard_;
    const Component* sourceComponent_ = nullptr;
    std::vector<PosedAttachment> attachments_;
};

}  // namespace zivad
