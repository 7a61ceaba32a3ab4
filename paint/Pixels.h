#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The pixel arithmetic of the art generator, in a header of its own because the game paints the table
// cloth with it too: both must come to the same bytes. Inline, so the game's per-pixel loops stay
// quick.
namespace artgen {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    [[nodiscard]] static Rgba Hex(uint32_t rgb, float alpha = 1)
    {
        return { ((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha };
    }
    [[nodiscard]] Rgba WithAlpha(float alpha) const { return { r, g, b, alpha }; }
    [[nodiscard]] static Rgba Mix(Rgba x, Rgba y, float t)
    {
        return { x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t };
    }
    [[nodiscard]] Rgba Scaled(float factor) const { return { r * factor, g * factor, b * factor, a }; }
};

struct Point {
    float x = 0;
    float y = 0;
};

[[nodiscard]] inline float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Source-over blend of colour into the pixel d, weighted by coverage 0..1.
inline void BlendOver(Rgba& d, Rgba colour, float coverage)
{
    float sa = colour.a * Clamp01(coverage);
    if (sa <= 0)
        return;
    float outA = sa + d.a * (1 - sa);
    if (outA <= 0) {
        d = { 0, 0, 0, 0 };
        return;
    }
    float keep = d.a * (1 - sa);
    d.r = (colour.r * sa + d.r * keep) / outA;
    d.g = (colour.g * sa + d.g * keep) / outA;
    d.b = (colour.b * sa + d.b * keep) / outA;
    d.a = outA;
}

// The 8-bit RGBA of a pixel; a fully clear one is stored as transparent black.
inline void StoreRgba8(const Rgba& p, uint8_t* out)
{
    auto toByte = [](float v) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): clamped to non-negative, where adding a half rounds
        return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
    };
    bool clear = p.a <= 0.5f / 255.0f;
    out[0] = clear ? 0 : toByte(p.r);
    out[1] = clear ? 0 : toByte(p.g);
    out[2] = clear ? 0 : toByte(p.b);
    out[3] = toByte(p.a);
}

// The signed distance (negative inside) to a rounded rectangle given by its centre and half sizes.
[[nodiscard]] inline float RoundRectDistance(
    float px, float py, float cx, float cy, float hx, float hy, float radius)
{
    float qx = std::abs(px - cx) - (hx - radius);
    float qy = std::abs(py - cy) - (hy - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The distance to the line segment from a to b.
[[nodiscard]] inline float SegmentDistance(float px, float py, Point a, Point b)
{
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0 ? Clamp01(((px - a.x) * dx + (py - a.y) * dy) / lengthSquared) : 0;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

} // namespace artgen
