#pragma once
// The orthographic camera. orthographicSize is half the visible height in
// world units; the width follows from the aspect (16:9), and the window area
// outside that picture is left black (letterboxing). Its position comes from
// its transform (rotation and scale are not used) plus the shake offset.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"

namespace zivad {

class Camera : public Component {
public:
    static constexpr float ASPECT_16_9 = 16.f / 9.f;
    static constexpr const char* MAIN_TAG = "MainCamera";

    // The camera the render system draws with: the first active one tagged
    // "MainCamera", else the first active one; nullptr without one.
    static Camera* Main();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight);
    float aspect() const { return aspect_; }
    void SetAspect(float widthOverHeight);
    Color backgroundColor = Color::RGBA8(49, 77, 121);

    // The output in pixels; the render system sets it every frame. Until
    // then it is 1280x720.
    void SetScreenSize(PixelSize size) { screen_ = size; }
    PixelSize screenSize() const { return screen_; }
    // The area of the screen the picture fills, in screen pixels.
    Rect pixelRect() const;
    float pixelsPerUnit() const;
    float verticalExtent() const { return orthographicSize_; }
    float horizontalExtent() const { return orthographicSize_ * aspect_; }

    // Where the view is centred this frame: the transform plus the shake.
    Vec2 viewCenter() const;
    // The visible world rectangle (x, y at its lower left).
    Rect worldView() const;
    Affine WorldToScreenMatrix() const;
    // Screen points are pixels of the output, origin top-left, y down.
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    // Viewport points run 0..1 over the picture, (0, 0) at its lower left.
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;

    // Shakes the view by up to `strength` world units on each axis, fading to
    // nothing over `duration` seconds of game time: amplitude =
    // strength * (1 - t / duration)^decay (1 linear, 2 quicker, 0 flat).
    // A new shake replaces the running one unless that one is still stronger.
    void Shake(float strength, float duration, float decay = 1.f);
    void StopShake();
    bool shaking() const { return shakeTime_ < shakeDuration_; }
    float shakeAmplitude() const;
    Vec2 shakeOffset() const { return shakeOffset_; }
    void SetShakeSeed(uint64_t seed) { rng_ = seed ? seed : 1; }
    // Moves the shake on by dt seconds; Update does it with the frame's game time.
    void AdvanceShake(float dt);

    void Update() override;

private:
    float NextRandom();  // uniform in [-1, 1]

    float orthographicSize_ = 5.f;
    float aspect_ = ASPECT_16_9;
    PixelSize screen_{1280, 720};
    float shakeStrength_ = 0.f;
    float shakeDuration_ = 0.f;
    float shakeTime_ = 0.f;
    float shakeDecay_ = 1.f;
    Vec2 shakeOffset_{};
    // Its own generator: effects must not take draws from the game's.
    uint64_t rng_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace zivad
