/*
 * Draws shapes, gradients and other canvases into an array of Rgba pixels. Simple shapes pass a
 * bounding box and a signed distance to FillDistance, while polygons, and arcs turned into
 * polygons, are sampled on a fine grid. Both routes end in Blend, which clips to the canvas and
 * lays the colour over what is already there, so the order of drawing matters. Rotating and
 * downscaling return new canvases and leave the source as it was.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Paint Solid(Rgba colour)
{
    return [colour](float, float) { return colour; };
}

Paint VerticalGradient(float y0, Rgba top, float y1, Rgba bottom)
{
    // Clamping holds the end colours beyond y0 and y1, which must differ because their difference
    // divides. From 92 to 146, y = 119 gives 27 / 54 = 0.5, an even mix.
    return [=](float, float y) { return Rgba::Mix(top, bottom, Clamp01((y - y0) / (y1 - y0))); };
}

Paint RadialGradient(Point centre, float radius, Rgba inner, Rgba outer)
{
    return [=](float x, float y) {
        return Rgba::Mix(inner, outer, Clamp01(std::hypot(x - centre.x, y - centre.y) / radius));
    };
}

Canvas::Canvas(int width, int height)
    : width(width)
    , height(height)
    , pixels(static_cast<size_t>(width) * height, Rgba { 0, 0, 0, 0 })
{
}

void Canvas::Fill(Rgba colour)
{
    std::fill(pixels.begin(), pixels.end(), colour);
}

void Canvas::Blend(int x, int y, Rgba colour, float coverage)
{
    // Clipping here lets callers place shapes and canvases partly off the picture, at negative
    // positions too.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    BlendOver(pixels[static_cast<size_t>(y) * width + x], colour, coverage);
}

void Canvas::FillDistance(float x0, float y0, float x1, float y1,
    const std::function<float(float, float)>& distance, const Paint& paint)
{
    // The box grows by a pixel on each side, because a pixel whose centre lies just outside the
    // shape still gets some coverage. It is then cut to the canvas.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(width, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(height, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            float px = x + 0.5f;
            float py = y + 0.5f;
            // Coverage fades over one pixel across the edge: a distance of -0.5 or less gives 1, 0
            // gives 0.5, and 0.5 or more gives 0.
            float coverage = Clamp01(0.5f - distance(px, py));
            if (coverage > 0)
                Blend(x, y, paint(px, py), coverage);
        }
    }
}

void Canvas::FillRoundRect(float x0, float y0, float x1, float y1, float radius, const Paint& paint)
{
    float cx = (x0 + x1) / 2;
    float cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2;
    float hy = (y1 - y0) / 2;
    // A corner cannot be rounder than half the shorter side: a 10 by 4 box asked for radius 5 gets
    // 2.
    radius = std::min({ radius, hx, hy });
    FillDistance(
        x0, y0, x1, y1, [=](float px, float py) { return RoundRectDistance(px, py, cx, cy, hx, hy, radius); },
        paint);
}

void Canvas::StrokeRoundRect(
    float x0, float y0, float x1, float y1, float radius, float lineWidth, Rgba colour)
{
    float cx = (x0 + x1) / 2;
    float cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2;
    float hy = (y1 - y0) / 2;
    radius = std::min({ radius, hx, hy });
    float half = lineWidth / 2;
    FillDistance(
        x0 - half, y0 - half, x1 + half, y1 + half,
        [=](float px, float py) {
            // Taking the absolute distance turns the outline into a band reaching half the line
            // width to either side. For a width of 3, a point 1 pixel off the outline gives 1 -
            // 1.5 = -0.5, which is full coverage.
            return std::abs(RoundRectDistance(px, py, cx, cy, hx, hy, radius)) - half;
        },
        Solid(colour));
}

void Canvas::FillCircle(Point centre, float radius, const Paint& paint)
{
    FillDistance(
        centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
        [=](float px, float py) { return std::hypot(px - centre.x, py - centre.y) - radius; }, paint);
}

void Canvas::StrokeCircle(Point centre, float radius, float lineWidth, Rgba colour)
{
    float half = lineWidth / 2;
    // The line straddles the radius, so the box must reach half a line width beyond it.
    float outer = radius + half;
    FillDistance(
        centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer,
        [=](float px, float py) {
            return std::abs(std::hypot(px - centre.x, py - centre.y) - radius) - half;
        },
        Solid(colour));
}

void Canvas::FillEllipse(Point centre, float rx, float ry, const Paint& paint)
{
    // Scaling the circle distance by the smaller radius is close enough for anti-aliasing.
    float scale = std::min(rx, ry);
    FillDistance(
        centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry,
        [=](float px, float py) {
            float nx = (px - centre.x) / rx;
            float ny = (py - centre.y) / ry;
            // With rx 15 and ry 9, a point 1.5 pixels past the wide end gives (1.1 - 1) * 9 = 0.9,
            // so the edge is slightly softer there than at the narrow sides.
            return (std::sqrt(nx * nx + ny * ny) - 1) * scale;
        },
        paint);
}

void Canvas::Line(Point a, Point b, float lineWidth, Rgba colour)
{
    float half = lineWidth / 2;
    FillDistance(
        std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
        std::max(a.y, b.y) + half, [=](float px, float py) { return SegmentDistance(px, py, a, b) - half; },
        Solid(colour));
}

// Crosses each pixel row with four sample lines, sorts where the edges cut each line, and counts
// the winding from left to right. The share of samples inside becomes the pixel's coverage.
void Canvas::FillPolygon(const std::vector<Point>& points, const Paint& paint)
{
    if (points.size() < 3)
        return;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int ix0 = std::max(0, static_cast<int>(std::floor(minX)));
    int iy0 = std::max(0, static_cast<int>(std::floor(minY)));
    int ix1 = std::min(width, static_cast<int>(std::ceil(maxX)));
    int iy1 = std::min(height, static_cast<int>(std::ceil(maxY)));
    // Besides saving work, this keeps a negative width from being cast to a huge buffer size
    // below.
    if (ix1 <= ix0 || iy1 <= iy0)
        return;
    constexpr int kSamples = 4;
    std::vector<float> coverage(static_cast<size_t>(ix1 - ix0));
    std::vector<std::pair<float, int>> crossings;
    for (int y = iy0; y < iy1; ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        for (int s = 0; s < kSamples; ++s) {
            // Samples sit in the middle of their quarter: 0.125, 0.375, 0.625 and 0.875 into the
            // pixel.
            float sy = y + (s + 0.5f) / kSamples;
            crossings.clear();
            for (size_t i = 0; i < points.size(); ++i) {
                Point a = points[i];
                Point b = points[(i + 1) % points.size()];
                // The one-sided comparison counts a corner lying exactly on the sample line once
                // where the outline passes through it. It also skips level edges, so the division
                // below never has a zero divisor.
                if ((a.y <= sy) == (b.y <= sy))
                    continue;
                float x = a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x);
                crossings.push_back({ x, b.y > a.y ? 1 : -1 });
            }
            std::sort(crossings.begin(), crossings.end());
            for (int xs = 0; xs < (ix1 - ix0) * kSamples; ++xs) {
                float sx = ix0 + (xs + 0.5f) / kSamples;
                int winding = 0;
                for (const auto& [cx, dir] : crossings) {
                    // The crossings are sorted by x, so the first one past the sample ends the
                    // count.
                    if (cx > sx)
                        break;
                    winding += dir;
                }
                // Each sample is worth 1/16, so a pixel with 8 samples inside gets 0.5.
                if (winding != 0)
                    coverage[static_cast<size_t>(xs / kSamples)] += 1.0f / (kSamples * kSamples);
            }
        }
        for (int x = ix0; x < ix1; ++x) {
            float c = coverage[static_cast<size_t>(x - ix0)];
            if (c > 0)
                Blend(x, y, paint(x + 0.5f, y + 0.5f), c);
        }
    }
}

// Walks the outer edge from a0 to a1 and then the inner edge back, 65 points each way. The second
// pass must run in reverse, or the outline would cross itself.
void Canvas::Arc(Point centre, float radius, float a0, float a1, float lineWidth, Rgba colour)
{
    std::vector<Point> outline;
    constexpr int kSteps = 64;
    for (int i = 0; i <= kSteps; ++i) {
        float a = a0 + (a1 - a0) * i / kSteps;
        outline.push_back({ centre.x + std::cos(a) * (radius + lineWidth / 2),
            centre.y + std::sin(a) * (radius + lineWidth / 2) });
    }
    for (int i = kSteps; i >= 0; --i) {
        float a = a0 + (a1 - a0) * i / kSteps;
        outline.push_back({ centre.x + std::cos(a) * (radius - lineWidth / 2),
            centre.y + std::sin(a) * (radius - lineWidth / 2) });
    }
    FillPolygon(outline, Solid(colour));
}

void Canvas::Draw(const Canvas& source, int x, int y, Rgba tint)
{
    for (int sy = 0; sy < source.height; ++sy) {
        for (int sx = 0; sx < source.width; ++sx) {
            Rgba c = source.At(sx, sy);
            if (c.a <= 0)
                continue;
            // The tint multiplies each channel, so a white source takes on the tint's colour and
            // keeps its own alpha when the tint is opaque.
            Blend(x + sx, y + sy, { c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a }, 1);
        }
    }
}

Canvas Canvas::Rotated180() const
{
    Canvas out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.Set(width - 1 - x, height - 1 - y, At(x, y));
    return out;
}

Canvas Canvas::Downscaled(int newWidth, int newHeight) const
{
    Canvas out(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y) {
        // Neighbouring boxes share their bounds, so when shrinking each source row is used once: 5
        // rows into 2 gives rows 0-1 and 2-4. The max keeps at least one row per box if the new
        // size is larger.
        int sy0 = y * height / newHeight;
        int sy1 = std::max(sy0 + 1, (y + 1) * height / newHeight);
        for (int x = 0; x < newWidth; ++x) {
            int sx0 = x * width / newWidth;
            int sx1 = std::max(sx0 + 1, (x + 1) * width / newWidth);
            // Average in premultiplied form so transparent pixels do not darken the edges.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    Rgba c = At(sx, sy);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            float n = static_cast<float>((sy1 - sy0) * (sx1 - sx0));
            // Colour is divided by the summed alpha to undo the weighting, but alpha by the pixel
            // count. One opaque red pixel among three clear ones gives full red at alpha 0.25. A
            // fully clear box is handled apart to avoid dividing by zero.
            out.Set(x, y, a > 0 ? Rgba { r / a, g / a, b / a, a / n } : Rgba { 0, 0, 0, 0 });
        }
    }
    return out;
}

std::vector<uint8_t> Canvas::ToRgba8() const
{
    std::vector<uint8_t> out(pixels.size() * 4);
    uint8_t* o = out.data();
    for (const Rgba& p : pixels) {
        StoreRgba8(p, o);
        o += 4;
    }
    return out;
}

bool Canvas::IsOpaque() const
{
    // Allows half an 8-bit step of slack, so an alpha of 0.999 still counts as opaque. An empty
    // canvas counts as opaque too.
    return std::all_of(
        pixels.begin(), pixels.end(), [](const Rgba& p) { return p.a >= 1.0f - 0.5f / 255.0f; });
}

} // namespace artgen
