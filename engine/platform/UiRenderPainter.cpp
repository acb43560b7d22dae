/*
 * Translates the UI's drawing calls into renderer calls that share one set of screen-space
 * parameters. Images take one of two paths: a single rectangle for whole and linear fills, or a
 * triangle fan for a partial radial fill. Drawing and measuring text share the same fallback font,
 * so measured sizes match what is drawn.
 */
#include "engine/platform/UiRenderPainter.h"

#include "engine/render/TextEngine.h"

namespace zivad {

// Returns a reference to the argument itself unless it is empty, so the result must not outlive
// the string passed in.
const std::string& UiRenderPainter::FontOrDefault(const std::string& font) {
    static const std::string regular = FONT_REGULAR;
    return font.empty() ? regular : font;
}

void UiRenderPainter::FillRect(const Rect& rect, Color color) { renderer_.DrawRect(rect, color, Params()); }

void UiRenderPainter::FillRoundedRect(const Rect& rect, float radius, Color color) {
    renderer_.DrawRoundedRect(Affine{}, rect, radius, color, Params());
}

void UiRenderPainter::DrawImage(const std::string& picture, const Rect& rect, Color tint, const UiUv& uv,
                                const UiFill& fill) {
    Picture pic;
    if (!picture.empty()) pic = renderer_.GetPicture(picture);
    // A radial fill at amount 1 or more counts as whole and takes the simpler rectangle path.
    const bool whole = fill.method == UiFillMethod::None || fill.amount >= 1.f;
    if (whole || fill.method != UiFillMethod::Radial360) {
        Rect shown = rect;
        UiUv shownUv = uv;
        // The rectangle and its texture coordinates are cut together, so a partial fill crops the
        // picture and does not squeeze it.
        if (!whole) UiLinearFillRect(rect, uv, fill, shown, shownUv);
        if (UiRectEmpty(shown)) return;
        if (picture.empty())
            renderer_.DrawRect(shown, tint, Params());
        else
            renderer_.DrawPicture(Affine{}, shown, pic, tint, Params(), false, false,
                                  UvRect{shownUv.u0, shownUv.v0, shownUv.u1, shownUv.v1});
        return;
    }
    // A radial sweep: the visible part as a fan of triangles.
    std::vector<UiFillVertex> fan = UiFillPolygon(rect, uv, fill);
    // Fewer than three corners enclose nothing to draw.
    if (fan.size() < 3) return;
    positions_.clear();
    uvs_.clear();
    indices_.clear();
    for (auto& v : fan) {
        positions_.push_back(v.position);
        uvs_.push_back(v.uv);
    }
    // Each triangle shares corner 0: five corners give (0,1,2), (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    // One tint serves all corners. Without a picture the texture coordinates are left out and the
    // fan is plain colour.
    renderer_.DrawTriangles(Affine{}, positions_.data(), picture.empty() ? nullptr : uvs_.data(), &tint, 1,
                            static_cast<int>(positions_.size()), indices_.data(), static_cast<int>(indices_.size()),
                            picture.empty() ? nullptr : &pic, Params());
}

Vec2 UiRenderPainter::ImageSize(const std::string& picture) {
    if (picture.empty()) return {};
    Picture pic = renderer_.GetPicture(picture);
    // A missing picture reports zero size, the same as an empty name.
    if (pic.missing) return {};
    return {static_cast<float>(pic.width), static_cast<float>(pic.height)};
}

void UiRenderPainter::DrawText(const std::string& font, float pixelSize, std::string_view utf8, const Rect& rect,
                               Color color, UiAlign align) {
    // The renderer anchors text at a point; the UI gives a rect and where in it.
    const int column = UiAlignColumn(align), row = UiAlignRow(align);
    // Column and row count half-extents: with x 10 and width 100, columns 0, 1 and 2 give 10, 60
    // and 110.
    Vec2 anchor{rect.x + rect.width * 0.5f * column, rect.y + rect.height * 0.5f * row};
    // The cast relies on UiAlign and TextAlign giving the same values to the same alignments;
    // change them together.
    renderer_.DrawText(FontOrDefault(font), pixelSize, utf8, anchor, color, static_cast<TextAlign>(align), Params());
}

Vec2 UiRenderPainter::MeasureText(const std::string& font, float pixelSize, std::string_view utf8) {
    return renderer_.MeasureText(FontOrDefault(font), pixelSize, utf8);
}

}  // namespace zivad
