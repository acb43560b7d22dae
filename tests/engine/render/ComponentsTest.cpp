// The drawing components as the render system collects them, on the null
// renderer: placement, sorting, sources and hooks.
#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

// A 1280x720 output looked at by a camera at the origin with size 5: 72
// pixels a unit, the world origin at pixel (640, 360).
class RenderComponents : public ::testing::Test {
protected:
    // Puts a render system without a window into the engine, then the camera that the pixel
    // numbers in these tests assume. The camera is left at its defaults.
    void SetUp() override {
        rs = RenderSystem::InstallHeadless(engine);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
    }
    // The layer list is static and would carry over into later tests.
    void TearDown() override { SortingLayers::Set({}); }

    Renderer& r() { return rs->renderer(); }
    // One engine step also draws, so the renderer's frame commands and vertices are ready to read
    // right after it.
    void Frame() { engine.Step(1.0 / 60); }
    template <typename T>
    T* Make(const char* name, Vec2 at = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        return go->AddComponent<T>();
    }
    // Reads back the red channel of the first vertex of each group of four, in drawing order. This
    // holds for scenes made of plain quads; other shapes would break the step of four.
    std::vector<int> Tags() {
        std::vector<int> tags;
        for (const DrawCommand& c : r().frameCommands())
            for (uint32_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; v += 4)
                tags.push_back(r().frameVertices()[v].color.r);
        return tags;
    }

    Engine engine{EngineConfig{}};
    // Neither pointer owns anything. Both stay usable as long as the engine keeps the system and
    // the camera object.
    RenderSystem* rs = nullptr;
    Camera* camera = nullptr;
};

// The tolerance is in pixels. Curved shapes need a wider one, since their corner points need not
// touch the exact edge.
void ExpectRect(const Rect& got, const Rect& want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.width, want.width, tol);
    EXPECT_NEAR(got.height, want.height, tol);
}

TEST_F(RenderComponents, SpriteSitsOnItsPivotThroughTheTransform) {
    auto* s = Make<SpriteRenderer>("Sprite", {1, 1});
    s->size = {2, 1};
    // The pivot is the lower left corner, so the sprite grows to the right and up from (1, 1),
    // doubled by the scale.
    s->pivot = {0, 0};
    s->transform().SetLocalScale({2, 2});
    Frame();
    ASSERT_EQ(r().frameCommands().size(), 1u);
    // World (1, 1)..(5, 3): x 712..1000, y 144..288 (y flipped).
    ExpectRect(CommandBounds(r(), r().frameCommands()[0]), {712, 144, 288, 144});

    // The pivot stays at pixel 712 while the 288-pixel width moves to its other side: 712 - 288 =
    // 424.
    s->transform().SetLocalYaw(180.f);  // faces left: the sprite now extends to the left of its pivot
    Frame();
    ExpectRect(CommandBounds(r(), r().frameCommands()[0]), {424, 144, 288, 144});
}

TEST_F(RenderComponents, ShapesAndTintWithoutAPicture) {
    auto* circle = Make<SpriteRenderer>("Circle", {-3, 0});
    circle->shape = SpriteShape::Circle;
    circle->size = {2, 1};
    circle->color = Color(0.f, 1.f, 0.f, 0.5f);
    Frame();
    ASSERT_EQ(r().frameCommands().size(), 1u);
    // An ellipse two units wide and one high.
    ExpectRect(CommandBounds(r(), r().frameCommands()[0]), {640 - 4 * 72, 360 - 36, 144, 72}, 0.5f);
    // An alpha of 0.5 is 127.5 in a byte and rounds up to 128.
    EXPECT_EQ(r().frameVertices()[0].color, (Rgba8{0, 255, 0, 128}));

    circle->shape = SpriteShape::Polygon;
    // The three corners make a single triangle, so the count below also shows that nothing of the
    // circle is left.
    circle->polygon = {{0, 0}, {1, 0}, {0, 1}};
    Frame();
    EXPECT_EQ(r().stats().triangles, 1);
    circle->shape = SpriteShape::RoundedRectangle;
    circle->cornerRadius = 0.25f;
    Frame();
    EXPECT_GT(r().stats().triangles, 8);
}

TEST_F(RenderComponents, PictureSpritesTileAndScrollAndMissingOnesShowMagenta) {
    WarningCapture warnings;
    TempDir dir;
    // The null renderer needs the file to exist but never decodes it, so text will do for a
    // picture.
    std::ofstream(dir.path() / "water.png") << "not decoded by the null renderer";
    auto* water = Make<SpriteRenderer>("Water");
    water->SetPicture((dir.path() / "water").string());  // .png is assumed
    water->size = {4, 1};
    Frame();
    ASSERT_EQ(r().frameCommands().size(), 1u);
    EXPECT_NE(r().frameCommands()[0].texture, NO_TEXTURE);
    EXPECT_EQ(r().frameVertices().size(), 4u);

    water->textureOffset = {0.5f, 0.f};  // scrolls: pieces of the wrapped picture
    Frame();
    // Half a picture of offset puts the wrap in the middle of the sprite: two quads instead of
    // one.
    EXPECT_EQ(r().frameVertices().size(), 8u);
    water->drawMode = SpriteDrawMode::Tiled;
    water->tileSize = {1, 1};
    Frame();
    // Four one-unit tiles still shifted by half a tile: a half, three whole ones and a half make
    // five pieces.
    EXPECT_EQ(r().frameVertices().size(), 4u * 5u);

    auto* lost = Make<SpriteRenderer>("Lost", {3, 3});
    lost->SetPicture("Sprites/nothing_here");
    // Two frames, yet one warning: a missing picture is reported once, not per frame.
    Frame();
    Frame();
    EXPECT_EQ(warnings.CountContaining("nothing_here"), 1);
    bool magenta = false;
    for (const Vertex& v : r().frameVertices()) magenta |= v.color == Rgba8{255, 0, 255, 255};
    EXPECT_TRUE(magenta);
}

TEST_F(RenderComponents, SortingLayersAndOrdersDecideWhatGoesOnTop) {
    // The list runs from back to front, whatever order the sprites are made in.
    SortingLayers::Set({"Background", "Default", "Foreground"});
    struct Case {
        const char* layer;
        int order;
        int tag;
    };
    // The tag is the position in creation order and ends up in the red channel, where Tags reads
    // it back. Layer outranks order: tag 1 has order -5 but draws over tag 2 with order 10,
    // because Foreground comes after Background.
    const Case cases[] = {{"Foreground", -5, 1}, {"Background", 10, 2}, {"Default", 0, 3},
                          {"Default", -1, 4},    {"Background", 2, 5},  {"NoSuchLayer", 0, 6}};
    for (const Case& c : cases) {
        auto* s = Make<SpriteRenderer>("s");
        s->SetSortingLayerName(c.layer);
        s->SetSortingOrder(c.order);
        s->color = Color::RGBA8(static_cast<uint8_t>(c.tag), 0, 0);
    }
    WarningCapture warnings;
    Frame();
    // Unknown layers draw on Default, after the Default sprite of the same order.
    EXPECT_EQ(Tags(), (std::vector<int>{5, 2, 4, 3, 6, 1}));
}

TEST_F(RenderComponents, OnlyActiveEnabledRenderersDraw) {
    auto* a = Make<SpriteRenderer>("a");
    auto* b = Make<SpriteRenderer>("b");
    auto* c = Make<SpriteRenderer>("c");
    // Made under c, so that switching off the parent can be seen to remove both from the count.
    auto* child = GameObject::Create("child", &c->transform())->AddComponent<SpriteRenderer>();
    Frame();
    EXPECT_EQ(rs->lastRendererCount(), 4);
    a->SetEnabled(false);
    c->gameObject()->SetActive(false);  // takes its child along
    // The three ways out are tried at once: a disabled component, an inactive object and a
    // destroyed one. None of them may be collected in the next frame.
    GameObject::Destroy(b->gameObject());
    Frame();
    EXPECT_EQ(rs->lastRendererCount(), 0);
    (void)child;
}

TEST_F(RenderComponents, LinePointsInLocalSpaceFollowTheObject) {
    auto* line = Make<LineRenderer>("Beam", {2, 0});
    line->positions = {{0, 0}, {1, 0}};
    line->startWidth = line->endWidth = 0.5f;
    // The object stands 2 units to the right, which adds 144 pixels. The width of 0.5 units is 36
    // pixels, 18 on either side of the line.
    line->useWorldSpace = false;
    Frame();
    ASSERT_EQ(r().frameCommands().size(), 1u);
    ExpectRect(CommandBounds(r(), r().frameCommands()[0]), {640 + 144, 360 - 18, 72, 36});
    // The same points are now read as world positions, so the line starts at the origin again.
    line->useWorldSpace = true;
    Frame();
    ExpectRect(CommandBounds(r(), r().frameCommands()[0]), {640, 360 - 18, 72, 36});
    line->SetPosition(3, {1, 1});  // grows the list, filling with the point
    EXPECT_EQ(line->positionCount(), 4);
}

// A skeleton stand-in: a component that poses two triangles.
struct FakeSkeleton : Component, PoseSource {
    // Vertices 0 to 2 are the first triangle and 3 to 5 the second.
    std::vector<Vec2> verts{{0, 0}, {1, 0}, {0, 1}, {2, 2}, {3, 2}, {2, 3}};
    std::vector<Vec2> uvs{{0, 0}, {1, 0}, {0, 1}};
    std::string picture;
    Color color = Color::White();
    // Counts how often the renderer asks for a pose, which tells the tests which source was used
    // in a frame.
    int calls = 0;
    // Hands over pointers into this component's own vectors and picture name, so they must stay
    // unchanged until the frame is drawn.
    void GetPosedAttachments(std::vector<PosedAttachment>& out) override {
        ++calls;
        out.push_back({nullptr, color, 3, verts.data(), nullptr});
        // The second triangle starts three vertices in but takes the texture coordinates from
        // their beginning. With an empty picture name it is drawn untextured.
        out.push_back({picture.empty() ? nullptr : &picture, color, 3, verts.data() + 3, uvs.data()});
        out.push_back({nullptr, color, 2, verts.data(), nullptr});  // too few vertices: skipped
    }
};

TEST_F(RenderComponents, SkeletonDrawsWhatItsSourceHandsOver) {
    TempDir dir;
    std::ofstream(dir.path() / "arm.png") << "x";
    GameObject* go = GameObject::Create("Soldier");
    auto* skeleton = go->AddComponent<FakeSkeleton>();
    skeleton->picture = (dir.path() / "arm.png").string();
    skeleton->color = Color(1, 0, 0, 1);
    auto* sr = go->AddComponent<SkeletonRenderer>();
    // The tint multiplies the attachment's colour: red stays, and alpha becomes 1 * 0.5, or 128 in
    // a byte.
    sr->tint = Color(1, 1, 1, 0.5f);
    Frame();
    EXPECT_EQ(skeleton->calls, 1) << "found on its own object";
    // The two triangles differ in texture and cannot share a command. The attachment with two
    // vertices adds none.
    ASSERT_EQ(r().frameCommands().size(), 2u);
    EXPECT_EQ(r().frameCommands()[0].texture, NO_TEXTURE);
    EXPECT_NE(r().frameCommands()[1].texture, NO_TEXTURE);
    EXPECT_EQ(r().frameVertices()[0].color, (Rgba8{255, 0, 0, 128}));

    // A source on another object, destroyed: dropped, the own object's is used again.
    auto* other = GameObject::Create("Other")->AddComponent<FakeSkeleton>();
    // An explicit source takes the place of the one found on the same object, so the skeleton's
    // call count stands still.
    sr->SetPoseSource(other);
    Frame();
    EXPECT_EQ(other->calls, 1);
    EXPECT_EQ(skeleton->calls, 1);
    GameObject::Destroy(other->gameObject());
    Frame();
    Frame();
    // One call from the first frame plus one for each frame since the other source was destroyed:
    // the switch back loses no frame.
    EXPECT_EQ(skeleton->calls, 3);

    int fnCalls = 0;
    // A function replaces the pose source. The single triangle counted below shows that the
    // skeleton's own two are no longer drawn.
    sr->SetPoseFunction([&](std::vector<PosedAttachment>& out) {
        ++fnCalls;
        out.push_back({nullptr, Color::White(), 3, skeleton->verts.data(), nullptr});
    });
    Frame();
    EXPECT_EQ(fnCalls, 1);
    EXPECT_EQ(r().stats().triangles, 1);
}

TEST_F(RenderComponents, WorldTextIsHandedToTheRenderer) {
    auto* label = Make<TextMesh>("Damage", {1, 1});
    label->SetText("1234");
    Frame();
    EXPECT_EQ(r().stats().textDraws, 1);
    // Empty text is not handed over at all, so it does not count as a text draw.
    label->SetText("");
    Frame();
    EXPECT_EQ(r().stats().textDraws, 0);
}

TEST_F(RenderComponents, OverlayAndScreenHooks) {
    int debugCalls = 0, screenCalls = 0;
    rs->onDebugDraw.Connect([&](DebugDrawSink& sink) {
        ++debugCalls;
        const Vec2 box[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        sink.DrawPolygon(box, 4, Color(0, 1, 0, 1));
        sink.DrawCircle({2, 2}, 0.5f, Color(0, 1, 0, 1));
        sink.DrawLine({0, 0}, {3, 3}, Color::White());
        sink.DrawPoint({1, 1}, Color::White());
    });
    rs->onDrawScreen.Connect([&](Renderer& renderer) {
        ++screenCalls;
        renderer.DrawRect(Rect{0, 0, 10, 10}, Color::White(), DrawParams::Screen());
    });
    Make<SpriteRenderer>("s");
    Frame();
    // The overlay starts switched off: its hook is not called, while the screen hook runs anyway.
    EXPECT_EQ(debugCalls, 0);
    EXPECT_EQ(screenCalls, 1);
    rs->ToggleDebugOverlay();
    Frame();
    EXPECT_EQ(debugCalls, 1);
    // Sprite, then the overlay above the world, then the screen layer on top.
    ASSERT_GE(r().frameCommands().size(), 3u);
    // Layers 0, OVERLAY_LAYER - 1 and OVERLAY_LAYER keep the three kinds of drawing apart in the
    // one sorted list.
    EXPECT_EQ(r().frameCommands().front().layer(), 0);
    EXPECT_EQ(r().frameCommands()[1].layer(), OVERLAY_LAYER - 1);
    EXPECT_EQ(r().frameCommands().back().layer(), OVERLAY_LAYER);
    // Outlines keep a pixel-ish width whatever the zoom.
    const Rect line = CommandBounds(r(), r().frameCommands()[1]);
    EXPECT_GT(line.width, 72.f);

    // No camera: the world is not drawn, the screen layer still is.
    GameObject::Destroy(camera->gameObject());
    Frame();
    Frame();
    EXPECT_EQ(rs->lastCamera(), nullptr);
    EXPECT_EQ(r().frameCommands().size(), 1u);
    // One call for each of the four frames, with or without a camera.
    EXPECT_EQ(screenCalls, 4);
}

TEST_F(RenderComponents, ScreenshotFromAHeadlessRunFailsWithAReason) {
    Frame();
    std::string error;
    EXPECT_FALSE(SaveScreenshot("/tmp/zivad-never.png", &error));
    EXPECT_NE(error.find("no pixels"), std::string::npos);
}

// Uses no fixture, because the first call needs a moment without any engine. The checks run from
// the outside in: first the engine, then its render system.
TEST(RenderScreenshot, SaysSo) {
    std::string error;
    EXPECT_FALSE(SaveScreenshot("x.png", &error));
    EXPECT_NE(error.find("no engine"), std::string::npos);
    Engine engine{EngineConfig{}};
    EXPECT_FALSE(SaveScreenshot("x.png", &error));
    EXPECT_NE(error.find("no render system"), std::string::npos);
}

}  // namespace
}  // namespace zivad::test
