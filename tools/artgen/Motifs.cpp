/*
 * Supplies the badge disc, star outlines and light rays that several painters build on; each
 * function works from its arguments alone.
 */
#include "Motifs.h"

#include <cmath>

namespace artgen {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
} // namespace

Canvas Badge(Rgba colour)
{
    Canvas icon(128, 128);
    icon.FillCircle({ 64, 66 }, 60, Solid(Rgba::Hex(0x000000, 0.25f)));
    icon.FillCircle({ 64, 63 }, 60, VerticalGradient(4, colour, 124, colour.Scaled(0.65f)));
    icon.StrokeCircle({ 64, 63 }, 57, 3, Rgba::Hex(0xffffff, 0.5f));
    return icon;
}

std::vector<Point> StarPoints(Point centre, float outer, float inner, int points, float rotation)
{
    std::vector<Point> star;
    for (int i = 0; i < points * 2; ++i) {
        // Even corners are tips and odd ones notches, half a step apart: five points give ten
        // corners, 36 degrees apart. A count of zero returns an empty list.
        float r = i % 2 == 0 ? outer : inner;
        float a = rotation + kPi * i / points;
        star.push_back({ centre.x + std::cos(a) * r, centre.y + std::sin(a) * r });
    }
    return star;
}

void LightBurst(Canvas& canvas, Point origin, float rayHalfAngle, float rayAlpha, float glowRadius)
{
    Point o = origin;
    for (int i = 0; i < 12; ++i) {
        // Ray 0 points straight up and the others follow every 30 degrees; each is a triangle
        // spreading by the half angle to both sides.
        float a = -kPi / 2 + kPi * 2 * i / 12;
        float da = rayHalfAngle;
        canvas.FillPolygon({ o, { o.x + std::cos(a - da) * 118, o.y + std::sin(a - da) * 118 },
                               { o.x + std::cos(a + da) * 118, o.y + std::sin(a + da) * 118 } },
            Solid(Rgba::Hex(0xfff0a0, rayAlpha)));
    }
    canvas.FillCircle(
        o, glowRadius, RadialGradient(o, glowRadius, Rgba::Hex(0xfff6d0, 0.95f), Rgba::Hex(0xffd77a, 0)));
}

} // namespace artgen
