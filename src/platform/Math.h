/*
 * Stores vectors, colours and rectangles as plain public floats and computes on them with small
 * inline functions that keep no state. A Vector2 converts to a Vector3 implicitly with z at 0, and
 * xy() drops z again, so the Vector3 overloads of Lerp and MoveTowards also serve 2D positions.
 * Both Lerp overloads limit t through Clamp01, while LerpUnclamped skips that step. AngleDeg takes
 * its arctangent from StableMath rather than from the standard library.
 */
#pragma once
// Small value types shared by the engine and the game: vectors, colours, rectangles
// and the handful of numeric helpers the game's design names.
//
// Index of this file:
//   [SECTION] Vectors: Vector2, Vector3
//   [SECTION] Colours: Color
//   [SECTION] Rectangles: Rect
//   [SECTION] Numeric helpers: Mathf

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/StableMath.h"

// ---- [SECTION] Vectors: Vector2, Vector3 --------------------------------------------------------
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Compares components exactly, with no tolerance, so two positions reached by different
    // arithmetic may differ in the last bit and count as unequal.
    constexpr bool operator==(const Vector2&) const = default;
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Spares the square root; compare it with a squared distance, as 25 against 5 * 5 for the
    // vector (3, 4).
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less become zero instead of being divided by a tiny or zero
        // length, so callers must expect a result without direction. (3, 4) has length 5 and gives
        // (0.6, 0.8).
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Left implicit on purpose of mixed expressions: adding a Vector2 to a Vector3 leaves the z of
    // the latter unchanged.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: as the design mixes them

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr bool operator==(const Vector3&) const = default;
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

// ---- [SECTION] Colours: Color -------------------------------------------------------------------
// RGBA with components in 0..1, as sprite colours and canvas tints are set.
struct Color {
    // A default Color is opaque white, unlike the vectors and Rect, which default to zeros; use
    // clear() for a transparent one.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // 0xRRGGBB or 0xRRGGBBAA written as in a palette.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
};

// ---- [SECTION] Rectangles: Rect -----------------------------------------------------------------
// Axis-aligned rectangle; in screen space y grows upward from the bottom-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool Contains(Vector2 p) const {
        // The lower edges belong to the rectangle and the upper ones do not, so rectangles side by
        // side never both claim a point on their shared edge. With x 0 and width 10, 0 is inside
        // and 10 is outside; a zero width or height contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// ---- [SECTION] Numeric helpers: Mathf -----------------------------------------------------------
namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline float Clamp(float v, float lo, float hi) {
    // The upper bound is applied last, so hi wins if lo is greater than hi. A NaN passes through
    // unchanged.
    return std::min(std::max(v, lo), hi);
}
inline int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    // Values of t outside 0 to 1 extrapolate: from 10 to 20 with t 1.5 gives 25, where Lerp stops
    // at 20.
    return a + (b - a) * t;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    return a + (b - a) * t;
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lets callers test arrival with ==. With
    // target 10 and step 3, 0 goes to 3, but 8 goes straight to 10.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
    Vector3 d = target - cur;
    float m = d.magnitude();
    // The zero test matters when maxDelta is negative: the first test then fails even at the
    // target, and the division below would be 0 / 0.
    if (m <= maxDelta || m == 0.0f) return target;
    return cur + d / m * maxDelta;
}
inline int FloorToInt(float v) {
    // Floor comes before the cast because a cast alone truncates toward zero: -0.5 must give -1,
    // not 0. The result has to fit in an int, here and in the two functions below.
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
inline int RoundToInt(float v) {
    // Follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}
// Degrees in [0, 360), counter-clockwise from +x: the angle convention of the whole game.
inline float AngleDeg(float dx, float dy) {
    float a = StableMath::Atan2(dy, dx) * Rad2Deg;
    // Moves the negative half of the arctangent's range up by a full turn, so straight down, -90,
    // becomes 270.
    if (a < 0.0f) a += 360.0f;
    return a;
}
}  // namespace Mathf
