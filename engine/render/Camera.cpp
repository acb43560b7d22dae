/*
 * Finds the camera to draw with, maps points between world, viewport and screen, and runs the view
 * shake. The mappings build on pixelRect for the letterboxed picture, the orthographic size for
 * scale and viewCenter for the centre, so a shake moves them all together. Shake only records its
 * parameters; AdvanceShake, called from Update, moves the clock and draws the offset that
 * viewCenter adds.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace zivad {

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    for (auto& o : Engine::Current().world().objects()) {
        if (o->isPendingDestroy() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            if (!cam || !cam->enabled() || cam->isPendingDestroy()) continue;
            // A tagged camera wins at once; otherwise the scan runs to the end and the first
            // usable one is the answer.
            if (o->CompareTag(MAIN_TAG)) return cam;
            if (!first) first = cam;
        }
    }
    return first;
}

void Camera::SetOrthographicSize(float halfHeight) {
    // The floor keeps pixelsPerUnit and the viewport mapping from dividing by zero; NaN or
    // infinity leaves the old size.
    orthographicSize_ = std::isfinite(halfHeight) ? std::max(halfHeight, 0.01f) : orthographicSize_;
}

void Camera::SetAspect(float widthOverHeight) {
    if (std::isfinite(widthOverHeight) && widthOverHeight > 0.01f) aspect_ = widthOverHeight;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(screen_.width), h = static_cast<float>(screen_.height);
    if (w <= 0.f || h <= 0.f) return {};
    float pw, ph;
    // 1280x800 at 16:9 is too tall (1.6 against 1.78), so the picture is 1280x720 with 40-pixel
    // bars above and below.
    if (w / h > aspect_) {
        ph = h;
        pw = std::round(h * aspect_);
    } else {
        pw = w;
        ph = std::round(w / aspect_);
    }
    return {std::floor((w - pw) * 0.5f), std::floor((h - ph) * 0.5f), pw, ph};
}

float Camera::pixelsPerUnit() const {
    return pixelRect().height / (2.f * orthographicSize_);
}

Vec2 Camera::viewCenter() const {
    Vec2 p = gameObject() ? transform().position() : Vec2{};
    return p + shakeOffset_;
}

Rect Camera::worldView() const {
    Vec2 c = viewCenter();
    return {c.x - horizontalExtent(), c.y - verticalExtent(), 2.f * horizontalExtent(),
            2.f * verticalExtent()};
}

Affine Camera::WorldToScreenMatrix() const {
    const Rect r = pixelRect();
    const float s = pixelsPerUnit();
    const Vec2 c = viewCenter();
    Affine m;
    m.a = s;
    m.b = 0.f;
    m.c = 0.f;
    // Negative because world y runs up and screen y down. At 1280x720, size 5 and centre (0, 0), s
    // is 72 and world (1, 2) lands on (712, 216).
    m.d = -s;
    m.tx = r.x + r.width * 0.5f - c.x * s;
    m.ty = r.y + r.height * 0.5f + c.y * s;
    return m;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreenMatrix().Apply(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const float s = pixelsPerUnit();
    // With no output area the scale is 0 and cannot be divided by.
    if (!(s > 0.f)) return viewCenter();
    const Rect r = pixelRect();
    const Vec2 c = viewCenter();
    return {c.x + (screen.x - (r.x + r.width * 0.5f)) / s, c.y - (screen.y - (r.y + r.height * 0.5f)) / s};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    const Rect v = worldView();
    return {(world.x - v.x) / v.width, (world.y - v.y) / v.height};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    const Rect v = worldView();
    return {v.x + viewport.x * v.width, v.y + viewport.y * v.height};
}

float Camera::shakeAmplitude() const {
    if (!shaking() || shakeDuration_ <= 0.f) return 0.f;
    const float left = 1.f - shakeTime_ / shakeDuration_;
    // Strength 0.4 and decay 2, a quarter of the way through: 0.4 * 0.75^2 = 0.225.
    return shakeStrength_ * std::pow(std::max(left, 0.f), shakeDecay_);
}

void Camera::Shake(float strength, float duration, float decay) {
    if (!(strength > 0.f) || !(duration > 0.f) || !std::isfinite(strength) || !std::isfinite(duration))
        return;
    // Compares the faded amplitude, not the starting strength: a shake of 1 that has faded to 0.3
    // gives way to one of 0.5.
    if (shakeAmplitude() > strength) return;  // a stronger shake is still running
    shakeStrength_ = strength;
    shakeDuration_ = duration;
    shakeTime_ = 0.f;
    shakeDecay_ = std::isfinite(decay) ? std::max(decay, 0.f) : 1.f;
}

void Camera::StopShake() {
    shakeStrength_ = shakeDuration_ = shakeTime_ = 0.f;
    shakeOffset_ = {};
}

float Camera::NextRandom() {
    // xorshift64*: quick, and its own stream.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, giving 0 up to just under 1, which is then stretched to
    // start at -1.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24) * 2.f - 1.f;
}

void Camera::AdvanceShake(float dt) {
    if (!shaking()) {
        shakeOffset_ = {};
        return;
    }
    if (!(dt > 0.f)) return;  // paused: hold still
    shakeTime_ += dt;
    if (!shaking()) {
        StopShake();
        return;
    }
    const float amp = shakeAmplitude();
    shakeOffset_ = {NextRandom() * amp, NextRandom() * amp};
}

void Camera::Update() {
    AdvanceShake(Time::deltaTime());
}

}  // namespace zivad
