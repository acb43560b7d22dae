#pragma once
// Helpers shared by the render tests.
#include <string>
#include <vector>

#include "engine/render/RenderLog.h"
#include "engine/render/Renderer.h"

namespace zivad::test {

// Collects render warnings for the life of the object.
class WarningCapture {
public:
    WarningCapture() {
        previous_ = SetRenderWarningSink([this](const std::string& m) { messages.push_back(m); });
    }
    ~WarningCapture() { SetRenderWarningSink(std::move(previous_)); }
    int CountContaining(const std::string& part) const {
        int n = 0;
        for (auto& m : messages) n += m.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> messages;

private:
    RenderWarningSink previous_;
};

// The colour of each command's first vertex, in drawing order.
inline std::vector<Rgba8> CommandColors(const Renderer& r) {
    std::vector<Rgba8> out;
    for (const DrawCommand& c : r.frameCommands()) out.push_back(r.frameVertices()[c.firstVertex].color);
    return out;
}

// Bounding box of a command's vertices, in output pixels.
inline Rect CommandBounds(const Renderer& r, const DrawCommand& c) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
        const Vertex& v = r.frameVertices()[i];
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 12) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
           d(a.a, b.a) <= tolerance;
}

inline std::string Describe(Rgba8 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

}  // namespace zivad::test
