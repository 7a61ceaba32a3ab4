#include "engine/core/Math.h"

#include <numbers>

namespace engine {

namespace {

// A rotation turning axis i towards axis j by that angle: about x it turns y towards z, about y it
// turns z towards x, about z it turns x towards y.
Mat4 Rotation(int i, int j, float radians)
{
    Mat4 r;
    float c = std::cos(radians), s = std::sin(radians);
    r.at(i, i) = c;
    r.at(i, j) = -s;
    r.at(j, i) = s;
    r.at(j, j) = c;
    return r;
}

Mat4 RotationX(float radians)
{
    return Rotation(1, 2, radians);
}

Mat4 RotationY(float radians)
{
    return Rotation(2, 0, radians);
}

Mat4 RotationZ(float radians)
{
    return Rotation(0, 1, radians);
}

} // namespace

Mat4 Mat4::TRS(Vec3 t, Vec3 euler, Vec3 s)
{
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    Mat4 rotation;
    // Euler angles apply z first, then x, then y, as the game's transforms expect.
    if (euler.x != 0 || euler.y != 0) {
        rotation = RotationY(euler.y * kDegToRad) * RotationX(euler.x * kDegToRad)
            * RotationZ(euler.z * kDegToRad);
    } else if (euler.z != 0) {
        rotation = RotationZ(euler.z * kDegToRad);
    }
    Mat4 r = rotation;
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += at(row, k) * o.at(k, col);
            r.at(row, col) = sum;
        }
    }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const
{
    return { at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
        at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
        at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3) };
}

Vec3 Mat4::TransformVector(Vec3 v) const
{
    return { at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
        at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z, at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z };
}

Mat4 Mat4::Inverse() const
{
    // Affine inverse: invert the upper 3x3 by cofactors, then the translation.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 r;
    if (std::abs(det) < 1e-12f) {
        r.m.fill(0);
        return r;
    }
    float inv = 1.0f / det;
    r.at(0, 0) = (e * i - f * h) * inv;
    r.at(0, 1) = (c * h - b * i) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = (f * g - d * i) * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = (c * d - a * f) * inv;
    r.at(2, 0) = (d * h - e * g) * inv;
    r.at(2, 1) = (b * g - a * h) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    Vec3 t { at(0, 3), at(1, 3), at(2, 3) };
    Vec3 it = r.TransformVector(t);
    r.at(0, 3) = -it.x;
    r.at(1, 3) = -it.y;
    r.at(2, 3) = -it.z;
    return r;
}

} // namespace engine
