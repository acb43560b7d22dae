// The orthographic camera: letterboxing, world/screen conversion, shake.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace zivad::test {
namespace {

class RenderCamera : public ::testing::Test {
protected:
    // The time scale is static and outlives the engine member, so a slowed or paused clock would
    // leak into the next test.
    void TearDown() override { Time::SetTimeScale(1.f); }
    Engine engine{EngineConfig{}};
    // A null tag leaves the object untagged, which MainPrefersTheTaggedActiveCamera relies on for
    // its plain camera.
    Camera* MakeCamera(Vec2 at = {}, const char* tag = nullptr) {
        GameObject* go = GameObject::Create("Camera");
        if (tag) go->SetTag(tag);
        go->transform().SetPosition(at);
        return go->AddComponent<Camera>();
    }
};

TEST_F(RenderCamera, LetterboxesSixteenByNineIntoAnyScreen) {
    struct Case {
        int w, h;
        Rect expected;
    };
    // The picture takes the largest 16:9 area, in whole pixels. For 1000x1000 the height is 1000 *
    // 9 / 16 = 562.5, rounded to 563, and the bar above is (1000 - 563) / 2 = 218.5, cut to 218. A
    // screen of no size gives an empty rectangle.
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},  {1920, 1080, {0, 0, 1920, 1080}},  {2560, 720, {640, 0, 1280, 720}},
        {1280, 800, {0, 40, 1280, 720}}, {1000, 1000, {0, 218, 1000, 563}}, {0, 0, {0, 0, 0, 0}},
    };
    // One camera goes through all the sizes, so a rectangle kept from the previous size would show
    // up.
    Camera* cam = MakeCamera();
    for (const Case& c : cases) {
        cam->SetScreenSize({c.w, c.h});
        const Rect r = cam->pixelRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST_F(RenderCamera, ConvertsBetweenWorldAndScreenBothWays) {
    Camera* cam = MakeCamera({10, 3});
    cam->SetOrthographicSize(4.f);
    cam->SetScreenSize({1280, 800});  // 40-pixel bars above and below
    // The size is half the view's height: 720 picture pixels over 2 * 4 units make 90.
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 90.f);
    EXPECT_FLOAT_EQ(cam->horizontalExtent(), 4.f * 16.f / 9.f);
    const Vec2 centre = cam->WorldToScreenPoint({10, 3});
    EXPECT_FLOAT_EQ(centre.x, 640.f);
    // The 40-pixel bar plus half of the 720-pixel picture.
    EXPECT_FLOAT_EQ(centre.y, 400.f);
    const Vec2 upperRight = cam->WorldToScreenPoint({10 + cam->horizontalExtent(), 3 + 4});
    EXPECT_NEAR(upperRight.x, 1280.f, 1e-3f);
    EXPECT_NEAR(upperRight.y, 40.f, 1e-3f);  // y up in the world is y down on screen
    for (Vec2 p : {Vec2{0, 0}, Vec2{-7.5f, 12.25f}, Vec2{13, 1}}) {
        const Vec2 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
        const Vec2 vp = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p));
        EXPECT_NEAR(vp.x, p.x, 1e-4f);
    }
    // Viewport points start at (0, 0) in the lower left, here 4 units below the centre at y = 3.
    const Vec2 lowerLeft = cam->WorldToViewportPoint({10 - cam->horizontalExtent(), -1});
    EXPECT_NEAR(lowerLeft.x, 0.f, 1e-5f);
    EXPECT_NEAR(lowerLeft.y, 0.f, 1e-5f);
    cam->SetOrthographicSize(-3.f);  // nonsense stays usable
    EXPECT_GT(cam->orthographicSize(), 0.f);
}

TEST_F(RenderCamera, ShakeFadesOnGameTimeAndKeepsTheStrongerOne) {
    Camera* cam = MakeCamera({2, 2});
    engine.Step(1.0 / 60);  // started
    cam->Shake(1.f, 1.f);
    EXPECT_TRUE(cam->shaking());
    // Frames of a quarter second: the engine caps a frame at a third.
    engine.Step(0.25);
    engine.Step(0.25);
    // Half of the one-second shake has passed and the default fade is linear, so half the strength
    // is left.
    EXPECT_NEAR(cam->shakeAmplitude(), 0.5f, 1e-4f);
    EXPECT_LE(std::fabs(cam->shakeOffset().x), 0.5f);
    EXPECT_LE(std::fabs(cam->shakeOffset().y), 0.5f);
    EXPECT_GT(cam->shakeOffset().SqrLength(), 0.f);
    // The shake is added to the view centre, on top of the object's own position.
    EXPECT_EQ(cam->viewCenter(), Vec2(2, 2) + cam->shakeOffset());

    cam->Shake(0.2f, 5.f);  // weaker than what is left: ignored
    EXPECT_NEAR(cam->shakeAmplitude(), 0.5f, 1e-4f);

    Time::SetTimeScale(0.f);  // paused game: the shake holds
    const Vec2 held = cam->shakeOffset();
    engine.Step(0.25);
    EXPECT_NEAR(cam->shakeAmplitude(), 0.5f, 1e-4f);
    EXPECT_EQ(cam->shakeOffset(), held);
    Time::SetTimeScale(1.f);

    engine.Step(0.25);
    // Together the unpaused steps make 0.25 * 3 + 0.3 = 1.05 seconds, just past the end of the
    // shake.
    engine.Step(0.3);
    EXPECT_FALSE(cam->shaking());
    EXPECT_EQ(cam->viewCenter(), Vec2(2, 2));

    cam->Shake(1.f, 1.f, 2.f);  // quicker fade
    // The third argument of Shake acts as a power on what is left: (1 - 0.5) squared is 0.25.
    cam->AdvanceShake(0.5f);
    EXPECT_NEAR(cam->shakeAmplitude(), 0.25f, 1e-4f);
    cam->Shake(0.3f, 0.5f);  // stronger than the 0.25 left: replaces it
    EXPECT_NEAR(cam->shakeAmplitude(), 0.3f, 1e-4f);
    // Neither a NaN strength nor a zero duration may replace the running shake.
    cam->Shake(NAN, 1.f);
    cam->Shake(1.f, 0.f);
    EXPECT_NEAR(cam->shakeAmplitude(), 0.3f, 1e-4f);
}

TEST_F(RenderCamera, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* plain = MakeCamera();
    EXPECT_EQ(Camera::Main(), plain);
    // Made second, so it must win by its tag and not by its age.
    Camera* tagged = MakeCamera({}, Camera::MAIN_TAG);
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), plain);
    // A disabled component on an active object does not count either, which leaves no camera at
    // all.
    plain->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace zivad::test
