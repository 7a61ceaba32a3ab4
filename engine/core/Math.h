/*
 * Plain value types for 2D and 3D vectors, colours, rectangles and affine matrices, which the
 * maths and transform code pass by value or const reference. The small operations are inline here,
 * while building, multiplying, applying and inverting a matrix are done in Math.cpp.
 */
#pragma once

#include <array>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return { x + o.x, y + o.y }; }
    constexpr Vec2 operator-(Vec2 o) const { return { x - o.x, y - o.y }; }
    constexpr Vec2 operator*(float s) const { return { x * s, y * s }; }
    // Compares components exactly, with no tolerance, so values that differ by rounding count as
    // different.
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3 operator+(Vec3 o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr Vec3 operator-(Vec3 o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr Vec3 operator*(float s) const { return { x * s, y * s, z * s }; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vec3&) const = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    [[nodiscard]] static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    [[nodiscard]] static Color Lerp(Color x, Color y, float t)
    {
        return { x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t };
    }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A negative width or height contains nothing.
    [[nodiscard]] constexpr bool Contains(Vec2 p) const
    {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

// Column-major affine 4x4 matrix, enough for a transform hierarchy of translate, rotate, scale.
struct Mat4 {
    std::array<float, 16> m { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

    // Columns are stored one after another, so the x translation at(0, 3) is m[12].
    [[nodiscard]] float& at(int row, int col) { return m[col * 4 + row]; }
    [[nodiscard]] float at(int row, int col) const { return m[col * 4 + row]; }

    [[nodiscard]] static Mat4 TRS(Vec3 translation, Vec3 eulerDegrees, Vec3 scale);
    [[nodiscard]] Mat4 operator*(const Mat4& o) const;
    [[nodiscard]] Vec3 TransformPoint(Vec3 p) const;
    [[nodiscard]] Vec3 TransformVector(Vec3 v) const;
    // Assumes the bottom row is 0, 0, 0, 1. A matrix with a determinant near zero, such as one
    // with a zero scale, gives all zeros.
    [[nodiscard]] Mat4 Inverse() const;
};

} // namespace engine
