/*
 * Paints one 200 by 200 picture for each entry of kPrizes out of plain shapes and hands it to the
 * writer under the entry's key. PaintAll walks the table; Prize lays down a round glow, adds the
 * shapes of the branch that matches the key, and puts the table's caption over the result through
 * Label. A key therefore has to stand both in kPrizes and in the branch chain: with no branch its
 * picture is a glow and a caption, and with no table entry PaintAll does not write it at all.
 */
#include "PrizePainter.h"

#include "AssetWriter.h"
#include "TextRenderer.h"

#include <cmath>
#include <numbers>

namespace artgen {

namespace {
// The shapes below use fixed pixel positions laid out for this size, so changing it would crop or
// pad the pictures rather than scale them.
constexpr int kSize = 200;
constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kDark = Rgba::Hex(0x23262e);
const Rgba kMetal = Rgba::Hex(0xc9ced6);
const Rgba kWhite = Rgba::Hex(0xffffff);

// The type is compared with the argument of Prize and also becomes the file name, so renaming one
// here means changing the branch in Prize too.
struct PrizeInfo {
    const char* type;
    const char* caption;
};

// Plain captions: the pictures show the kind of prize, not a maker's product.
const PrizeInfo kPrizes[] = { { "sonytv", "TV" }, { "macbook", "Laptop" }, { "lv", "Handbag" },
    { "samsung", "Phone" }, { "applepad", "Tablet" }, { "dyson", "Hair dryer" }, { "switch", "Console" },
    { "philips", "Shaver" }, { "gbp100ml", "Perfume" }, { "rouge", "Lipstick" }, { "gold", "Gold" },
    { "cash", "Cash" } };

// Callers pass the top and bottom edge of the glass they fill, so the blend spans the full height
// of that screen.
Paint Screen(float y0, float y1)
{
    return VerticalGradient(y0, Rgba::Hex(0x5fb8ff), y1, Rgba::Hex(0x1a3d8f));
}

// The darker ellipse sits 4 pixels lower and goes first, so the face leaves a strip of it showing
// as the coin's thickness. With r = 26 the face is 26 by 11.7 in half-axes.
void Coin(Canvas& c, Point p, float r)
{
    c.FillEllipse({ p.x, p.y + 4 }, r, r * 0.45f, Solid(Rgba::Hex(0xa8720c)));
    c.FillEllipse(p, r, r * 0.45f, Solid(Rgba::Hex(0xffd54a)));
    c.FillEllipse(p, r * 0.65f, r * 0.28f, Solid(Rgba::Hex(0xf0b428)));
}
} // namespace

PrizePainter::PrizePainter(TextRenderer& text, AssetWriter& writer)
    : text(text)
    , writer(writer)
{
}

// The drawings in Prize end by y 152, so this band from y 160 down overlaps just the bottom edge
// of the glow. The text's y of 178 is the middle of the band.
void PrizePainter::Label(Canvas& picture, const std::string& caption)
{
    picture.FillRoundRect(20, 160, 180, 196, 18, Solid(Rgba::Hex(0x000000, 0.6f)));
    text.DrawCentred(picture, caption, 100, 178, 22, Weight::Bold, kWhite, 150);
}

Canvas PrizePainter::Prize(const std::string& type)
{
    Canvas c(kSize, kSize);
    c.FillCircle({ 100, 84 }, 78,
        RadialGradient({ 100, 84 }, 78, Rgba::Hex(0xfff6d0, 0.95f), Rgba::Hex(0xffd77a, 0.6f)));
    if (type == "sonytv") {
        c.FillRoundRect(22, 30, 178, 128, 6, Solid(kDark));
        c.FillRoundRect(28, 36, 172, 120, 2, Screen(36, 120));
        c.Line({ 80, 130 }, { 70, 146 }, 6, kDark);
        c.Line({ 120, 130 }, { 130, 146 }, 6, kDark);
        c.Line({ 60, 147 }, { 140, 147 }, 5, kDark);
    } else if (type == "macbook") {
        c.FillRoundRect(40, 34, 160, 118, 6, Solid(kMetal.Scaled(0.8f)));
        c.FillRoundRect(46, 40, 154, 112, 2, Screen(40, 112));
        c.FillPolygon({ { 30, 120 }, { 170, 120 }, { 186, 138 }, { 14, 138 } }, Solid(kMetal));
        c.FillRoundRect(84, 124, 116, 130, 2, Solid(kMetal.Scaled(0.75f)));
    } else if (type == "lv") {
        // The angles put both ends of the handle on y 66, at x 70 and 130, which is where the
        // bag's top edge runs.
        c.Arc({ 100, 66 }, 30, kPi, 2 * kPi, 8, Rgba::Hex(0x5a3414));
        c.FillPolygon({ { 48, 66 }, { 152, 66 }, { 170, 146 }, { 30, 146 } },
            VerticalGradient(66, Rgba::Hex(0xb07a3a), 146, Rgba::Hex(0x6e4218)));
        c.FillRoundRect(40, 84, 160, 92, 2, Solid(Rgba::Hex(0x5a3414)));
        c.FillRoundRect(90, 80, 110, 98, 3, Solid(Rgba::Hex(0xf2c12e)));
    } else if (type == "samsung") {
        c.FillRoundRect(66, 14, 134, 150, 12, Solid(kDark));
        c.FillRoundRect(71, 22, 129, 140, 7, Screen(22, 140));
        // Comes after the screen because it lies inside it and would otherwise be painted over.
        c.FillCircle({ 100, 28 }, 2.5f, Solid(kDark));
    } else if (type == "applepad") {
        c.FillRoundRect(40, 24, 160, 148, 12, Solid(kMetal.Scaled(0.85f)));
        c.FillRoundRect(47, 31, 153, 141, 6, Screen(31, 141));
    } else if (type == "dyson") {
        c.FillRoundRect(96, 82, 122, 150, 10, Solid(Rgba::Hex(0x8a4fd0)));
        c.FillCircle({ 92, 66 }, 34, Solid(Rgba::Hex(0xd04f9a)));
        c.FillCircle({ 92, 66 }, 16, Solid(Rgba::Hex(0x3a2a4a)));
        c.FillRoundRect(120, 50, 168, 82, 8, Solid(Rgba::Hex(0xd04f9a)));
        c.FillRoundRect(160, 46, 172, 86, 4, Solid(kMetal));
    } else if (type == "switch") {
        c.FillRoundRect(22, 52, 56, 124, 16, Solid(Rgba::Hex(0x1fb8e8)));
        c.FillRoundRect(144, 52, 178, 124, 16, Solid(Rgba::Hex(0xff4a4a)));
        // Drawn after the two side grips, since it overlaps each by 4 pixels and hides their inner
        // edges.
        c.FillRoundRect(52, 50, 148, 126, 4, Solid(kDark));
        c.FillRoundRect(58, 56, 142, 120, 2, Screen(56, 120));
        c.FillCircle({ 38, 74 }, 6, Solid(kDark));
        c.FillCircle({ 161, 96 }, 6, Solid(kDark));
    } else if (type == "philips") {
        c.FillRoundRect(
            78, 62, 122, 150, 18, VerticalGradient(62, Rgba::Hex(0x4a5a7a), 150, Rgba::Hex(0x1e2638)));
        for (float x : { 70.f, 100.f, 130.f })
            c.FillCircle({ x, 40 }, 16, Solid(kMetal));
        // Covers the lower part of the three heads, which reach down to y 56, so they seem to sit
        // in a holder.
        c.FillRoundRect(62, 46, 138, 68, 8, Solid(Rgba::Hex(0x2e3850)));
        c.FillCircle({ 100, 96 }, 7, Solid(Rgba::Hex(0x5fb8ff)));
    } else if (type == "gbp100ml") {
        c.FillRoundRect(86, 20, 114, 40, 4, Solid(Rgba::Hex(0xd4a02a)));
        c.FillRoundRect(92, 38, 108, 52, 2, Solid(Rgba::Hex(0xe8e8e8)));
        c.FillRoundRect(48, 50, 152, 150, 18, Solid(Rgba::Hex(0xffb3d0, 0.85f)));
        c.FillRoundRect(56, 58, 144, 142, 12, Solid(Rgba::Hex(0xff7fb0, 0.7f)));
        c.FillRoundRect(66, 88, 134, 116, 4, Solid(kWhite));
        text.DrawCentred(c, "100ml", 100, 102, 16, Weight::Bold, Rgba::Hex(0xb0306a), 62);
    } else if (type == "rouge") {
        c.FillRoundRect(78, 96, 122, 152, 4, Solid(Rgba::Hex(0x2a2a30)));
        c.FillRoundRect(82, 78, 118, 100, 2, Solid(Rgba::Hex(0xe0b040)));
        c.FillPolygon({ { 86, 80 }, { 86, 40 }, { 114, 22 }, { 114, 80 } }, Solid(Rgba::Hex(0xd01838)));
        c.FillRoundRect(78, 120, 122, 126, 0, Solid(Rgba::Hex(0xe0b040)));
    } else if (type == "gold") {
        c.FillPolygon({ { 40, 112 }, { 62, 84 }, { 138, 84 }, { 160, 112 } }, Solid(Rgba::Hex(0xffd54a)));
        c.FillRoundRect(
            40, 110, 160, 140, 2, VerticalGradient(110, Rgba::Hex(0xf0b428), 140, Rgba::Hex(0xb8800c)));
        Coin(c, { 62, 62 }, 26);
        Coin(c, { 140, 56 }, 24);
        Coin(c, { 100, 40 }, 26);
    } else if (type == "cash") {
        // Each bundle is 16 pixels higher and 4 pixels narrower per side than the one before and
        // is painted over it. The first spans y 90 to 130, the last y 42 to 82.
        for (int i = 0; i < 4; ++i) {
            float y = 120 - i * 16.0f;
            c.FillRoundRect(30 + i * 4.0f, y - 30, 170 - i * 4.0f, y + 10, 6, Solid(Rgba::Hex(0x1f7a38)));
            c.FillRoundRect(32 + i * 4.0f, y - 28, 168 - i * 4.0f, y + 6, 5,
                VerticalGradient(y - 28, Rgba::Hex(0x8fe09a), y + 6, Rgba::Hex(0x3aa85a)));
        }
        // Centre of the topmost bundle, halfway between y 42 and 82; it has to move if the count
        // or the step of the loop changes.
        c.FillCircle({ 100, 62 }, 15, Solid(Rgba::Hex(0xe8ffe8)));
        text.DrawCentred(c, "$", 100, 62, 24, Weight::Bold, Rgba::Hex(0x1f7a38));
    }
    // Runs last so the caption lies over the drawing. A type that is not in the table gets no
    // caption, and the picture is still returned.
    for (const PrizeInfo& p : kPrizes) {
        if (type == p.type)
            Label(c, p.caption);
    }
    return c;
}

void PrizePainter::PaintAll()
{
    for (const PrizeInfo& p : kPrizes)
        writer.Picture(std::string("Solitaire/Sprites/") + p.type, Prize(p.type));
}

} // namespace artgen
