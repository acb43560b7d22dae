// Rect layout, canvas scaling and what gets drawn in which order.
#include "UiTestFixture.h"

namespace zivad::test {
namespace {

// One placement and its result. Anchors are fractions of the parent, sizeDelta is added to the
// span between them, and position is the offset of the pivot from the anchors.
struct PlaceCase {
    const char* name;
    Rect parent;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
};

TEST(RectLayout, AnchorsPivotsAndOffsets) {
    const Rect P{0, 0, 400, 200};
    // Bottom-right corner: the anchor is at (400, 200), the offset moves the pivot to (390, 180),
    // and as the pivot is the rect's own far corner, the rect starts at (290, 130). Stretched: the
    // span of 400 x 200 plus (-20, -40) gives 380 x 160, centred, which leaves margins of 10 and
    // 20.
    const PlaceCase cases[] = {
        {"centred point", P, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
        {"top-left corner", P, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"bottom-right corner", P, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {290, 130, 100, 50}},
        {"stretched with a margin", P, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 380, 160}},
        {"top bar", P, {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 30}, {0, 5, 400, 30}},
        {"pivot at the top-right", P, {.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {100, 50}, {100, 100, 100, 50}},
        {"middle half of the width", P, {.25f, 0}, {.75f, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 0, 200, 200}},
        {"parent away from the origin",
         {50, 30, 400, 200},
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {60, 50, 100, 50}},
    };
    for (const auto& c : cases) {
        Rect r = RectTransform::Compute(c.parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        EXPECT_TRUE(Near(r, c.expected)) << c.name << ": " << r;
    }
}

// Stretch() takes left, top, right and bottom insets: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 =
// 140 high. The pivot is set before each call, and Stretch() has to choose a position to suit it,
// since the same position with another pivot would shift the rect.
TEST(RectLayout, StretchInsetsDoNotDependOnThePivot) {
    Engine engine{EngineConfig{}};
    GameObject* o = CreateUiObject("o", nullptr);
    RectTransform& rt = GetRectTransform(*o);
    for (Vec2 pivot : {Vec2{0, 0}, Vec2{.5f, .5f}, Vec2{1, 1}, Vec2{.2f, .9f}}) {
        rt.pivot = pivot;
        rt.Stretch(10, 20, 30, 40);
        EXPECT_TRUE(Near(rt.ComputeIn({0, 0, 400, 200}), {10, 20, 360, 140})) << pivot;
    }
}

// The scale lies between the width ratio and the height ratio, with match 0 taking the width and 1
// the height. The blend is on a log scale: for ratios 2 and 1 the middle is the square root of 2,
// not 1.5. A screen or reference size of zero falls back to 1, so callers need not handle a zero
// or infinite scale.
TEST(CanvasScale, MatchesWidthOrHeight) {
    struct Case {
        Vec2 screen, reference;
        float match, expected;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 0.5f, 1.f},
        {{2560, 1440}, {1280, 720}, 0.f, 2.f},
        {{1920, 1080}, {1280, 720}, 1.f, 1.5f},
        {{2560, 720}, {1280, 720}, 0.f, 2.f},              // wide screen, by width
        {{2560, 720}, {1280, 720}, 1.f, 1.f},              // wide screen, by height
        {{2560, 720}, {1280, 720}, 0.5f, std::sqrt(2.f)},  // halfway on a log scale
        {{1280, 960}, {1280, 720}, 1.f, 960.f / 720.f},    // 4:3
        {{1280, 720}, {1280, 720}, 7.f, 1.f},              // match clamped
        {{2560, 720}, {1280, 720}, NAN, std::sqrt(2.f)},   // NaN match: the middle
        {{0, 0}, {1280, 720}, 0.5f, 1.f},                  // minimised window
        {{1280, 720}, {0, 720}, 0.5f, 1.f},                // no reference
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::ComputeScale(c.screen, c.reference, c.match), c.expected, 1e-4f)
            << c.screen << " ref " << c.reference << " match " << c.match;
}

// Puts a button over the whole of root, so a hit anywhere in the root's rect finds it. It serves
// the test that builds its own engine instead of using the fixture.
UiButton* Add(GameObject* root) {
    GameObject* o = CreateUiObject("button", &root->transform());
    GetRectTransform(*o).Stretch();
    return o->AddComponent<UiButton>();
}

using UiLayout = UiTest;

// Sizes, offsets and insets are given in canvas units and come out in screen pixels, so each of
// them is multiplied by the canvas scale, at every depth of nesting.
TEST_F(UiLayout, ScreenRectsFollowCanvasScaleAndNesting) {
    ui->SetScreenSize({2560, 1440});
    Canvas* canvas = MakeCanvas();
    GameObject* corner = CreateUiObject("corner", T(canvas));
    GetRectTransform(*corner).Place({1, 1}, {-10, -10}, {100, 50});
    GameObject* inner = CreateUiObject("inner", &corner->transform());
    GetRectTransform(*inner).Stretch(5, 5, 5, 5);
    ui->Layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
    // At scale 2 the box is 200 x 100 and its far corner sits 20 pixels in from the screen's, so x
    // = 2560 - 20 - 200 = 2340 and y = 1440 - 20 - 100 = 1320. The insets of 5 in the inner box
    // likewise become 10.
    EXPECT_TRUE(Near(GetRectTransform(*corner).screenRect(), {2340, 1320, 200, 100}))
        << GetRectTransform(*corner).screenRect();
    EXPECT_TRUE(Near(GetRectTransform(*inner).screenRect(), {2350, 1330, 180, 80}));

    // A resize moves everything on the next pass.
    ui->SetScreenSize({1280, 720});
    ui->Layout();
    // Back at scale 1: 1280 - 10 - 100 = 1170 and 720 - 10 - 50 = 660.
    EXPECT_TRUE(Near(GetRectTransform(*corner).screenRect(), {1170, 660, 100, 50}));
}

TEST_F(UiLayout, TransformScaleScalesAboutThePivotWithChildren) {
    Canvas* canvas = MakeCanvas();
    GameObject* box = Box("box", T(canvas), {100, 100}, {100, 100});
    GameObject* child = Box("child", &box->transform(), {10, 10}, {20, 20});
    box->transform().SetLocalScale({2, 2});
    ui->Layout();
    EXPECT_TRUE(Near(GetRectTransform(*box).screenRect(), {100, 100, 200, 200}));
    // The parent's scale applies to the child's offset as well as its size: 100 + 10 * 2 = 120,
    // and 20 * 2 = 40.
    EXPECT_TRUE(Near(GetRectTransform(*child).screenRect(), {120, 120, 40, 40}));

    // Scaling about the centre keeps the centre.
    GetRectTransform(*box).pivot = {.5f, .5f};
    GetRectTransform(*box).SetAnchoredPosition({150, 150});
    ui->Layout();
    // The pivot is now the middle and sits at (150, 150), so the doubled size of 200 reaches 100
    // units each way, from 50 to 250.
    EXPECT_TRUE(Near(GetRectTransform(*box).screenRect(), {50, 50, 200, 200}));
}

TEST_F(UiLayout, AnchoredPositionIsTheTransformPosition) {
    Canvas* canvas = MakeCanvas();
    GameObject* box = Box("box", T(canvas), {0, 0}, {10, 10});
    box->transform().SetLocalPosition({30, 40});  // what a tween would do
    ui->Layout();
    EXPECT_TRUE(Near(GetRectTransform(*box).screenRect(), {30, 40, 10, 10}));
}

// The group in between comes from GameObject::Create and has no rect of its own. The child is
// placed against the frame's rect, 100 + 10 and 50 + 10, as if the group were not there.
TEST_F(UiLayout, ObjectsWithoutRectTransformPassTheirParentRectOn) {
    Canvas* canvas = MakeCanvas();
    GameObject* frame = Box("frame", T(canvas), {100, 50}, {300, 200});
    GameObject* group = GameObject::Create("group", &frame->transform());
    GameObject* child = Box("child", &group->transform(), {10, 10}, {20, 20});
    ui->Layout();
    EXPECT_TRUE(Near(GetRectTransform(*child).screenRect(), {110, 60, 20, 20}));
}

// Switching off an object takes its whole subtree out of layout and drawing, and laidOut() goes
// back to false, so a rect from an earlier pass is not taken for a current one. Disabling a
// component is narrower and hides that widget alone.
TEST_F(UiLayout, InactiveObjectsAreNotLaidOutOrDrawnNorTheirChildren) {
    Canvas* canvas = MakeCanvas();
    auto* outer = Add<UiImage>("outer", T(canvas), {0, 0}, {100, 100});
    outer->picture = "outer";
    auto* inner = Add<UiImage>("inner", T(outer), {0, 0}, {10, 10});
    inner->picture = "inner";
    Repaint();
    EXPECT_TRUE(inner->laidOut());
    EXPECT_NE(painter.FindImage("inner"), nullptr);

    outer->gameObject()->SetActive(false);
    Repaint();
    EXPECT_FALSE(outer->laidOut());
    EXPECT_FALSE(inner->rectTransform().laidOut());
    EXPECT_EQ(painter.FindImage("outer"), nullptr);
    EXPECT_EQ(painter.FindImage("inner"), nullptr);

    outer->gameObject()->SetActive(true);
    inner->SetEnabled(false);  // a disabled widget hides alone
    Repaint();
    EXPECT_NE(painter.FindImage("outer"), nullptr);
    EXPECT_EQ(painter.FindImage("inner"), nullptr);
}

TEST_F(UiLayout, NegativeSizeIsAnEmptyRectThatNothingHits) {
    Canvas* canvas = MakeCanvas();
    GameObject* o = CreateUiObject("squeezed", T(canvas));
    // The left and right insets add up to 1600, which would make the width negative. It is held at
    // 0, so hit tests and painting are not given an inverted rect.
    GetRectTransform(*o).Stretch(800, 0, 800, 0);  // insets wider than the screen
    auto* button = o->AddComponent<UiButton>();
    ui->Layout();
    EXPECT_FLOAT_EQ(button->screenRect().width, 0.f);
    EXPECT_EQ(ui->HitTest({640, 360}).widget, nullptr);
}

// The menus canvas is created first on purpose: if creation order decided, its image would be
// drawn first instead of last. A child is drawn straight after its parent and before the parent's
// next sibling.
TEST_F(UiLayout, DrawOrderIsLayerThenSortOrderThenHierarchy) {
    auto image = [&](const char* name, Transform* parent) {
        auto* i = Add<UiImage>(name, parent, {0, 0}, {10, 10});
        i->picture = name;
        return i;
    };
    Canvas* menus = MakeCanvas(UiLayer::Menus);
    image("menu", T(menus));
    Canvas* hud = MakeCanvas(UiLayer::Hud);
    UiImage* a = image("a", T(hud));
    image("a.child", T(a));
    image("b", T(hud));
    Canvas* hudTop = MakeCanvas(UiLayer::Hud);
    hudTop->sortOrder = 5;
    image("hud-top", T(hudTop));

    Repaint();
    const char* expected[] = {"a", "a.child", "b", "hud-top", "menu"};
    for (size_t i = 1; i < std::size(expected); ++i)
        EXPECT_LT(painter.IndexOf(expected[i - 1]), painter.IndexOf(expected[i]))
            << expected[i - 1] << " before " << expected[i];

    // Later siblings are on top: moving a to the end draws it last in its canvas.
    a->transform().SetSiblingIndex(1);
    Repaint();
    EXPECT_LT(painter.IndexOf("b"), painter.IndexOf("a"));
    EXPECT_LT(painter.IndexOf("a"), painter.IndexOf("a.child"));
}

// A canvas inside another is sorted by its own layer: the popup is drawn over the menus although
// its parent is a HUD canvas below them. Widgets belong to the nearest canvas above them, but
// activity still follows the parent.
TEST_F(UiLayout, NestedCanvasDrawsInItsOwnLayer) {
    Canvas* hud = MakeCanvas(UiLayer::Hud);
    GameObject* popupRoot = CreateUiObject("popup", T(hud));
    Canvas* popup = popupRoot->AddComponent<Canvas>();
    popup->layer = UiLayer::Popups;
    auto* inPopup = Add<UiImage>("in-popup", T(popup), {0, 0}, {10, 10});
    inPopup->picture = "in-popup";
    Canvas* menus = MakeCanvas(UiLayer::Menus);
    Add<UiImage>("menu", T(menus), {0, 0}, {10, 10})->picture = "menu";

    Repaint();
    EXPECT_LT(painter.IndexOf("menu"), painter.IndexOf("in-popup"));
    EXPECT_EQ(inPopup->canvas(), popup);

    hud->gameObject()->SetActive(false);  // the nested one hides with its parent
    Repaint();
    // IndexOf() gives -1 for an image that was not painted.
    EXPECT_EQ(painter.IndexOf("in-popup"), -1);
}

TEST_F(UiLayout, FramesLayOutAndPaintOnceEachWithBalancedClips) {
    Canvas* canvas = MakeCanvas();
    auto* list = Add<UiScrollList>("list", T(canvas), {0, 0}, {200, 200});
    list->SetRowBuilder([](Transform& parent) { return CreateUiObject("row", &parent); });
    list->SetCount(3);
    Frame();
    Frame();
    EXPECT_EQ(painter.frames(), 2);
    EXPECT_EQ(painter.clipErrors(), 0);
    EXPECT_EQ(painter.clipDepth(), 0);
    // One push after two frames: the list clips once for all its rows, and the commands kept are
    // those of the latest frame.
    EXPECT_EQ(painter.OfKind(PaintCommand::Kind::PushClip).size(), 1u);
}

// Layout and input must not lean on painting. With the painter detached, Frame() still leaves the
// button ready to be clicked while the fixture's painter records no frames.
TEST_F(UiLayout, NoPainterDrawsNothingButInputStillWorks) {
    ui->SetPainter(nullptr);
    Canvas* canvas = MakeCanvas();
    auto* button = Add<UiButton>("b", T(canvas), {0, 0}, {100, 100});
    ButtonProbe probe;
    probe.Attach(button);
    Frame();
    Tap(1, {50, 50});
    EXPECT_EQ(painter.frames(), 0);
    EXPECT_EQ(probe.clicks, 1);
}

// The canvas and button exist before there is a UiSystem to register with, so the system has to
// pick up existing canvases when it is added. The hit test follows without a call to Layout(), so
// the rects must be worked out on demand.
TEST(UiSystemSetup, CanvasesMadeBeforeTheSystemAreFound) {
    Engine engine{EngineConfig{}};
    GameObject* root = CreateUiObject("early", nullptr);
    root->AddComponent<Canvas>();
    auto* button = Add(root);
    UiSystem* ui = engine.AddSystem(std::make_unique<UiSystem>());
    EXPECT_EQ(ui->HitTest({640, 360}).widget, button);
}

}  // namespace
}  // namespace zivad::test
