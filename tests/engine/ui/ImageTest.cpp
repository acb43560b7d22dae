// Image fills, aspect fitting, natural sizes, and the recording painter.
#include "UiTestFixture.h"

namespace zivad::test {
namespace {

// A linear fill must cut the rect and the uv by the same share and from the same side; otherwise
// the picture would be squeezed into the smaller rect instead of being cropped.
TEST(ImageFill, LinearFillsCutRectAndUv) {
    struct Case {
        const char* name;
        UiFillMethod method;
        UiFillOrigin origin;
        float amount;
        Rect rect;
        UiUv uv;
    };
    // The rect starts away from the origin, so a result that forgot the offset would fail.
    const Rect R{10, 20, 200, 100};
    using O = UiFillOrigin;
    // From the right at 0.25, the width is 200 * 0.25 = 50 and the left edge 10 + 200 - 50 = 160,
    // with u starting at 0.75. From the bottom at 0.5, y is 20 + 50 = 70. An amount of 3 counts as
    // 1, NaN counts as 0 and leaves a rect of no width, and without a fill method the amount is
    // ignored.
    const Case cases[] = {
        {"from the left", UiFillMethod::Horizontal, O::Left, 0.25f, {10, 20, 50, 100}, {0, 0, 0.25f, 1}},
        {"from the right", UiFillMethod::Horizontal, O::Right, 0.25f, {160, 20, 50, 100}, {0.75f, 0, 1, 1}},
        {"up from the bottom", UiFillMethod::Vertical, O::Bottom, 0.5f, {10, 70, 200, 50}, {0, 0.5f, 1, 1}},
        {"down from the top", UiFillMethod::Vertical, O::Top, 0.5f, {10, 20, 200, 50}, {0, 0, 1, 0.5f}},
        {"over full", UiFillMethod::Horizontal, O::Left, 3.f, R, {0, 0, 1, 1}},
        {"NaN is empty", UiFillMethod::Horizontal, O::Left, NAN, {10, 20, 0, 100}, {0, 0, 0, 1}},
        {"no fill", UiFillMethod::None, O::Left, 0.1f, R, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        Rect r;
        UiUv uv;
        UiLinearFillRect(R, {}, {c.method, c.amount, c.origin, true}, r, uv);
        EXPECT_TRUE(Near(r, c.rect)) << c.name << " " << r;
        EXPECT_NEAR(uv.u0, c.uv.u0, 1e-5f) << c.name;
        EXPECT_NEAR(uv.v0, c.uv.v0, 1e-5f) << c.name;
        EXPECT_NEAR(uv.u1, c.uv.u1, 1e-5f) << c.name;
        EXPECT_NEAR(uv.v1, c.uv.v1, 1e-5f) << c.name;
    }
}

// The polygon is a fan: the centre, then the point where the sweep starts, each corner it passes,
// and the point where it ends. A corner reached exactly at the end appears once.
TEST(ImageFill, RadialSweepsFromItsOriginInItsDirection) {
    const Rect R{0, 0, 100, 100};
    struct Case {
        const char* name;
        UiFillOrigin origin;
        bool clockwise;
        float amount;
        std::vector<Vec2> points;  // after the centre
    };
    using O = UiFillOrigin;
    // On a square an eighth of a turn runs from the middle of a side to a corner, so the eighth
    // from the right goes from (100, 50) to (100, 100). Three quarters clockwise from the left
    // passes three corners and ends at the middle of the bottom, (50, 100).
    const Case cases[] = {
        {"quarter from the top, clockwise", O::Top, true, 0.25f, {{50, 0}, {100, 0}, {100, 50}}},
        {"quarter from the top, counter-clockwise", O::Top, false, 0.25f, {{50, 0}, {0, 0}, {0, 50}}},
        {"half from the bottom, clockwise", O::Bottom, true, 0.5f, {{50, 100}, {0, 100}, {0, 0}, {50, 0}}},
        {"eighth from the right", O::Right, true, 0.125f, {{100, 50}, {100, 100}}},
        {"three quarters from the left",
         O::Left,
         true,
         0.75f,
         {{0, 50}, {0, 0}, {100, 0}, {100, 100}, {50, 100}}},
    };
    for (const auto& c : cases) {
        auto poly = UiFillPolygon(R, {}, {UiFillMethod::Radial360, c.amount, c.origin, c.clockwise});
        // The extra point is the centre. This has to stop the test on a mismatch, because the loop
        // below indexes the polygon by the expected count.
        ASSERT_EQ(poly.size(), c.points.size() + 1) << c.name;
        EXPECT_NEAR(poly[0].position.x, 50, 1e-3f);
        EXPECT_NEAR(poly[0].position.y, 50, 1e-3f);
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(poly[i + 1].position.x, c.points[i].x, 1e-3f) << c.name << " point " << i;
            EXPECT_NEAR(poly[i + 1].position.y, c.points[i].y, 1e-3f) << c.name << " point " << i;
            // On a 0..1 picture the uv is the position scaled down.
            EXPECT_NEAR(poly[i + 1].uv.x, c.points[i].x / 100.f, 1e-4f) << c.name;
        }
    }
    EXPECT_TRUE(UiFillPolygon(R, {}, {UiFillMethod::Radial360, 0.f, O::Top, true}).empty());
    // A full turn comes back as four points, as many as the rect has corners, rather than as a fan
    // around the centre. No amount, or a rect without area, gives no points.
    EXPECT_EQ(UiFillPolygon(R, {}, {UiFillMethod::Radial360, 1.f, O::Top, true}).size(), 4u);
    EXPECT_TRUE(UiFillPolygon({0, 0, 0, 10}, {}, {}).empty());
}

TEST(RecordingPainter, MeasuresCodePointsAndCountsClipMistakes) {
    RecordingPainter p;
    // The accented letter takes two bytes in UTF-8, but the width counts it once: five characters
    // at half the text size of 20 make 50. Empty text still has a line's height.
    EXPECT_EQ(p.MeasureText("", 20, "h\u00e9llo"), Vec2(50, 20));
    EXPECT_EQ(p.MeasureText("", 20, ""), Vec2(0, 20));
    p.Begin({100, 100});
    p.PushClip({0, 0, 50, 50});
    p.PushClip({25, 25, 50, 50});
    p.FillRect({0, 0, 10, 10}, Color::White());
    // Nested clips intersect: 0..50 and 25..75 share 25..50 on both axes.
    EXPECT_TRUE(Near(p.commands().back().clip, {25, 25, 25, 25}));
    p.PopClip();
    p.PopClip();
    p.PopClip();  // one too many
    p.End();
    EXPECT_EQ(p.clipErrors(), 1);
}

using Images = UiTest;

// One image goes through aspect fitting, native size, an unknown picture and fill amounts; the
// steps build on each other, so their order matters.
TEST_F(Images, FitsNativeSizesAndFills) {
    painter.SetImageSize("wide", {200, 100});
    Canvas* canvas = MakeCanvas();
    auto* img = Add<UiImage>("img", T(canvas), {0, 0}, {100, 100});
    img->picture = "wide";
    img->preserveAspect = true;
    Repaint();
    ASSERT_NE(painter.FindImage("wide"), nullptr);
    // The 200 x 100 picture is halved to fit the width of 100, which leaves it 50 high and centred
    // at y = (100 - 50) / 2 = 25.
    EXPECT_TRUE(Near(painter.FindImage("wide")->rect, {0, 25, 100, 50}));

    EXPECT_EQ(img->NaturalSize(), Vec2(200, 100));
    EXPECT_TRUE(img->SetNativeSize());
    // SetNativeSize() changes the size in the RectTransform; screenRect() is checked after a
    // layout pass has worked it out anew.
    ui->Layout();
    EXPECT_TRUE(Near(img->screenRect(), {0, 0, 200, 100}));

    // A picture whose size is unknown has no natural size, so SetNativeSize() refuses and keeps
    // the old one. The image is still sent to the painter, as the check after the next repaint
    // shows.
    img->picture = "missing";
    EXPECT_EQ(img->NaturalSize(), Vec2());
    EXPECT_FALSE(img->SetNativeSize());
    EXPECT_EQ(img->rectTransform().sizeDelta, Vec2(200, 100));  // left alone

    img->fill = {UiFillMethod::Radial360, 0.3f, UiFillOrigin::Top, false};
    Repaint();
    ASSERT_NE(painter.FindImage("missing"), nullptr);
    EXPECT_EQ(painter.FindImage("missing")->fill, img->fill);
    // Amounts below zero and NaN are both stored as 0, so a bad value hides the image rather than
    // reaching the painter.
    img->SetFillAmount(-2.f);
    EXPECT_EQ(img->fillAmount(), 0.f);
    img->SetFillAmount(NAN);
    EXPECT_EQ(img->fillAmount(), 0.f);
    Repaint();
    EXPECT_EQ(painter.FindImage("missing"), nullptr);  // empty fill draws nothing
}

TEST_F(Images, ColourOnlyImagesAndPanels) {
    Canvas* canvas = MakeCanvas();
    auto* img = Add<UiImage>("img", T(canvas), {0, 0}, {10, 10});
    img->color = Color(1, 0, 0, 1);
    auto* panel = Add<UiPanel>("panel", T(canvas), {0, 0}, {40, 20});
    panel->cornerRadius = 50;  // more than the shape allows
    Repaint();
    ASSERT_NE(painter.FindImage(""), nullptr);
    EXPECT_EQ(painter.FindImage("")->color, Color(1, 0, 0, 1));
    auto rounded = painter.OfKind(PaintCommand::Kind::FillRoundedRect);
    ASSERT_EQ(rounded.size(), 1u);
    // The radius is limited to half the shorter side: 20 / 2 = 10, not the 50 asked for.
    EXPECT_FLOAT_EQ(rounded[0]->radius, 10.f);
}

}  // namespace
}  // namespace zivad::test
