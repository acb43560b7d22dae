// A known scene drawn by the SDL backend into a memory surface (software
// renderer, no video driver, no display), checked pixel by pixel with a
// tolerance: shapes, sorting, pictures (flip, scroll, missing), alpha, lines,
// world and screen text, letterboxing, screenshots and the text cache.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "RenderTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

const Rgba8 BACKGROUND{26, 51, 102, 255};
const Rgba8 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, YELLOW{255, 255, 0, 255};
const Rgba8 WHITE{255, 255, 255, 255}, BLACK{0, 0, 0, 255}, MAGENTA{255, 0, 255, 255};
const Rgba8 ORANGE{255, 128, 0, 255}, CYAN{0, 200, 255, 255}, GREY{40, 40, 40, 255};

// A 16x16 picture: the top half orange on the left and cyan on the right,
// the bottom half grey, so flips and the picture's up are both visible.
std::string MakePicture(const TempDir& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    auto fill = [&](int x, int y, int w, int h, Rgba8 c) {
        SDL_Rect r{x, y, w, h};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    };
    fill(0, 0, 8, 8, ORANGE);
    fill(8, 0, 8, 8, CYAN);
    fill(0, 8, 16, 8, GREY);
    const std::string path = (dir.path() / "quad.png").string();
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return path;
}

int CountNear(const Image& img, Rect area, Rgba8 colour, int tolerance = 40) {
    int n = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
            n += Near(img.At(x, y), colour, tolerance) ? 1 : 0;
    return n;
}

// 320x180 pixels, a camera of size 5 at the origin: 18 pixels a unit, the
// origin at pixel (160, 90). A 2x2 sprite at (x, y) covers 36x36 pixels
// centred on (160 + 18x, 90 - 18y).
class RenderOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = SdlRenderer::CreateOffscreen(size);
        if (!made) GTEST_SKIP() << "no SDL software renderer: " << made.error();
        sdl = made.value().get();
        rs = engine.AddSystem(std::make_unique<RenderSystem>(std::move(made.value())), RenderSystem::ORDER);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color::RGBA8(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    }
    SpriteRenderer* Sprite(Vec2 at, Color color, int order = 0) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<SpriteRenderer>();
        s->size = {2, 2};
        s->color = color;
        s->SetSortingOrder(order);
        return s;
    }
    Image Capture() {
        Image img;
        std::string error;
        EXPECT_TRUE(rs->renderer().CaptureFrame(img, &error)) << error;
        return img;
    }
    void ExpectPixel(const Image& img, int x, int y, Rgba8 want, int tolerance = 16) {
        EXPECT_TRUE(Near(img.At(x, y), want, tolerance))
            << "pixel (" << x << ", " << y << ") is " << Describe(img.At(x, y)) << ", expected "
            << Describe(want);
    }

    PixelSize size{320, 180};
    Engine engine{EngineConfig{}};
    SdlRenderer* sdl = nullptr;
    RenderSystem* rs = nullptr;
    Camera* camera = nullptr;
    TempDir dir;
};

TEST_F(RenderOffscreen, DrawsAKnownSceneWithTheRightColoursInTheRightPlaces) {
    const std::string picture = MakePicture(dir);
    // Row one (pixel y 36).
    Sprite({-7, 3}, Color(1, 0, 0));
    Sprite({-4, 3}, Color(0, 1, 0))->shape = SpriteShape::Circle;
    Sprite({0, 3}, Color(1, 1, 0), 0);
    Sprite({1, 3}, Color(0, 0, 1), 1);  // drawn later despite being made later: order 1 wins anyway
    auto* rounded = Sprite({4, 3}, Color::White());
    rounded->shape = SpriteShape::RoundedRectangle;
    rounded->cornerRadius = 0.8f;
    Sprite({7, 3}, Color(1, 1, 1, 0.5f));
    // Row two (pixel y 108): the picture, flipped, scrolled by half, and a missing one.
    Sprite({-7, -1}, Color::White())->SetPicture(picture);
    auto* flipped = Sprite({-4, -1}, Color::White());
    flipped->SetPicture(picture);
    flipped->flipX = true;
    auto* scrolled = Sprite({-1, -1}, Color::White());
    scrolled->SetPicture(picture);
    scrolled->textureOffset = {0.5f, 0.f};
    WarningCapture warnings;
    Sprite({2, -1}, Color::White())->SetPicture("Sprites/not_there");
    auto* label = GameObject::Create("Label")->AddComponent<TextMesh>();
    label->transform().SetPosition({6, -1});
    label->SetText("42");
    label->size = 1.5f;
    label->color = Color(1, 1, 0);
    // Row three (pixel y 162): a line and screen-space text and gradient.
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = {{-8, -4}, {-2, -4}};
    line->startWidth = line->endWidth = 0.5f;
    rs->onDrawScreen.Connect([](Renderer& r) {
        r.DrawText(FONT_BOLD, 20.f, "ZIVAD", {240, 162}, Color::White(), TextAlign::MiddleCenter);
        r.DrawGradientQuad(Affine{}, Rect{280, 0, 40, 10}, Color::Black(), Color::White(), Color::White(),
                           Color::Black(), DrawParams::Screen());
    });

    engine.Step(1.0 / 60);
    const Image img = Capture();
    ASSERT_EQ(img.width, 320);
    // For a person to look at: ZIVAD_RENDER_TEST_OUT=folder keeps the frame.
    if (const char* out = std::getenv("ZIVAD_RENDER_TEST_OUT")) {
        EXPECT_TRUE(rs->SaveScreenshot((std::filesystem::path(out) / "offscreen_scene.png").string()));
    }

    ExpectPixel(img, 5, 5, BACKGROUND);
    ExpectPixel(img, 34, 36, RED);
    ExpectPixel(img, 88, 36, GREEN);
    ExpectPixel(img, 88 + 14, 36, GREEN);            // inside the circle
    ExpectPixel(img, 88 + 16, 36 - 16, BACKGROUND);  // the corner of its box is not
    ExpectPixel(img, 150, 36, YELLOW);
    ExpectPixel(img, 170, 36, BLUE);  // where they overlap, the higher order is on top
    ExpectPixel(img, 190, 36, BLUE);
    ExpectPixel(img, 232, 36, WHITE);
    ExpectPixel(img, 232 - 17, 36 - 17, BACKGROUND);          // rounded corner
    ExpectPixel(img, 286, 36, Rgba8{140, 153, 178, 255}, 6);  // half white over the background

    ExpectPixel(img, 25, 99, ORANGE);
    ExpectPixel(img, 43, 99, CYAN);
    ExpectPixel(img, 34, 117, GREY);  // the picture's top row is up on screen
    ExpectPixel(img, 79, 99, CYAN);
    ExpectPixel(img, 97, 99, ORANGE);
    ExpectPixel(img, 133, 99, CYAN);  // scrolled half a picture: its right half shows first
    ExpectPixel(img, 151, 99, ORANGE);
    ExpectPixel(img, 196, 108, MAGENTA);
    EXPECT_EQ(warnings.CountContaining("not_there"), 1);
    EXPECT_GT(CountNear(img, {240, 90, 56, 36}, YELLOW), 40) << "the world label is drawn";
    EXPECT_EQ(CountNear(img, {200, 130, 110, 14}, YELLOW), 0) << "and nowhere below its box";

    ExpectPixel(img, 70, 162, WHITE);
    ExpectPixel(img, 70, 150, BACKGROUND);
    EXPECT_GT(CountNear(img, {190, 150, 100, 25}, WHITE), 60) << "the screen label is drawn";
    EXPECT_EQ(CountNear(img, {150, 150, 35, 25}, WHITE), 0) << "and centred where asked";
    EXPECT_LT(img.At(283, 5).r, 60);
    EXPECT_GT(img.At(316, 5).r, 190);
}

TEST_F(RenderOffscreen, LetterboxBarsStayBlackAndClipTheWorld) {
    auto made = SdlRenderer::CreateOffscreen({400, 180});
    ASSERT_TRUE(made) << made.error();
    rs = engine.AddSystem(std::make_unique<RenderSystem>(std::move(made.value())), RenderSystem::ORDER + 1);
    // Half off the left edge of the picture: x from 20 to 56 in a view that starts at 40.
    Sprite({-9, 0}, Color(1, 0, 0));
    engine.Step(1.0 / 60);
    const Image img = Capture();
    ASSERT_EQ(img.width, 400);
    ExpectPixel(img, 10, 10, BLACK);
    ExpectPixel(img, 390, 170, BLACK);
    ExpectPixel(img, 30, 90, BLACK);
    ExpectPixel(img, 45, 90, RED);
    ExpectPixel(img, 200, 90, BACKGROUND);
    EXPECT_FLOAT_EQ(camera->pixelRect().x, 40.f);
}

TEST_F(RenderOffscreen, ScreenshotWritesAPngOrSaysWhyNot) {
    Sprite({0, 0}, Color(0, 1, 0));
    std::string error;
    EXPECT_FALSE(rs->SaveScreenshot((dir.path() / "early.png").string(), &error)) << "nothing drawn yet";
    EXPECT_NE(error.find("no finished frame"), std::string::npos);

    engine.Step(1.0 / 60);
    const std::string path = (dir.path() / "shots" / "frame.png").string();  // the folder is made
    ASSERT_TRUE(SaveScreenshot(path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 320);
    EXPECT_EQ(rgba->h, 180);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels);
    auto at = [&](int x, int y) {
        const uint8_t* q = p + y * rgba->pitch + x * 4;
        return Rgba8{q[0], q[1], q[2], q[3]};
    };
    EXPECT_TRUE(Near(at(160, 90), GREEN)) << Describe(at(160, 90));
    EXPECT_TRUE(Near(at(5, 5), BACKGROUND)) << Describe(at(5, 5));
    SDL_FreeSurface(rgba);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // A folder that cannot be made (a file is in the way) and no name at all.
    EXPECT_FALSE(SaveScreenshot((dir.path() / "shots" / "frame.png" / "no.png").string(), &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_FALSE(SaveScreenshot("", &error));
    EXPECT_NE(error.find("no file name"), std::string::npos) << error;
}

TEST_F(RenderOffscreen, TextsOfTheFrameSurviveAFullCache) {
    sdl->SetTextCacheCapacity(4);
    rs->onDrawScreen.Connect([](Renderer& r) {
        for (int i = 0; i < 10; ++i)
            r.DrawText(FONT_REGULAR, 14.f, std::to_string(1000 + i), {16.f + 30.f * i, 20.f}, Color::White(),
                       TextAlign::UpperLeft);
    });
    engine.Step(1.0 / 60);
    EXPECT_EQ(sdl->textCacheSize(), 10u) << "over capacity while the frame needs them";
    const Image img = Capture();
    for (int i = 0; i < 10; ++i)
        EXPECT_GT(CountNear(img, {16.f + 30.f * i, 20.f, 30.f, 18.f}, WHITE, 60), 8) << "label " << i;
    rs->onDrawScreen.Clear();
    engine.Step(1.0 / 60);
    EXPECT_LE(sdl->textCacheSize(), 4u) << "trimmed once the frame let go";
}

// Ink bounds of everything brighter than the background in an area.
Rect InkBounds(const Image& img, Rect area) {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
            if (img.At(x, y).r > 160) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

TEST_F(RenderOffscreen, WorldTextSitsOnItsAnchorAndReadsTheRightWayWhenMirrored) {
    auto makeL = [&](Vec2 at, bool mirrored) {
        GameObject* go = GameObject::Create("Label");
        go->transform().SetPosition(at);
        if (mirrored) go->transform().SetLocalYaw(180.f);  // a unit facing left
        auto* t = go->AddComponent<TextMesh>();
        t->SetText("L");
        t->size = 3.f;  // 54 pixels
        t->alignment = TextAlign::UpperLeft;
        return t;
    };
    makeL({-4, 0}, false);  // anchor at pixel (88, 90)
    makeL({4, 0}, true);    // anchor at pixel (232, 90)
    engine.Step(1.0 / 60);
    const Image img = Capture();
    for (const float anchorX : {88.f, 232.f}) {
        const Rect ink = InkBounds(img, {anchorX - 60, 20, 120, 140});
        ASSERT_GT(ink.width, 10.f) << "label at " << anchorX;
        EXPECT_GE(ink.x, anchorX - 1) << "upper left: the text starts at the anchor and runs right";
        EXPECT_GE(ink.y, 90 - 1) << "and hangs below it";
        EXPECT_LT(ink.y, 90 + 20);
        // The L's upright is on its left: more ink in the left quarter than the right.
        const int left = CountNear(img, {ink.x, ink.y, ink.width / 4, ink.height}, WHITE, 90);
        const int right =
            CountNear(img, {ink.x + ink.width * 3 / 4, ink.y, ink.width / 4, ink.height}, WHITE, 90);
        EXPECT_GT(left, 2 * right) << "label at " << anchorX << " reads mirrored";
    }
}

TEST_F(RenderOffscreen, CircleParticlesAreRoundDiscs) {
    ParticleSettings s;
    s.maxParticles = 1;
    s.emissionRate = 0.f;
    s.lifetimeMin = s.lifetimeMax = 100.f;
    s.speedMin = s.speedMax = 0.f;
    s.sizeMin = s.sizeMax = 2.f;  // 36 pixels across
    s.colorOverLife = ParticleGradient::Of(Color(1, 0, 0), Color(1, 0, 0));
    auto* ps = GameObject::Create("Dot")->AddComponent<ParticleSystem>();
    ps->Configure(s);
    ps->Emit(1);
    engine.Step(1.0 / 60);
    const Image img = Capture();
    ExpectPixel(img, 160, 90, RED);
    ExpectPixel(img, 160 + 12, 90, RED);
    ExpectPixel(img, 160 + 16, 90 - 16, BACKGROUND);
}

TEST_F(RenderOffscreen, OddTextNeitherCrashesNorStopsTheFrame) {
    WarningCapture warnings;
    const std::string longText(20000, 'W');  // wider than most GPUs' largest texture
    rs->onDrawScreen.Connect([&](Renderer& r) {
        r.DrawText(FONT_REGULAR, 16.f, "bad \xff\xfe utf-8 \xc3", {10, 10}, Color::White(),
                   TextAlign::UpperLeft);
        r.DrawText(FONT_REGULAR, 16.f, longText, {10, 40}, Color::White(), TextAlign::UpperLeft);
        r.DrawText(FONT_REGULAR, 1e9f, "huge", {10, 70}, Color::White(), TextAlign::UpperLeft);
        r.DrawText(FONT_REGULAR, -3.f, "negative", {10, 70}, Color::White(), TextAlign::UpperLeft);
        r.DrawText(FONT_REGULAR, NAN, "nan", {10, 70}, Color::White(), TextAlign::UpperLeft);
        r.DrawText("Missing-Font", 16.f, "x", {10, 70}, Color::White(), TextAlign::UpperLeft);
        r.DrawRect(Rect{300, 160, 10, 10}, Color(0, 1, 0), DrawParams::Screen());
    });
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    ExpectPixel(Capture(), 305, 165, GREEN);
    EXPECT_EQ(warnings.CountContaining("Missing-Font"), 1);
    EXPECT_EQ(warnings.CountContaining("4096"), 1);
    EXPECT_EQ(rs->renderer().MeasureText(FONT_REGULAR, NAN, "x").x, 0.f);
}

TEST_F(RenderOffscreen, SameLabelIsRenderedOnceAndReused) {
    auto* label = GameObject::Create("Label")->AddComponent<TextMesh>();
    label->SetText("999");
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(sdl->textCacheSize(), 1u);
    label->alpha = 0.5f;  // fading does not make new textures
    engine.Step(1.0 / 60);
    EXPECT_EQ(sdl->textCacheSize(), 1u);
    label->color = Color(1, 0, 0);
    engine.Step(1.0 / 60);
    EXPECT_EQ(sdl->textCacheSize(), 2u);
}

}  // namespace
}  // namespace zivad::test
