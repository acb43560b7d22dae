/*
 * Does the arithmetic for 2D vectors, colours, rectangles and plain floats, with no state shared
 * between calls. Angles are taken and returned in degrees and become radians only around the
 * trigonometric calls. Interpolation comes in two kinds: the Vec2 and Color versions run past
 * their ends when t leaves 0..1, while Mathf::Lerp clamps t first.
 */
#pragma once
// Small value types shared by every engine module.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zivad {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.f;
constexpr float RAD2DEG = 180.f / PI;

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float len = Length();
        // Vectors too short to have a dependable direction give (0, 0) instead of a division by
        // nearly zero, so callers can't count on a length of 1.
        return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
        Vec2 d = target - current;
        float len = d.Length();
        // Landing exactly on the target stops overshoot, and the tiny-length test keeps the
        // division below from dividing by zero when maxDelta is negative. From (0, 0) to (3, 4)
        // with maxDelta 1, len is 5 and the result is (0.6, 0.8).
        if (len <= maxDelta || len < 1e-6f) return target;
        return current + d / len * maxDelta;
    }
    // Angle of the vector in degrees, counter-clockwise from +x.
    float Angle() const { return std::atan2(y, x) * RAD2DEG; }
    static Vec2 FromAngle(float degrees) { return {std::cos(degrees * DEG2RAD), std::sin(degrees * DEG2RAD)}; }
    Vec2 Rotated(float degrees) const {
        float c = std::cos(degrees * DEG2RAD), s = std::sin(degrees * DEG2RAD);
        // Positive degrees turn counter-clockwise: (1, 0) by 90 becomes about (0, 1).
        return {x * c - y * s, x * s + y * c};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color RGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    // All four edges count as inside, so a point on the border of two touching rectangles is in
    // both. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

namespace Mathf {
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. The ends may run downwards: a = 10, b = 0, v =
// 4 gives 0.6.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0 and can be used as a facing factor.
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude but never drops below 1e-6, which keeps
    // comparisons near zero workable. Around 1000000 it is about 1.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Angle wrapped to (-180, 180].
inline float DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference, so both corrections are needed. From 350 to 10 the
    // difference is -340, which becomes 20.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}
}  // namespace Mathf

}  // namespace zivad
