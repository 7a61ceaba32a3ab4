/*
 * Draws treasure chests, one closed and one opened picture for each of three metals, and writes
 * them out. Chest does the layering and leaves the wooden body to Body and the coins to Coin; the
 * metal passed in sets the colours of bands, rim and lock, while the wood stays the same. Layers
 * run from back to front, so the body comes last in both states and covers what should appear to
 * stand behind or inside it.
 */
#include "OfferwallPainter.h"

#include "AssetWriter.h"
#include "Motifs.h"

#include <cmath>
#include <numbers>
#include <string>

namespace artgen {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kWood = Rgba::Hex(0x8a4b22);
const Rgba kWoodDark = Rgba::Hex(0x4f2710);
const Rgba kOutline = Rgba::Hex(0x2a1406);
const Rgba kGem = Rgba::Hex(0x9a5cf0);
const Rgba kGemDark = Rgba::Hex(0x5a2aa8);
const Rgba kRim = Rgba::Hex(0xdfe4ee);

// The chest's wooden body with its metal bands and lock, between y0 and y1.
void Body(Canvas& c, const OfferwallPainter::Metal& metal, float y0, float y1, bool lock)
{
    c.FillRoundRect(34, y0, 206, y1, 10, VerticalGradient(y0, kWood, y1, kWoodDark));
    c.StrokeRoundRect(34, y0, 206, y1, 10, 4, kOutline);
    for (float x : { 62.0f, 162.0f })
        c.FillRoundRect(x, y0, x + 16, y1, 2, VerticalGradient(y0, metal.light, y1, metal.dark));
    c.FillRoundRect(34, y1 - 16, 206, y1, 6, VerticalGradient(y1 - 16, metal.light, y1, metal.dark));
    if (lock) {
        // The lock begins 10 pixels above the body so that it clasps the lid: for the closed
        // chest, with y0 at 124, it spans 114 to 158 and overlaps the lid's rim at 112 to 126.
        c.FillRoundRect(
            100, y0 - 10, 140, y0 + 34, 6, VerticalGradient(y0 - 10, metal.light, y0 + 34, metal.dark));
        c.StrokeRoundRect(100, y0 - 10, 140, y0 + 34, 6, 3, kOutline);
        c.FillCircle({ 120, y0 + 8 }, 6, Solid(kOutline));
        c.FillRoundRect(117, y0 + 8, 123, y0 + 24, 1, Solid(kOutline));
    }
}

// A platform coin: a violet gem on a silver rim.
void Coin(Canvas& c, Point p, float r)
{
    c.FillCircle(p, r, Solid(kRim));
    // The gradient's centre sits up and to the left of the coin's own, which puts the highlight
    // there and the dark violet at the lower right.
    c.FillCircle(
        p, r * 0.72f, RadialGradient({ p.x - r * 0.2f, p.y - r * 0.25f }, r, kGem.Scaled(1.25f), kGemDark));
}
} // namespace

OfferwallPainter::OfferwallPainter(AssetWriter& writer)
    : writer(writer)
{
}

Canvas OfferwallPainter::Chest(const Metal& metal, bool opened)
{
    Canvas c(240, 240);
    if (!opened) {
        // The rounded lid over the body.
        c.FillRoundRect(30, 62, 210, 124, 40, VerticalGradient(62, kWood.Scaled(1.2f), 124, kWood));
        c.StrokeRoundRect(30, 62, 210, 124, 40, 4, kOutline);
        for (float x : { 62.0f, 162.0f })
            c.FillRoundRect(x, 64, x + 16, 124, 2, VerticalGradient(64, metal.light, 124, metal.dark));
        c.FillRoundRect(30, 112, 210, 126, 4, VerticalGradient(112, metal.light, 126, metal.dark));
        // The body must follow the lid, or the lid's rim would cover the top of the lock.
        Body(c, metal, 124, 212, true);
        return c;
    }
    // Rays and a glow rise from the open chest.
    LightBurst(c, { 120, 112 }, kPi / 20, 0.4f, 90);
    // The lid, thrown back, shows its inside.
    c.FillPolygon(
        { { 40, 112 }, { 200, 112 }, { 214, 46 }, { 26, 46 } }, VerticalGradient(46, kWoodDark, 112, kWood));
    c.FillRoundRect(22, 36, 218, 52, 6, VerticalGradient(36, metal.light, 52, metal.dark));
    // A heap of coins spilling over the rim.
    const Point heap[] = { { 78, 124 }, { 106, 116 }, { 134, 118 }, { 162, 124 }, { 92, 104 }, { 122, 98 },
        { 150, 106 }, { 120, 126 } };
    for (Point p : heap)
        Coin(c, p, 17);
    // Drawn after the heap, the body hides the lower part of the front coins: one centred at y 124
    // with radius 17 reaches 141, but the body starts at 128. That makes the coins look as if they
    // lie inside.
    Body(c, metal, 128, 212, false);
    return c;
}

void OfferwallPainter::PaintAll()
{
    const std::string dir = "Solitaire/Sprites/";
    // The name is part of the picture's name, so "Copper" gives OfferwallCopperBox and
    // OfferwallCopperBoxOpened.
    const Metal metals[] = {
        { "Copper", Rgba::Hex(0xf0a070), Rgba::Hex(0x9a4a22) },
        { "Silver", Rgba::Hex(0xf4f6fa), Rgba::Hex(0x8a94a8) },
        { "Gold", Rgba::Hex(0xffe27a), Rgba::Hex(0xc08a14) },
    };
    for (const Metal& metal : metals) {
        writer.Picture(dir + "Offerwall" + metal.name + "Box", Chest(metal, false));
        writer.Picture(dir + "Offerwall" + metal.name + "BoxOpened", Chest(metal, true));
    }
}

} // namespace artgen
