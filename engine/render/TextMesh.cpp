/*
 * Draws its text at the object's world transform, faded by alpha held to 0..1.
 */
#include "engine/render/TextMesh.h"

namespace zivad {

void TextMesh::Submit(RenderContext& context) {
    if (text.empty()) return;
    Color c = color;
    c.a *= Mathf::Clamp01(alpha);
    context.renderer.DrawTextWorld(transform().WorldMatrix(), font, size, text, c, alignment, Params());
}

}  // namespace zivad
