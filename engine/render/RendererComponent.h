#pragma once
// Base of every component the render system draws: it carries the sorting
// layer and order, and submits its primitives once a frame.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace zivad {

class Camera;

struct RenderContext {
    Renderer& renderer;
    const Camera& camera;
    Rect worldView;  // what the camera sees this frame
    float pixelsPerUnit;
};

class RendererComponent : public Component {
public:
    const std::string& sortingLayerName() const { return layer_.name(); }
    void SetSortingLayerName(std::string name) { layer_.Set(std::move(name)); }
    int sortingLayerIndex() const { return layer_.Index(); }
    int sortingOrder() const { return order_; }
    // Kept to -32768..32767.
    void SetSortingOrder(int order) { order_ = std::clamp(order, MIN_SORTING_ORDER, MAX_SORTING_ORDER); }

    virtual void Submit(RenderContext& context) = 0;

protected:
    DrawParams Params(BlendMode blend = BlendMode::Alpha) const {
        return DrawParams{layer_.Index(), order_, blend, DrawSpace::World};
    }

private:
    SortingLayerRef layer_;
    int order_ = 0;
};

// A picture handle kept by a component, looked up again when the path or
// the renderer changes.
class PictureSlot {
public:
    const std::string& path() const { return path_; }
    void Set(std::string path) {
        path_ = std::move(path);
        serial_ = 0;
    }
    const Picture& Get(Renderer& renderer) {
        if (serial_ != renderer.serial()) {
            picture_ = renderer.GetPicture(path_);
            serial_ = renderer.serial();
        }
        return picture_;
    }

private:
    std::string path_;
    uint64_t serial_ = 0;
    Picture picture_;
};

}  // namespace zivad
