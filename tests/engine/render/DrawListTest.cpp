// The renderer's frame list, seen through the null backend: sorting, merging,
// batching, culling, clipping and the geometry each primitive makes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "RenderTestUtil.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SortingLayers.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

// The red channel of each quad (4 vertices) in drawing order.
std::vector<int> QuadTags(const Renderer& r) {
    std::vector<int> tags;
    // Steps four vertices at a time, so the result makes sense for frames made of quads. A picture
    // drawn in white shows up as 255.
    for (const DrawCommand& c : r.frameCommands())
        for (uint32_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; v += 4)
            tags.push_back(r.frameVertices()[v].color.r);
    return tags;
}

// The tag goes into the red channel, so it has to fit into 0 to 255.
Color Tag(int t) {
    return Color::RGBA8(static_cast<uint8_t>(t), 0, 0);
}

class RenderDrawList : public ::testing::Test {
protected:
    // The output is 200 by 100 pixels, which the culling tests use as the edge of the view.
    NullRenderer r{{200, 100}};
    void Begin() { r.BeginFrame(); }
    // A 10-pixel square whose tag tells it apart after sorting. Squares with the same layer and
    // order can be joined into one command.
    void Square(int layer, int order, int tag, float x = 10.f) {
        r.DrawRect(Rect{x, 10.f, 10.f, 10.f}, Tag(tag), DrawParams::World(layer, order));
    }
};

TEST_F(RenderDrawList, SortsByLayerThenOrderThenSubmission) {
    struct Case {
        int layer, order, tag;
    };
    // Out of order on purpose; 40000 is kept to the 16-bit range and ties with 32767.
    const Case submitted[] = {{1, 0, 1},      {0, 5, 2},     {0, -3, 3},    {1, -1, 4}, {0, 5, 5},
                              {2, -32768, 6}, {0, 32767, 7}, {0, 40000, 8}, {0, 5, 9}};
    Begin();
    for (const Case& c : submitted) Square(c.layer, c.order, c.tag);
    r.EndFrame();
    // Tags 2, 5 and 9 share layer 0 and order 5 and keep the order they came in, as do 7 and 8
    // once 40000 has been held to 32767. Tag 6 has the lowest order of all but still comes last,
    // on layer 2.
    EXPECT_EQ(QuadTags(r), (std::vector<int>{3, 2, 5, 9, 7, 8, 4, 1, 6}));
    EXPECT_EQ(r.frameCommands().front().layer(), 0);
    EXPECT_EQ(r.frameCommands().front().order(), -3);
}

TEST_F(RenderDrawList, JoinsNeighboursThatShareEverythingAndBatchesAcrossTheSort) {
    TempDir dir;
    std::ofstream(dir.path() / "a.png") << "x";
    const Picture pic = r.GetPicture((dir.path() / "a.png").string());
    ASSERT_FALSE(pic.missing);

    Begin();
    Square(0, 0, 1);
    Square(0, 0, 2);  // joins the first
    // Has the squares' layer and order but another texture. It ends the joined command, and square
    // 3 cannot move in front of it without changing what covers what.
    r.DrawPicture(Affine{}, Rect{0, 0, 5, 5}, pic, Color::White(), DrawParams::World(0, 0));
    Square(0, 0, 3);
    r.EndFrame();
    EXPECT_EQ(r.stats().drawCalls, 4);
    // The first two squares share a command, then come the picture and the third square. As equal
    // keys keep their order, sorting brings no neighbours together and there are as many batches
    // as commands.
    EXPECT_EQ(r.stats().commands, 3);
    EXPECT_EQ(r.stats().batches, 3);

    // Apart when submitted, side by side once sorted: one batch for both.
    Begin();
    Square(0, 0, 1);
    // With order 1 the picture sorts behind both squares. They were submitted apart and stay two
    // commands, but now they are neighbours and share a batch.
    r.DrawPicture(Affine{}, Rect{0, 0, 5, 5}, pic, Color::White(), DrawParams::World(0, 1));
    Square(0, 0, 2);
    r.EndFrame();
    EXPECT_EQ(r.stats().commands, 3);
    EXPECT_EQ(r.stats().batches, 2);
    EXPECT_EQ(QuadTags(r), (std::vector<int>{1, 2, 255}));
    // Three quads of two triangles each.
    EXPECT_EQ(r.stats().triangles, 6);
}

TEST_F(RenderDrawList, CullsOutsideTheViewAndHonoursNestedClips) {
    Begin();
    Square(0, 0, 1, 10.f);
    Square(0, 0, 2, 500.f);  // beyond the 200-pixel output
    r.PushClip(Rect{0, 0, 50, 100});
    // A nested clip narrows the one around it and cannot widen it, so this one's right edge at 130
    // has no effect.
    r.PushClip(Rect{30, 0, 100, 100});  // together: x 30..50
    Square(0, 0, 3, 10.f);              // 10..20: outside the clip
    Square(0, 0, 4, 35.f);
    r.PopClip();
    r.PopClip();
    r.PopClip();  // one too many is harmless
    // Lies outside both clips, so it appears just when the pops have really removed them.
    Square(0, 0, 5, 100.f);
    r.EndFrame();
    // Square 2 is beyond the output and square 3 outside the clip; both count as culled.
    EXPECT_EQ(r.stats().culled, 2);
    EXPECT_EQ(QuadTags(r), (std::vector<int>{1, 4, 5}));
    // The squares share layer, order and texture, yet the change of clip keeps them in separate
    // commands.
    ASSERT_EQ(r.frameCommands().size(), 3u);
    // Clip 0 stands for no clip.
    EXPECT_EQ(r.frameCommands()[0].clip, 0);
    EXPECT_NE(r.frameCommands()[1].clip, 0);
    EXPECT_EQ(r.frameCommands()[2].clip, 0);
}

TEST_F(RenderDrawList, DropsNonFiniteGeometryAndDrawingOutsideAFrame) {
    WarningCapture warnings;
    // No frame has been begun yet, so this is dropped with a warning and must not turn up in the
    // frame below.
    r.DrawRect(Rect{0, 0, 1, 1}, Color::White(), DrawParams::Screen());
    Begin();
    Affine broken{NAN, 0, 0, 1, 0, 0};
    r.DrawRect(broken, Rect{0, 0, 1, 1}, Color::White(), DrawParams::World());
    // The same broken transform again, to show that the warning comes once.
    r.DrawRect(broken, Rect{0, 0, 1, 1}, Color::White(), DrawParams::World());
    // These numbers are finite but put the corner a billion pixels away, which a check of its own
    // catches.
    r.DrawRect(Affine{1e9f, 0, 0, 1e9f, 0, 0}, Rect{0, 0, 1, 1}, Color::White(), DrawParams::World());
    Square(0, 0, 1);
    r.EndFrame();
    // The good square survives: a bad draw takes nothing else in the frame with it.
    EXPECT_EQ(QuadTags(r), (std::vector<int>{1}));
    EXPECT_EQ(warnings.CountContaining("non-finite"), 1);
    EXPECT_EQ(warnings.CountContaining("millions of pixels"), 1);
    EXPECT_EQ(warnings.CountContaining("outside"), 1);
}

TEST_F(RenderDrawList, MissingPictureDrawsMagentaAndIsReportedOnce) {
    WarningCapture warnings;
    const Picture a = r.GetPicture("Sprites/no_such_picture");
    // Asked for twice so that the warning count of 1 means something.
    const Picture b = r.GetPicture("Sprites/no_such_picture");
    EXPECT_TRUE(a.missing);
    EXPECT_TRUE(b.missing);
    EXPECT_EQ(warnings.CountContaining("no_such_picture"), 1);

    Begin();
    r.DrawPicture(Affine{}, Rect{0, 0, 10, 10}, a, Color::White(), DrawParams::Screen());
    const Vec2 tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    const Vec2 uv[3] = {{0, 0}, {1, 0}, {0, 1}};
    // Each way of drawing a picture has to handle a missing one, so the same picture goes through
    // the quad, the polygon and the tiled fill.
    r.DrawPolygon(Affine{}, tri, 3, Color::White(), DrawParams::Screen(), &a, uv);
    r.DrawTiled(Affine{}, Rect{0, 0, 10, 10}, a, {1, 1}, {}, Color::White(), DrawParams::Screen());
    r.EndFrame();
    for (const DrawCommand& c : r.frameCommands()) EXPECT_EQ(c.texture, NO_TEXTURE);
    for (const Vertex& v : r.frameVertices()) EXPECT_EQ(v.color, (Rgba8{255, 0, 255, 255}));
    // Two for the quad, one for the polygon and two for the tiled fill, which draws its area as
    // one quad instead of a hundred 1x1 tiles.
    EXPECT_EQ(r.stats().triangles, 2 + 1 + 2);
}

TEST_F(RenderDrawList, PictureTopRowLandsOnTheUpperEdgeInBothSpaces) {
    struct Case {
        DrawSpace space;
        bool flipX, flipY;
        float u, v;  // expected at the on-screen upper-left corner
    };
    const Case cases[] = {{DrawSpace::World, false, false, 0, 0},
                          {DrawSpace::World, true, false, 1, 0},
                          {DrawSpace::World, false, true, 0, 1},
                          {DrawSpace::Screen, false, false, 0, 0},
                          {DrawSpace::Screen, true, true, 1, 1}};
    for (const Case& c : cases) {
        Renderer::FrameSetup setup;
        setup.viewport = {0, 0, 200, 100};
        // The negative scale turns the y axis over: the world rectangle (0, 0)..(2, 2) covers x
        // 100..120 and y 30..50 on screen.
        setup.worldToScreen = Affine{10, 0, 0, -10, 100, 50};  // y up, 10 px a unit
        r.BeginFrame(setup);
        // Filled in by hand, since these tests look at texture coordinates and never at pixels.
        Picture pic{7, 4, 4, false};
        r.DrawPicture(Affine{}, Rect{0, 0, 2, 2}, pic, Color::White(),
                      DrawParams{0, 0, BlendMode::Alpha, c.space}, c.flipX, c.flipY);
        r.EndFrame();
        const Vertex* best = nullptr;
        // In an upright rectangle the upper left corner has the smallest x + y. Searching for it
        // keeps the check independent of the order in which vertices are written.
        for (const Vertex& v : r.frameVertices())
            if (!best || v.x + v.y < best->x + best->y) best = &v;
        ASSERT_NE(best, nullptr);
        EXPECT_FLOAT_EQ(best->u, c.u) << "space " << int(c.space) << " flip " << c.flipX << c.flipY;
        EXPECT_FLOAT_EQ(best->v, c.v) << "space " << int(c.space) << " flip " << c.flipX << c.flipY;
    }
}

TEST_F(RenderDrawList, TiledFillCoversTheAreaWithWrappedPieces) {
    Begin();
    const Picture pic{3, 8, 8, false};
    // 3 x 2 tiles, shifted a quarter tile: 4 pieces a row, 2 rows.
    r.DrawTiled(Affine{}, Rect{10, 10, 30, 20}, pic, {10, 10}, {1.25f, 0}, Color::White(),
                DrawParams::Screen());
    r.EndFrame();
    const auto& v = r.frameVertices();
    // The whole tile in the offset of 1.25 changes nothing and the quarter remains. A row is then
    // 7.5, 10, 10 and 2.5 pixels wide, so 4 pieces in 2 rows make 8 quads.
    ASSERT_EQ(v.size(), 4u * 8u);
    float area = 0.f;
    for (size_t q = 0; q < v.size(); q += 4) {
        // Vertices 0 and 1 of a piece span its width, 0 and 2 its height. The sum must come to the
        // area of the whole rectangle.
        area += (v[q + 1].x - v[q].x) * (v[q + 2].y - v[q].y);
        for (size_t k = q; k < q + 4; ++k) {
            EXPECT_GE(v[k].u, 0.f);
            EXPECT_LE(v[k].u, 1.f);
        }
        // Each piece shows as much of the picture as it covers of a 10-pixel tile,
        // starting where the shifted picture is at its left edge.
        const float left = v[q].x, right = v[q + 1].x;
        EXPECT_NEAR(v[q + 1].u - v[q].u, (right - left) / 10.f, 1e-4f);
        // The second piece starts at x = 17.5: 0.75 + 0.25 is a full tile, so its picture begins
        // at 0 again.
        const float expectedStart = std::fmod((left - 10.f) / 10.f + 0.25f, 1.f);
        EXPECT_NEAR(v[q].u, expectedStart, 1e-4f);
    }
    EXPECT_NEAR(area, 30.f * 20.f, 1e-3f);
    EXPECT_NEAR(v[0].u, 0.25f, 1e-5f);  // the first piece starts a quarter into the picture
}

TEST_F(RenderDrawList, TiledFillWithAbsurdTileSizeStaysBounded) {
    WarningCapture warnings;
    Begin();
    // Tiles of 0.001 pixels would need 100000 pieces along each side. The number of pieces is
    // limited instead, with one warning.
    r.DrawTiled(Affine{}, Rect{0, 0, 100, 100}, Picture{3, 8, 8, false}, {0.001f, 0.001f}, {}, Color::White(),
                DrawParams::Screen());
    // A tile of zero width can never fill the area, so this call has a warning of its own.
    r.DrawTiled(Affine{}, Rect{0, 0, 100, 100}, Picture{3, 8, 8, false}, {0.f, 1.f}, {}, Color::White(),
                DrawParams::Screen());
    r.EndFrame();
    // Room for 4096 pieces and some slack at four vertices each, plus one quad for the second
    // call.
    EXPECT_LE(r.frameVertices().size(), 4u * (4096u + 200u) + 4u);
    EXPECT_EQ(warnings.CountContaining("4096"), 1);
    EXPECT_EQ(warnings.CountContaining("not positive"), 1);
}

TEST_F(RenderDrawList, PolylineJointsWidthsAndColours) {
    Begin();
    // An L: the corner's joint reaches sqrt(2) half-widths out along the bisector.
    const Vec2 ell[] = {{0, 0}, {10, 0}, {10, 10}};
    // Each point of the line becomes a pair of vertices, one on either side, so three points give
    // six.
    r.DrawPolyline(ell, 3, 2.f, 2.f, Color::Black(), Color::White(), false, DrawParams::Screen());
    r.EndFrame();
    // A copy, as the renderer's own list changes with the next frame.
    auto v = r.frameVertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(v[0].y - v[1].y, 2.f, 1e-4f) << "start: full width across the first segment";
    // The width is 2, so half of it is 1. At a right angle the two outer edges meet sqrt(2) from
    // the corner.
    EXPECT_NEAR(std::hypot(v[2].x - 10.f, v[2].y), std::sqrt(2.f), 1e-4f);
    EXPECT_EQ(v[0].color.r, 0);
    // The corner is 10 of 20 pixels along, so the colour is half of black and white.
    EXPECT_EQ(v[2].color.r, 128);  // halfway by distance
    EXPECT_EQ(v[5].color.r, 255);

    // A hairpin would spike to infinity; the joint is held to 4 half-widths.
    Begin();
    const Vec2 hairpin[] = {{0, 0}, {10, 0}, {0, 0.01f}};
    r.DrawPolyline(hairpin, 3, 2.f, 2.f, Color::White(), Color::White(), false, DrawParams::Screen());
    r.EndFrame();
    v = r.frameVertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_LE(std::hypot(v[2].x - 10.f, v[2].y), 4.f + 1e-3f);

    // Repeated points are skipped; tapering runs from the start width to the end width.
    Begin();
    const Vec2 taper[] = {{0, 0}, {0, 0}, {10, 0}, {10, 0}};
    // Two distinct points remain of the four, giving two pairs of vertices.
    r.DrawPolyline(taper, 4, 4.f, 0.f, Color::White(), Color::White(), false, DrawParams::Screen());
    r.EndFrame();
    v = r.frameVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].y - v[1].y, 4.f, 1e-4f);
    EXPECT_NEAR(v[2].y - v[3].y, 0.f, 1e-4f);

    // A closed square comes back to its first point: one pair more than its corners.
    Begin();
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    r.DrawPolyline(square, 4, 1.f, 1.f, Color::White(), Color::White(), true, DrawParams::Screen());
    // Nothing to draw: one distinct point, zero widths.
    const Vec2 dot[] = {{5, 5}, {5, 5}};
    r.DrawPolyline(dot, 2, 1.f, 1.f, Color::White(), Color::White(), false, DrawParams::Screen());
    r.DrawLine({0, 0}, {10, 10}, 0.f, Color::White(), DrawParams::Screen());
    r.EndFrame();
    // All from the closed square: its four corners and the first one again make five pairs. The
    // repeated dot and the line of zero width add nothing.
    EXPECT_EQ(r.frameVertices().size(), 10u);
    // Four sides of two triangles each.
    EXPECT_EQ(r.stats().triangles, 8);
}

TEST_F(RenderDrawList, ShapesStayInsideTheirBoundsAndScaleTheirDetail) {
    Begin();
    // The radius is far larger than the rectangle and has to be held to what fits, or the corners
    // would reach past the edges.
    r.DrawRoundedRect(Affine{}, Rect{10, 10, 40, 20}, 1000.f, Color::White(), DrawParams::Screen());
    r.EndFrame();
    for (const Vertex& v : r.frameVertices()) {
        EXPECT_GE(v.x, 10.f - 1e-3f);
        EXPECT_LE(v.x, 50.f + 1e-3f);
        EXPECT_GE(v.y, 10.f - 1e-3f);
        EXPECT_LE(v.y, 30.f + 1e-3f);
    }

    Begin();
    r.DrawCircle(Affine{}, {50, 50}, 2.f, Color::White(), DrawParams::Screen());
    r.EndFrame();
    const size_t small = r.frameVertices().size();
    Begin();
    r.DrawCircle(Affine{}, {50, 50}, 40.f, Color::White(), DrawParams::Screen());
    r.EndFrame();
    // The number of points follows the size on screen, so a large circle gets a smoother edge than
    // a small one.
    EXPECT_GT(r.frameVertices().size(), small);
    // The points may lie on the circle but not beyond it, so added detail never makes the shape
    // larger.
    for (const Vertex& v : r.frameVertices()) EXPECT_LE(std::hypot(v.x - 50.f, v.y - 50.f), 40.f + 1e-3f);

    Begin();
    const Vec2 hex[] = {{0, 0}, {10, 0}, {15, 8}, {10, 16}, {0, 16}, {-5, 8}};
    r.DrawPolygon(Affine{}, hex, 6, Color::White(), DrawParams::Screen());
    r.DrawPolygon(Affine{}, hex, 2, Color::White(), DrawParams::Screen());  // not a polygon
    r.DrawRect(Rect{0, 0, 5, 5}, Color::Clear(), DrawParams::Screen());     // invisible
    r.EndFrame();
    // A hexagon splits into 6 - 2 = 4 triangles. The two-point polygon and the fully transparent
    // rectangle add none.
    EXPECT_EQ(r.stats().triangles, 4);
}

TEST_F(RenderDrawList, RawTrianglesWithABadIndexLoseOnlyThatTriangle) {
    WarningCapture warnings;
    Begin();
    const Vec2 p[] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    // The second triangle names vertex 9 of only four and must be left out, while the first is
    // still drawn.
    const int idx[] = {0, 1, 2, 1, 3, 9};
    // With a colour count of 1, a single colour serves all four vertices.
    const Color one[] = {Color::White()};
    r.DrawTriangles(Affine{}, p, nullptr, one, 1, 4, idx, 6, nullptr, DrawParams::Screen());
    r.EndFrame();
    EXPECT_EQ(r.stats().triangles, 1);
    EXPECT_EQ(warnings.CountContaining("index"), 1);
}

TEST(RenderNullText, MeasuresWithTheShippedFontsButDrawsNothing) {
    WarningCapture warnings;
    NullRenderer r;
    const Vec2 hello = r.MeasureText(FONT_REGULAR, 20.f, "Hello");
    EXPECT_GT(hello.x, 30.f);
    EXPECT_GT(hello.y, 15.f);
    EXPECT_LT(hello.y, 40.f);
    const Vec2 bold = r.MeasureText(FONT_BOLD, 20.f, "Hello");
    EXPECT_GT(bold.x, hello.x);
    const Vec2 empty = r.MeasureText("", 20.f, "");
    EXPECT_EQ(empty.x, 0.f);
    EXPECT_FLOAT_EQ(empty.y, hello.y);
    // A line break adds almost a full line of height; 1.8 leaves some room for how the lines are
    // spaced.
    EXPECT_GT(r.MeasureText(FONT_REGULAR, 20.f, "Hello\nthere").y, 1.8f * hello.y);
    // Twice the size gives about twice the width. The tolerance of a tenth leaves room for
    // rounding in the glyph widths.
    EXPECT_NEAR(r.MeasureText(FONT_REGULAR, 40.f, "Hello").x, 2.f * hello.x, 0.1f * hello.x);

    EXPECT_EQ(r.MeasureText("NoSuchFont", 20.f, "Hello").x, 0.f);
    // Another size of the same unknown font: the warning goes by name, so it is not repeated.
    EXPECT_EQ(r.MeasureText("NoSuchFont", 30.f, "Hello").x, 0.f);
    EXPECT_EQ(warnings.CountContaining("NoSuchFont"), 1);

    r.BeginFrame();
    r.DrawText(FONT_REGULAR, 20.f, "Hello", {10, 10}, Color::White(), TextAlign::UpperLeft);
    r.EndFrame();
    // The text is counted but leaves no commands behind, since this backend draws no glyphs.
    EXPECT_EQ(r.stats().textDraws, 1);
    EXPECT_TRUE(r.frameCommands().empty());
    std::string error;
    EXPECT_FALSE(r.SaveScreenshot("/tmp/never.png", &error));
    EXPECT_NE(error.find("keeps no pixels"), std::string::npos);
}

class RenderSortingLayers : public ::testing::Test {
protected:
    // The layer list is static, so it is emptied for whichever test runs next.
    void TearDown() override { SortingLayers::Set({}); }
};

TEST_F(RenderSortingLayers, ListOrderIsDrawOrderAndUnknownNamesFallBackToDefault) {
    WarningCapture warnings;
    // The repeated name is dropped with a warning and keeps its first place, so Effects comes to
    // index 3 and not 4.
    SortingLayers::Set({"Background", "Default", "Units", "Units", "Effects"});
    EXPECT_EQ(SortingLayers::Names(),
              (std::vector<std::string>{"Background", "Default", "Units", "Effects"}));
    EXPECT_EQ(warnings.CountContaining("twice"), 1);
    EXPECT_EQ(SortingLayers::IndexOf("Effects"), 3);
    // Index 1 is where Default stands in this list, not a fixed number. The second lookup shows
    // that the warning is given once.
    EXPECT_EQ(SortingLayers::IndexOf("Nope"), 1);
    EXPECT_EQ(SortingLayers::IndexOf("Nope"), 1);
    EXPECT_EQ(warnings.CountContaining("Nope"), 1);

    SortingLayerRef ref("Effects");
    EXPECT_EQ(ref.Index(), 3);
    // The reference was resolved against the old list, where Effects was 3. With Default put in
    // front the new list is Default, Effects, Background, so it must now answer 1.
    SortingLayers::Set({"Effects", "Background"});  // Default is added in front
    EXPECT_EQ(SortingLayers::Names().front(), "Default");
    EXPECT_EQ(ref.Index(), 1) << "a cached index follows a new list";
}

}  // namespace
}  // namespace zivad::test
