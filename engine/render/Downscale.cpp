#include "engine/render/Downscale.h"

#include "engine/render/Texel.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Which source texels (and how much of each) make up each of count texels that cover size source
// texels: the source length each one stands for, as fractions of it.
struct Footprint {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Footprint> Footprints(int size, int count)
{
    std::vector<Footprint> result(static_cast<size_t>(count));
    double span = static_cast<double>(size) / count;
    for (int d = 0; d < count; ++d) {
        double from = d * span;
        double to = (d + 1) * span;
        Footprint& footprint = result[static_cast<size_t>(d)];
        footprint.first = static_cast<int>(std::floor(from));
        int last = std::min(size - 1, static_cast<int>(std::ceil(to)) - 1);
        for (int i = footprint.first; i <= last; ++i) {
            double covered = std::min<double>(to, i + 1) - std::max<double>(from, i);
            footprint.weights.push_back(static_cast<float>(std::max(0.0, covered) / span));
        }
    }
    return result;
}

// A picture halved both ways: each texel is the alpha-weighted mean of a block of two by two, in
// whole numbers. The weights of the general case are then all a half and its sums exact, so this
// gives the same texels, rounded the same way, at a fraction of the cost (the table's cloth is halved
// for every window of half the canvas's size, before its first frame).
std::vector<uint32_t> Halve(const uint32_t* texels, int sourceWidth, int width, int height)
{
    std::vector<uint32_t> result(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* top = texels + static_cast<size_t>(2 * y) * sourceWidth;
        const uint32_t* bottom = top + sourceWidth;
        uint32_t* out = result.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            size_t left = size_t { 2 } * static_cast<size_t>(x);
            uint32_t block[4] = { top[left], top[left + 1], bottom[left], bottom[left + 1] };
            if ((block[0] & block[1] & block[2] & block[3]) >> 24 == 255) {
                // Red and blue are summed side by side in one word, each in sixteen bits of its own.
                uint32_t redBlue = 0, green = 0;
                for (uint32_t texel : block) {
                    redBlue += texel & 0x00FF00FFu;
                    green += (texel >> 8) & 255;
                }
                out[x]
                    = (((redBlue + 0x00020002u) >> 2) & 0x00FF00FFu) | ((green + 2) >> 2) << 8 | 0xFF000000u;
                continue;
            }
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (uint32_t texel : block) {
                uint32_t alpha = texel >> 24;
                r += alpha * (texel & 255);
                g += alpha * ((texel >> 8) & 255);
                b += alpha * ((texel >> 16) & 255);
                a += alpha;
            }
            uint32_t alpha = (a + 2) >> 2;
            if (alpha == 0) {
                out[x] = 0;
                continue;
            }
            auto channel = [&](uint32_t sum) { return (2 * sum + a) / (2 * a); };
            out[x] = texel::Pack(channel(r), channel(g), channel(b), alpha);
        }
    }
    return result;
}

} // namespace

std::vector<uint32_t> Downscale(
    const uint32_t* texels, int sourceWidth, int sourceHeight, int width, int height)
{
    if (width > 0 && height > 0 && sourceWidth == 2 * width && sourceHeight == 2 * height)
        return Halve(texels, sourceWidth, width, height);
    std::vector<Footprint> columns = Footprints(sourceWidth, width);
    std::vector<Footprint> rows = Footprints(sourceHeight, height);
    std::vector<uint32_t> result(static_cast<size_t>(width) * height);
    std::vector<float> sum(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Footprint& down = rows[static_cast<size_t>(y)];
        for (size_t k = 0; k < down.weights.size(); ++k) {
            const uint32_t* line
                = texels + static_cast<size_t>(down.first + static_cast<int>(k)) * sourceWidth;
            float rowWeight = down.weights[k];
            for (int x = 0; x < width; ++x) {
                const Footprint& across = columns[static_cast<size_t>(x)];
                float r = 0, g = 0, b = 0, a = 0;
                for (size_t j = 0; j < across.weights.size(); ++j) {
                    uint32_t texel = line[across.first + static_cast<int>(j)];
                    float weight = across.weights[j] * static_cast<float>(texel >> 24);
                    r += weight * static_cast<float>(texel & 255);
                    g += weight * static_cast<float>((texel >> 8) & 255);
                    b += weight * static_cast<float>((texel >> 16) & 255);
                    a += weight;
                }
                float* out = &sum[static_cast<size_t>(x) * 4];
                out[0] += rowWeight * r;
                out[1] += rowWeight * g;
                out[2] += rowWeight * b;
                out[3] += rowWeight * a;
            }
        }
        for (int x = 0; x < width; ++x) {
            const float* in = &sum[static_cast<size_t>(x) * 4];
            uint32_t alpha = texel::ToByte(in[3]);
            uint32_t averaged = 0;
            if (alpha > 0)
                averaged = texel::Pack(texel::ToByte(in[0] / in[3]), texel::ToByte(in[1] / in[3]),
                    texel::ToByte(in[2] / in[3]), alpha);
            result[static_cast<size_t>(y) * width + x] = averaged;
        }
    }
    return result;
}

} // namespace engine
