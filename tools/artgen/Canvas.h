#pragma once

#include "paint/Pixels.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

// A colour that may change across the shape it fills (gradients, shading).
using Paint = std::function<Rgba(float x, float y)>;
[[nodiscard]] Paint Solid(Rgba colour);
[[nodiscard]] Paint VerticalGradient(float y0, Rgba top, float y1, Rgba bottom);
[[nodiscard]] Paint RadialGradient(Point centre, float radius, Rgba inner, Rgba outer);

// An RGBA picture that shapes are blended into with anti-aliased edges. Coordinates are in pixels,
// origin top-left, pixel (x, y) covering [x, x + 1) x [y, y + 1).
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    [[nodiscard]] int Width() const { return width; }
    [[nodiscard]] int Height() const { return height; }
    [[nodiscard]] Rgba At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, Rgba colour) { pixels[static_cast<size_t>(y) * width + x] = colour; }

    void Fill(Rgba colour);
    // Source-over blend of colour at pixel (x, y), weighted by coverage 0..1.
    void Blend(int x, int y, Rgba colour, float coverage);

    void FillRoundRect(float x0, float y0, float x1, float y1, float radius, const Paint& paint);
    void StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float lineWidth, Rgba colour);
    void FillCircle(Point centre, float radius, const Paint& paint);
    void StrokeCircle(Point centre, float radius, float lineWidth, Rgba colour);
    void FillEllipse(Point centre, float rx, float ry, const Paint& paint);
    void Line(Point a, Point b, float lineWidth, Rgba colour);
    // Non-zero winding fill, 4x4 samples per pixel.
    void FillPolygon(const std::vector<Point>& points, const Paint& paint);
    // A thick circular arc from angle a0 to a1 (radians, y down, clockwise on screen).
    void Arc(Point centre, float radius, float a0, float a1, float lineWidth, Rgba colour);

    // Blends another canvas with its top-left corner at (x, y), tinted multiplicatively.
    void Draw(const Canvas& source, int x, int y, Rgba tint = { 1, 1, 1, 1 });
    [[nodiscard]] Canvas Rotated180() const;
    // Box-filtered reduction to a smaller size.
    [[nodiscard]] Canvas Downscaled(int newWidth, int newHeight) const;

    // 8-bit RGBA rows, top first.
    [[nodiscard]] std::vector<uint8_t> ToRgba8() const;
    [[nodiscard]] bool IsOpaque() const;

private:
    // Fills the pixels of a box using a signed distance (negative inside) for coverage.
    void FillDistance(float x0, float y0, float x1, float y1,
        const std::function<float(float, float)>& distance, const Paint& paint);

    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
};

} // namespace artgen
