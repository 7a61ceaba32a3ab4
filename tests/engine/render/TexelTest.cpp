#include "engine/render/Texel.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

// Straight alpha "over", channel by channel, each rounded to the nearest byte.
uint32_t Over(uint32_t dst, uint32_t texel)
{
    uint32_t a = texel >> 24;
    auto channel = [&](int shift) {
        uint32_t exact2 = 2 * (((texel >> shift) & 255) * a + ((dst >> shift) & 255) * (255 - a));
        return (exact2 + 255) / 510;
    };
    uint32_t alpha = a + (2 * (dst >> 24) * (255 - a) + 255) / 510;
    return channel(0) | channel(8) << 8 | channel(16) << 16 | alpha << 24;
}

TEST(Texel, BlendTexelIsOverRoundedForEveryAlphaAndByte)
{
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t v = 0; v < 256; ++v) {
            for (uint32_t w = 0; w < 256; w += 3) {
                // Each channel of its own, so that one cannot leak into its neighbour unseen.
                uint32_t texel = v | (v ^ 0x55u) << 8 | (255 - v) << 16 | a << 24;
                uint32_t dst = w | (255 - w) << 8 | (w ^ 0xAAu) << 16 | ((w * 7) & 255) << 24;
                uint32_t expected = a == 255 ? texel : Over(dst, texel);
                ASSERT_EQ(texel::BlendTexel(dst, texel), expected)
                    << "alpha " << a << ", " << v << " over " << w;
                if (a < 255) {
                    ASSERT_EQ(texel::BlendTexel(dst, texel),
                        texel::Blend(dst, texel & 255, (texel >> 8) & 255, (texel >> 16) & 255, a));
                }
            }
        }
    }
}

} // namespace
} // namespace engine
