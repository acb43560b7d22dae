#pragma once
// What a posed skeleton hands to whoever draws it: one entry per visible slot,
// in draw order, already in world space. The animation module fills these; the
// render module draws them. Neither needs the other's headers beyond this one.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace zivad {

struct PosedAttachment {
    // Empty for a coloured shape; else a picture path below the content root.
    const std::string* picture = nullptr;
    Color color;             // slot colour times the skeleton tint
    int vertexCount = 0;     // a convex polygon (shapes are turned into polygons on load)
    const Vec2* vertices = nullptr;  // world space
    const Vec2* uvs = nullptr;       // 0..1 picture coordinates, or nullptr for shapes
};

// What a skeleton component implements so that a renderer can draw it.
class PoseSource {
public:
    virtual ~PoseSource() = default;
    // Appends this frame's attachments in draw order (the vector arrives
    // empty). Their pointers stay valid for the rest of the frame's draw.
    virtual void GetPosedAttachments(std::vector<PosedAttachment>& out) = 0;
};

}  // namespace zivad
