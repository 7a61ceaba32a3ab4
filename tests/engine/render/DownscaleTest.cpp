#include "engine/render/Downscale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace engine {
namespace {

// Each texel of the smaller picture is the mean of the source texels under it, weighted by how much
// of each it covers and by its alpha, rounded half up; worked out here in doubles, texel by texel.
std::vector<uint32_t> Reference(
    const std::vector<uint32_t>& texels, int sourceWidth, int sourceHeight, int width, int height)
{
    auto coverage = [](int i, int d, int size, int count) {
        double span = static_cast<double>(size) / count;
        return std::max(0.0, std::min((d + 1) * span, i + 1.0) - std::max(d * span, static_cast<double>(i)))
            / span;
    };
    std::vector<uint32_t> result;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum[4] = { 0, 0, 0, 0 };
            for (int sy = 0; sy < sourceHeight; ++sy) {
                for (int sx = 0; sx < sourceWidth; ++sx) {
                    double weight
                        = coverage(sx, x, sourceWidth, width) * coverage(sy, y, sourceHeight, height);
                    uint32_t texel = texels[static_cast<size_t>(sy) * sourceWidth + sx];
                    double alpha = weight * (texel >> 24);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += alpha * ((texel >> (8 * c)) & 255);
                    sum[3] += alpha;
                }
            }
            auto rounded = [](double value) { return static_cast<uint32_t>(std::floor(value + 0.5)); };
            uint32_t alpha = rounded(sum[3]);
            result.push_back(alpha == 0 ? 0
                                        : rounded(sum[0] / sum[3]) | rounded(sum[1] / sum[3]) << 8
                        | rounded(sum[2] / sum[3]) << 16 | alpha << 24);
        }
    }
    return result;
}

TEST(Downscale, GivesTheCoveredTexelsWeightedByAlpha)
{
    struct Case {
        int sourceWidth, sourceHeight, width, height;
        int transparentOneIn; // 0: every texel opaque
    };
    const Case cases[] = {
        { 16, 12, 8, 6, 0 }, // halved, opaque: the table's cloth in a window of half size
        { 16, 12, 8, 6, 3 }, // halved, see-through texels among opaque ones
        { 14, 10, 7, 5, 1 }, // halved, every texel of its own alpha
        { 15, 11, 7, 5, 2 }, // not a whole fraction
        { 9, 9, 4, 3, 0 },
    };
    std::mt19937 random(29);
    for (const Case& c : cases) {
        std::vector<uint32_t> texels(static_cast<size_t>(c.sourceWidth) * c.sourceHeight);
        for (uint32_t& texel : texels) {
            uint32_t alpha = 255;
            if (c.transparentOneIn == 1)
                alpha = random() % 256;
            else if (c.transparentOneIn > 1 && random() % c.transparentOneIn == 0)
                alpha = random() % 3 == 0 ? 0 : random() % 256;
            texel = (random() & 0xFFFFFF) | alpha << 24;
        }
        std::vector<uint32_t> scaled
            = Downscale(texels.data(), c.sourceWidth, c.sourceHeight, c.width, c.height);
        EXPECT_EQ(scaled, Reference(texels, c.sourceWidth, c.sourceHeight, c.width, c.height))
            << c.sourceWidth << "x" << c.sourceHeight << " to " << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace engine
