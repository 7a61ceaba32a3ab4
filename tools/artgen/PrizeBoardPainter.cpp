/*
 * Draws the prize slots, the covered prize, the mystery box, the key counter's label and the heart
 * and gift icons, then writes them out. GiftBox is the shared piece: it derives its parts from the
 * rectangle it is given, so one routine serves the covered prize, the closed box and the small
 * gift icon. The methods keep no state between them, and the text renderer is needed for the
 * question mark alone. Layers are laid from back to front.
 */
#include "PrizeBoardPainter.h"

#include "AssetWriter.h"
#include "Motifs.h"
#include "TextRenderer.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace artgen {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kWhite = Rgba::Hex(0xffffff);
const Rgba kGold = Rgba::Hex(0xf2c12e);
const Rgba kGoldDark = Rgba::Hex(0xb07d12);
const Rgba kRibbon = Rgba::Hex(0xe8344a);
const Rgba kRibbonDark = Rgba::Hex(0x9e1c2c);

// A gift box seen from the front, its lid lifted by `lift` pixels.
void GiftBox(Canvas& c, float x0, float y0, float x1, float y1, float lift, Rgba body, Rgba bodyDark)
{
    float w = x1 - x0;
    float lidTop = y0 - lift;
    // The lid takes the top 26% of the box: between y 78 and 168, without lift, it spans 78 to
    // 101.4. The bow is placed from the lid's top.
    float lidBottom = lidTop + (y1 - y0) * 0.26f;
    float cx = (x0 + x1) / 2;
    // The body starts 2 pixels above the lid's lower edge, so the lid drawn over it leaves no gap.
    c.FillRoundRect(x0 + 4, lidBottom - 2, x1 - 4, y1, 6, VerticalGradient(lidBottom, body, y1, bodyDark));
    c.FillRoundRect(cx - w * 0.08f, lidBottom, cx + w * 0.08f, y1, 0, Solid(kRibbon));
    // Shades the left quarter of the ribbon, which is 16% of the box's width and so 4% here.
    c.FillRoundRect(cx - w * 0.08f, lidBottom, cx - w * 0.04f, y1, 0, Solid(kRibbonDark.WithAlpha(0.5f)));
    c.FillRoundRect(x0 - 4, lidTop, x1 + 4, lidBottom, 6,
        VerticalGradient(lidTop, body.Scaled(1.15f), lidBottom, bodyDark.Scaled(1.1f)));
    c.FillRoundRect(cx - w * 0.09f, lidTop, cx + w * 0.09f, lidBottom, 0, Solid(kRibbon));
    // The bow.
    c.FillEllipse({ cx - w * 0.16f, lidTop - 10 }, w * 0.15f, 12, Solid(kRibbon));
    // The loops' width follows the box but their height is fixed, so the bow rises 22 pixels above
    // the lid at any size. The caller has to leave that room.
    c.FillEllipse({ cx + w * 0.16f, lidTop - 10 }, w * 0.15f, 12, Solid(kRibbon));
    c.FillEllipse({ cx - w * 0.16f, lidTop - 10 }, w * 0.07f, 5, Solid(kRibbonDark));
    c.FillEllipse({ cx + w * 0.16f, lidTop - 10 }, w * 0.07f, 5, Solid(kRibbonDark));
    // The knot comes last to cover the inner ends of the loops.
    c.FillCircle({ cx, lidTop - 6 }, 9, Solid(kRibbonDark));
}
} // namespace

PrizeBoardPainter::PrizeBoardPainter(TextRenderer& text, AssetWriter& writer)
    : text(text)
    , writer(writer)
{
}

Canvas PrizeBoardPainter::Slot(bool chosen)
{
    Canvas c(200, 200);
    // Both states use the same 8 to 192 frame, so choosing a slot does not shift it. The chosen
    // one spreads its glow over the full 200 pixels; the other has a shadow and a faint gloss
    // instead.
    if (chosen) {
        c.FillRoundRect(0, 0, 200, 200, 30, Solid(Rgba::Hex(0xffe27a, 0.45f)));
        c.FillRoundRect(
            8, 8, 192, 192, 26, VerticalGradient(8, Rgba::Hex(0xfff3b0), 192, Rgba::Hex(0xf0a81c)));
        c.StrokeRoundRect(8, 8, 192, 192, 26, 6, Rgba::Hex(0xffffff));
        c.StrokeRoundRect(18, 18, 182, 182, 18, 3, kGoldDark);
    } else {
        c.FillRoundRect(8, 12, 192, 196, 26, Solid(Rgba::Hex(0x000000, 0.3f)));
        c.FillRoundRect(
            8, 8, 192, 192, 26, VerticalGradient(8, Rgba::Hex(0x6a4bc4), 192, Rgba::Hex(0x3a2680)));
        c.StrokeRoundRect(8, 8, 192, 192, 26, 4, Rgba::Hex(0xb8a0ff, 0.8f));
        c.FillRoundRect(22, 16, 178, 70, 18, Solid(Rgba::Hex(0xffffff, 0.1f)));
    }
    return c;
}

Canvas PrizeBoardPainter::CoveredPrize()
{
    Canvas c(200, 200);
    GiftBox(c, 40, 78, 160, 168, 0, Rgba::Hex(0x3fa8f0), Rgba::Hex(0x1c5ca8));
    text.DrawCentred(c, "?", 100, 132, 44, Weight::Bold, kWhite);
    return c;
}

Canvas PrizeBoardPainter::Box(bool opened)
{
    Canvas c(240, 240);
    if (!opened) {
        GiftBox(c, 40, 92, 200, 210, 0, Rgba::Hex(0xb04ad8), Rgba::Hex(0x5e1e8a));
        return c;
    }
    // Rays of light behind the open box and the prize it shows.
    LightBurst(c, { 120, 118 }, kPi / 18, 0.45f, 84);
    // The body is drawn over the burst and hides the rays that point downwards.
    c.FillRoundRect(
        48, 170, 192, 226, 6, VerticalGradient(170, Rgba::Hex(0xb04ad8), 226, Rgba::Hex(0x5e1e8a)));
    c.FillRoundRect(110, 170, 130, 226, 0, Solid(kRibbon));
    // The rim widens from the body's top edge at y 170 to x 26 and 214 at y 150, which suggests
    // flaps folded open.
    c.FillPolygon({ { 40, 170 }, { 200, 170 }, { 214, 150 }, { 26, 150 } }, Solid(Rgba::Hex(0x7a2aa8)));
    return c;
}

Canvas PrizeBoardPainter::KeysLabel()
{
    Canvas c(420, 110);
    c.FillRoundRect(4, 10, 416, 106, 48, Solid(Rgba::Hex(0x000000, 0.3f)));
    c.FillRoundRect(4, 4, 416, 100, 48, VerticalGradient(4, Rgba::Hex(0x4a3a8a), 100, Rgba::Hex(0x241a50)));
    c.StrokeRoundRect(4, 4, 416, 100, 48, 4, kGold);
    // The key on the left end; the label's text sits to its right.
    c.StrokeCircle({ 58, 44 }, 16, 9, kGoldDark);
    c.StrokeCircle({ 58, 42 }, 16, 9, kGold);
    c.Line({ 70, 54 }, { 104, 80 }, 9, kGold);
    // The tooth starts on the shaft and is drawn in the same gold, so it joins without a visible
    // edge.
    c.Line({ 90, 70 }, { 100, 60 }, 7, kGold);
    return c;
}

Canvas PrizeBoardPainter::Heart()
{
    Canvas c(128, 128);
    std::vector<Point> heart;
    for (int i = 0; i < 64; ++i) {
        float t = 2 * kPi * i / 64;
        // Cubing the sine keeps its sign, so the curve has a left and a right half, each 16 units
        // wide. Scaled by 3.5 they span x 8 to 120.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y points up and the canvas's points down, hence the minus. At t = 0, y is 5
        // and gives the notch at 42.5; at t = pi it is -17 and gives the bottom tip at 119.5.
        heart.push_back({ 64 + x * 3.5f, 60 - y * 3.5f });
    }
    c.FillPolygon(heart, VerticalGradient(10, Rgba::Hex(0xff7a8a), 118, Rgba::Hex(0xc8182e)));
    c.FillEllipse({ 44, 40 }, 12, 8, Solid(Rgba::Hex(0xffffff, 0.55f)));
    return c;
}

Canvas PrizeBoardPainter::Gift()
{
    Canvas c(128, 128);
    // These three discs have the same geometry as the shared badge, but the lower colour is chosen
    // freely here, whereas the badge derives it by darkening the upper one.
    c.FillCircle({ 64, 66 }, 60, Solid(Rgba::Hex(0x000000, 0.25f)));
    c.FillCircle({ 64, 63 }, 60, VerticalGradient(4, Rgba::Hex(0xff9ad0), 124, Rgba::Hex(0xc8287a)));
    c.StrokeCircle({ 64, 63 }, 57, 3, Rgba::Hex(0xffffff, 0.5f));
    // The lid's top at y 56 puts the bow's upper edge at 34, well inside the disc.
    GiftBox(c, 34, 56, 94, 100, 0, Rgba::Hex(0xffd84a), Rgba::Hex(0xe89410));
    return c;
}

void PrizeBoardPainter::PaintAll()
{
    const std::string dir = "Solitaire/Sprites/";
    writer.Picture(dir + "GiveawaySlot", Slot(false));
    writer.Picture(dir + "GiveawaySlotChosen", Slot(true));
    writer.Picture(dir + "GiveawayCovered", CoveredPrize());
    writer.Picture(dir + "BoxClosed", Box(false));
    writer.Picture(dir + "BoxOpened", Box(true));
    writer.Picture(dir + "KeysLabel", KeysLabel());
    writer.Picture(dir + "IconHeart", Heart());
    writer.Picture(dir + "IconGift", Gift());
}

} // namespace artgen
