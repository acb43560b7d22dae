#pragma once
// A strip through two or more points (beams, laser sights, bolts). Widths
// and colours run from the first point to the last by distance. Points are
// world positions, or the object's own when useWorldSpace is off; widths are
// world units either way.
#include <string>
#include <vector>

#include "engine/render/RendererComponent.h"

namespace zivad {

class LineRenderer : public RendererComponent {
public:
    std::vector<Vec2> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    BlendMode blend = BlendMode::Alpha;

    // Reuses the list's storage, so a warm beam allocates nothing.
    void SetPositions(const Vec2* points, int count);
    void SetPosition(int index, Vec2 point);
    int positionCount() const { return static_cast<int>(positions.size()); }

    // Stretched along the line: u runs over its length, v across it.
    const std::string& picture() const { return picture_.path(); }
    void SetPicture(std::string path) { picture_.Set(std::move(path)); }

    void Submit(RenderContext& context) override;

private:
    PictureSlot picture_;
    std::vector<Vec2> world_;
};

}  // namespace zivad
