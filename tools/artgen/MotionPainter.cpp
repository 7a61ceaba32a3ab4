#include "MotionPainter.h"

#include "AssetWriter.h"
#include "CardPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace artgen {

namespace {

constexpr float kCorner = 12;

// Signed distance from the centre of pixel (x, y) to the card's rounded outline, negative inside.
float CardDistance(int x, int y)
{
    float halfW = kCardWidth / 2.0f - kCorner;
    float halfH = kCardHeight / 2.0f - kCorner;
    float px = std::abs(static_cast<float>(x) + 0.5f - (kCardWidth / 2.0f + MotionPainter::kMargin)) - halfW;
    float py = std::abs(static_cast<float>(y) + 0.5f - (kCardHeight / 2.0f + MotionPainter::kMargin)) - halfH;
    float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
    return outside + std::min(std::max(px, py), 0.0f) - kCorner;
}

float Smooth(float edge0, float edge1, float v)
{
    float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Canvas CardSized(Rgba colour, const std::function<float(float distance)>& alpha)
{
    Canvas canvas(kCardWidth + 2 * MotionPainter::kMargin, kCardHeight + 2 * MotionPainter::kMargin);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.Set(x, y, colour.WithAlpha(alpha(CardDistance(x, y))));
    return canvas;
}

} // namespace

MotionPainter::MotionPainter(AssetWriter& writer)
    : writer(writer)
{
}

Canvas MotionPainter::Shadow()
{
    // Dense under the card and fading over the margin, as a card held a little above the cloth.
    return CardSized(Rgba::Hex(0x000000), [](float d) { return 0.42f * (1 - Smooth(-6, kMargin - 1, d)); });
}

Canvas MotionPainter::Glow()
{
    // A bright rim on the card's edge that fades outwards, and a faint wash over the card itself.
    return CardSized(Rgba::Hex(0xffe066), [](float d) {
        if (d < -5)
            return 0.16f;
        if (d < 0)
            return 0.16f + 0.79f * Smooth(-5, -1, d);
        return 0.95f * (1 - Smooth(0, kMargin - 1, d));
    });
}

void MotionPainter::PaintAll()
{
    writer.Picture("Solitaire/Sprites/CardShadow", Shadow());
    writer.Picture("Solitaire/Sprites/DropGlow", Glow());
}

} // namespace artgen
