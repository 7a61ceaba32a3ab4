#include "paint/ClothPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen::cloth {

namespace {

// A fixed integer hash, so the grain is the same on every run and every machine.
uint32_t GrainHash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return h & 0xffff;
}

float Grain(uint32_t x, uint32_t y, uint32_t seed)
{
    return GrainHash(x, y, seed) / 65535.0f - 0.5f;
}

// The fine grain's strength for every hash value, so a pixel costs a look-up instead of a division.
const std::vector<float>& FineGrain()
{
    static const std::vector<float> table = [] {
        std::vector<float> values(65536);
        for (uint32_t i = 0; i < values.size(); ++i)
            values[i] = (i / 65535.0f - 0.5f) * 0.035f;
        return values;
    }();
    return table;
}

struct Theme {
    Rgba centre;
    Rgba edge;
};

const Theme kCloths[] = {
    { Rgba::Hex(0x2f8a4c), Rgba::Hex(0x114628) },
    { Rgba::Hex(0x2d6fb5), Rgba::Hex(0x102c55) },
    { Rgba::Hex(0x8e2a3e), Rgba::Hex(0x3d0d19) },
};

// One anti-aliased shape of a theme's pattern, blended where its distance field gives coverage.
struct Shape {
    enum class Kind { RoundRectStroke, Line, Circle } kind;
    Rgba colour;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0; // the pixels the generator visits
    Point a {}, b {}; // line ends; circle centre in a
    float cx = 0, cy = 0, hx = 0, hy = 0, radius = 0, half = 0;

    void Visit(float x0, float y0, float x1, float y1)
    {
        ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
        ix1 = std::min(kWidth, static_cast<int>(std::ceil(x1)) + 1);
        iy1 = std::min(kHeight, static_cast<int>(std::ceil(y1)) + 1);
    }

    [[nodiscard]] float Distance(float px, float py) const
    {
        switch (kind) {
        case Kind::RoundRectStroke:
            return std::abs(RoundRectDistance(px, py, cx, cy, hx, hy, radius)) - half;
        case Kind::Line:
            return SegmentDistance(px, py, a, b) - half;
        case Kind::Circle:
            return std::hypot(px - a.x, py - a.y) - radius;
        }
        return 1;
    }

    // Appends the pixel runs of row y that can be covered at all; the others would get no coverage,
    // so skipping them changes nothing. The margins are generous against rounding.
    void Runs(int y, std::vector<std::pair<int, int>>& runs) const
    {
        runs.clear();
        if (y < iy0 || y >= iy1)
            return;
        float py = static_cast<float>(y) + 0.5f;
        auto add = [&](float from, float to) {
            int start = std::max(ix0, static_cast<int>(std::floor(from)) - 1);
            int end = std::min(ix1, static_cast<int>(std::ceil(to)) + 2);
            if (start < end)
                runs.emplace_back(start, end);
        };
        const float reach = half + 2;
        if (kind == Kind::RoundRectStroke && radius > reach && std::abs(py - cy) < hy - radius - reach) {
            add(cx - hx - reach, cx - hx + reach);
            add(cx + hx - reach, cx + hx + reach);
            return;
        }
        if (kind != Kind::Line || ix1 - ix0 <= 64) {
            runs.emplace_back(ix0, ix1);
            return;
        }
        float dy = b.y - a.y;
        float t0 = 0;
        float t1 = 1;
        if (std::abs(dy) > 1e-6f) {
            t0 = std::clamp((py - reach - a.y) / dy, 0.0f, 1.0f);
            t1 = std::clamp((py + reach - a.y) / dy, 0.0f, 1.0f);
        } else if (std::abs(a.y - py) > reach) {
            return;
        }
        float xa = a.x + t0 * (b.x - a.x);
        float xb = a.x + t1 * (b.x - a.x);
        float from = std::min(xa, xb) - reach;
        float to = std::max(xa, xb) + reach;
        if (std::abs(dy) > 1e-6f) {
            // A point near the segment is near its whole line too, which crosses the row at one place.
            float dx = b.x - a.x;
            float across = reach * std::sqrt(dx * dx + dy * dy) / std::abs(dy);
            float crossing = a.x + (py - a.y) * dx / dy;
            from = std::max(from, crossing - across);
            to = std::min(to, crossing + across);
        }
        add(from, to);
    }
};

class Pattern {
public:
    void StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float lineWidth, Rgba colour)
    {
        Shape s { Shape::Kind::RoundRectStroke, colour };
        s.cx = (x0 + x1) / 2;
        s.cy = (y0 + y1) / 2;
        s.hx = (x1 - x0) / 2;
        s.hy = (y1 - y0) / 2;
        s.radius = std::min({ radius, s.hx, s.hy });
        s.half = lineWidth / 2;
        s.Visit(x0 - s.half, y0 - s.half, x1 + s.half, y1 + s.half);
        shapes.push_back(s);
    }

    void Line(Point a, Point b, float lineWidth, Rgba colour)
    {
        Shape s { Shape::Kind::Line, colour };
        s.a = a;
        s.b = b;
        s.half = lineWidth / 2;
        s.Visit(std::min(a.x, b.x) - s.half, std::min(a.y, b.y) - s.half, std::max(a.x, b.x) + s.half,
            std::max(a.y, b.y) + s.half);
        shapes.push_back(s);
    }

    void FillCircle(Point centre, float radius, Rgba colour)
    {
        Shape s { Shape::Kind::Circle, colour };
        s.a = centre;
        s.radius = radius;
        s.Visit(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
        shapes.push_back(s);
    }

    void Apply(int y, std::vector<Rgba>& row)
    {
        for (const Shape& shape : shapes) {
            shape.Runs(y, runs);
            for (auto [start, end] : runs) {
                for (int x = start; x < end; ++x) {
                    float coverage = Clamp01(0.5f - shape.Distance(x + 0.5f, y + 0.5f));
                    if (coverage > 0)
                        BlendOver(row[static_cast<size_t>(x)], shape.colour, coverage);
                }
            }
        }
    }

private:
    std::vector<Shape> shapes;
    std::vector<std::pair<int, int>> runs;
};

void Stitching(Pattern& pattern)
{
    const float inset = 34;
    const float w = static_cast<float>(kWidth);
    const float h = static_cast<float>(kHeight);
    const Rgba thread = Rgba::Hex(0xe8f5d0, 0.16f);
    pattern.StrokeRoundRect(inset, inset, w - inset, h - inset, 40, 4, thread);
    for (float x = inset + 60; x < w - inset - 60; x += 36)
        pattern.Line({ x, inset + 16 }, { x + 18, inset + 16 }, 3, thread);
    for (float x = inset + 60; x < w - inset - 60; x += 36)
        pattern.Line({ x, h - inset - 16 }, { x + 18, h - inset - 16 }, 3, thread);
    for (float y = inset + 60; y < h - inset - 60; y += 36) {
        pattern.Line({ inset + 16, y }, { inset + 16, y + 18 }, 3, thread);
        pattern.Line({ w - inset - 16, y }, { w - inset - 16, y + 18 }, 3, thread);
    }
}

void Damask(Pattern& pattern)
{
    const float w = static_cast<float>(kWidth);
    const float h = static_cast<float>(kHeight);
    const float step = 120;
    const Rgba line = Rgba::Hex(0xf2c6a0, 0.09f);
    for (float start = -h; start < w + h; start += step) {
        pattern.Line({ start, 0 }, { start + h, h }, 3, line);
        pattern.Line({ start + h, 0 }, { start, h }, 3, line);
    }
    for (float y = 0; y <= h; y += step / 2) {
        bool odd = static_cast<int>(y / (step / 2)) % 2 == 1;
        for (float x = odd ? step / 2 : 0; x <= w; x += step)
            pattern.FillCircle({ x, y }, 7, Rgba::Hex(0xf7d9b5, 0.16f));
    }
}

// The rolling swells of the ocean theme: each column's crest height, per swell.
struct Waves {
    static constexpr int kFirst = 80;
    static constexpr int kStep = 150;
    std::vector<std::vector<float>> centres;

    Waves()
    {
        const int w = kWidth;
        for (int base = kFirst; base < kHeight + 40; base += kStep) {
            std::vector<float>& column = centres.emplace_back(static_cast<size_t>(w));
            for (int x = 0; x < w; ++x) {
                float phase
                    = (static_cast<float>(x) / static_cast<float>(w)) * 2 * std::numbers::pi_v<float> * 1.5f
                    + static_cast<float>(base) * 0.013f;
                column[static_cast<size_t>(x)] = static_cast<float>(base) + std::sin(phase) * 26;
            }
        }
    }

    void Apply(int y, std::vector<Rgba>& row) const
    {
        const Rgba crest = Rgba::Hex(0x9fd4ff);
        for (size_t swell = 0; swell < centres.size(); ++swell) {
            // A crest strays at most 26 pixels from its base and is drawn 4 pixels either side.
            if (std::abs(y - (kFirst + static_cast<int>(swell) * kStep)) > 32)
                continue;
            const std::vector<float>& column = centres[swell];
            for (size_t x = 0; x < column.size(); ++x) {
                float centre = column[x];
                if (y < static_cast<int>(centre) - 4 || y > static_cast<int>(centre) + 4)
                    continue;
                float coverage
                    = std::clamp(1 - std::abs(static_cast<float>(y) + 0.5f - centre) / 3.5f, 0.0f, 1.0f);
                BlendOver(row[x], crest, coverage * 0.12f);
            }
        }
    }
};

} // namespace

// Each row is painted in one pass: the background, then only those shapes of the pattern that can
// reach it. Every pixel gets the same operations in the same order as the generator's canvas would
// give it, so the bytes come out the same either way.
void PaintRows(int theme, const std::function<void(int y, const std::vector<Rgba>& row)>& take)
{
    theme = std::clamp(theme, 0, kThemes - 1);
    const Rgba centre = kCloths[theme].centre;
    const Rgba edge = kCloths[theme].edge;
    const uint32_t seed = static_cast<uint32_t>(theme + 1);
    Pattern pattern;
    if (theme == 0)
        Stitching(pattern);
    else if (theme == 2)
        Damask(pattern);
    const Waves* waves = nullptr;
    Waves ocean;
    if (theme == 1)
        waves = &ocean;

    std::vector<Rgba> row(kWidth);
    const float cx = kWidth / 2.0f;
    const float cy = kHeight * 0.45f;
    const float reach = std::hypot(cx, kHeight * 0.55f);
    // The vignette depends on the distance from the centre column only, so each row needs it once
    // per distance.
    const int columns = static_cast<int>(cx) + 1;
    std::vector<Rgba> vignetted(static_cast<size_t>(columns));
    // The larger fleck is one value per 3 x 3 block.
    std::vector<float> fleck(static_cast<size_t>((kWidth + 2) / 3));
    const std::vector<float>& fine = FineGrain();
    for (int y = 0; y < kHeight; ++y) {
        if (y % 3 == 0) {
            for (size_t k = 0; k < fleck.size(); ++k)
                fleck[k] = Grain(static_cast<uint32_t>(k), static_cast<uint32_t>(y / 3), seed + 7) * 0.02f;
        }
        const double dy = static_cast<double>(y - cy);
        for (int k = 0; k < columns; ++k) {
            // The offsets are whole numbers, so their squares add exactly in double and the root
            // rounds as the C library's hypotf does, at a fraction of its cost.
            const double dx = static_cast<double>(k);
            float d = static_cast<float>(std::sqrt(dx * dx + dy * dy)) / reach;
            float vignette = std::clamp(d * d * 1.1f, 0.0f, 1.0f);
            vignetted[static_cast<size_t>(k)] = Rgba::Mix(centre, edge, vignette);
        }
        for (int x = 0; x < kWidth; ++x) {
            Rgba c = vignetted[static_cast<size_t>(std::abs(x - static_cast<int>(cx)))];
            float grain = fine[GrainHash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed)]
                + fleck[static_cast<size_t>(x / 3)];
            row[static_cast<size_t>(x)] = { c.r + grain, c.g + grain, c.b + grain, 1 };
        }
        pattern.Apply(y, row);
        if (waves)
            waves->Apply(y, row);
        take(y, row);
    }
}

std::vector<uint8_t> PaintRgba8(int theme)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    PaintRows(theme, [&rgba](int y, const std::vector<Rgba>& row) {
        uint8_t* out = rgba.data() + static_cast<size_t>(y) * kWidth * 4;
        for (const Rgba& p : row) {
            StoreRgba8(p, out);
            out += 4;
        }
    });
    return rgba;
}

uint64_t Fingerprint(const uint8_t* bytes, size_t size)
{
    // FNV-1a over the bytes: quick, and a changed picture changes it.
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

} // namespace artgen::cloth
