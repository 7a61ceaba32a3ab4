#pragma once

#include <algorithm>
#include <cstdint>

// The arithmetic of one RGBA texel packed in a 32-bit word (red in the low byte), shared by the
// rasteriser and the copies of pictures it makes at the window's scale.
namespace engine::texel {

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

// x / 255 rounded, exact for 0..255*255.
inline uint32_t Div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    if (a >= 255)
        return Pack(r, g, b, 255);
    uint32_t inverse = 255 - a;
    return Pack(Div255(r * a + (dst & 255) * inverse), Div255(g * a + ((dst >> 8) & 255) * inverse),
        Div255(b * a + ((dst >> 16) & 255) * inverse), a + Div255((dst >> 24) * inverse));
}

// Blend of a texel over dst, red with blue and green with alpha worked in pairs in one word: every
// sixteen-bit half holds at most 255 * 255 + 255, so the halves never carry into each other and the
// results are those of Blend to the bit.
inline uint32_t BlendTexel(uint32_t dst, uint32_t texel)
{
    uint32_t a = texel >> 24;
    if (a == 255)
        return texel;
    uint32_t inverse = 255 - a;
    auto divide = [](uint32_t pair) {
        pair += 0x00800080u;
        return ((pair + ((pair >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    uint32_t redBlue = divide((texel & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * inverse);
    uint32_t greenAlpha = divide(((texel >> 8) & 255) * a + ((dst >> 8) & 0x00FF00FFu) * inverse);
    return redBlue | ((greenAlpha << 8) + (a << 24));
}

inline uint32_t ToByte(float value)
{
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): clamped to non-negative, where adding a half rounds
    return static_cast<uint32_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

} // namespace engine::texel
