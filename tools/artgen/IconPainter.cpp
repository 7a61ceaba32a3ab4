/*
 * Paints the reward, tool and shop icons, the halo, the buttons and the panel frames, and saves
 * them through the asset writer. Each drawing method returns a finished canvas and keeps nothing
 * between calls, so their order in PaintAll is free. The text renderer serves just the cash note
 * and the gift card, and the writer is used by PaintAll alone. Depth is often made the same way: a
 * darker shape goes down first and a lighter one covers it a few pixels higher. Tool icons sit on
 * the shared badge, the others on a bare canvas.
 */
#include "IconPainter.h"

#include "AssetWriter.h"
#include "Motifs.h"
#include "TextRenderer.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace artgen {

namespace {
constexpr int kIcon = 128;
constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kWhite = Rgba::Hex(0xffffff);
const Rgba kGold = Rgba::Hex(0xf2c12e);
const Rgba kGoldDark = Rgba::Hex(0xb07d12);

} // namespace

IconPainter::IconPainter(TextRenderer& text, AssetWriter& writer)
    : text(text)
    , writer(writer)
{
}

Canvas IconPainter::Coin()
{
    Canvas icon(kIcon, kIcon);
    icon.FillCircle({ 64, 68 }, 56, Solid(kGoldDark));
    // The gradient runs from 6 to 118, the disc's own top and bottom (62 - 56 and 62 + 56), so the
    // full colour range shows. Move or resize the disc and these two numbers must follow.
    icon.FillCircle({ 64, 62 }, 56, VerticalGradient(6, Rgba::Hex(0xffe27a), 118, Rgba::Hex(0xe0a21c)));
    icon.StrokeCircle({ 64, 62 }, 44, 4, kGoldDark.WithAlpha(0.7f));
    icon.FillPolygon(StarPoints({ 64, 64 }, 30, 13, 5), Solid(kGoldDark.WithAlpha(0.85f)));
    icon.FillPolygon(StarPoints({ 64, 61 }, 30, 13, 5), Solid(Rgba::Hex(0xfff3b0)));
    return icon;
}

Canvas IconPainter::CashNote()
{
    Canvas icon(kIcon, kIcon);
    Rgba green = Rgba::Hex(0x2f9e4f);
    // The rear note goes first, 8 pixels to the right and 10 up, so that it peeps out behind the
    // front one.
    icon.FillRoundRect(14, 26, 122, 92, 8, Solid(green.Scaled(0.7f)));
    icon.FillRoundRect(6, 36, 114, 102, 8, VerticalGradient(36, Rgba::Hex(0x7fd68f), 102, green));
    icon.StrokeRoundRect(12, 42, 108, 96, 5, 2.5f, Rgba::Hex(0xe8ffe8, 0.8f));
    icon.FillCircle({ 60, 69 }, 20, Solid(Rgba::Hex(0xe8ffe8)));
    // The sign shares its centre (60, 69) with the pale disc, which is also the middle of the
    // front note: (6 + 114) / 2 and (36 + 102) / 2.
    text.DrawCentred(icon, "$", 60, 69, 34, Weight::Bold, green.Scaled(0.8f));
    return icon;
}

Canvas IconPainter::GiftCardToken()
{
    Canvas icon(kIcon, kIcon);
    icon.FillRoundRect(
        8, 28, 120, 100, 10, VerticalGradient(28, Rgba::Hex(0x3a4a6b), 100, Rgba::Hex(0x1c2538)));
    // The ribbon divides the card. The word and the arc are placed around x 43, close to the
    // middle of the free part between 8 and 80.
    icon.FillRoundRect(80, 28, 92, 100, 0, Solid(Rgba::Hex(0xff9f1c)));
    icon.FillEllipse({ 78, 38 }, 10, 6, Solid(Rgba::Hex(0xffc04d)));
    icon.FillEllipse({ 94, 38 }, 10, 6, Solid(Rgba::Hex(0xffc04d)));
    text.DrawCentred(icon, "GIFT", 43, 56, 20, Weight::Bold, kWhite, 62);
    // The smile arc every shopper recognises on a gift card.
    icon.Arc({ 43, 66 }, 20, kPi * 0.2f, kPi * 0.8f, 5, Rgba::Hex(0xff9f1c));
    return icon;
}

Canvas IconPainter::Key()
{
    Canvas icon(kIcon, kIcon);
    Rgba shade = kGoldDark;
    icon.StrokeCircle({ 38, 44 }, 20, 12, shade);
    icon.StrokeCircle({ 38, 41 }, 20, 12, kGold);
    icon.Line({ 52, 58 }, { 104, 110 }, 13, shade);
    icon.Line({ 52, 55 }, { 104, 107 }, 13, kGold);
    // Both teeth start on the shaft's centre line, 32 and 44 pixels along each axis from its start
    // at (52, 55), and run at right angles to it. If the shaft moves, they must move too.
    icon.Line({ 84, 87 }, { 98, 73 }, 10, kGold);
    icon.Line({ 96, 99 }, { 110, 85 }, 10, kGold);
    icon.StrokeCircle({ 38, 41 }, 20, 3, Rgba::Hex(0xfff3b0, 0.7f));
    return icon;
}

Canvas IconPainter::Bulb()
{
    Canvas icon = Badge(Rgba::Hex(0x2f80d0));
    for (int i = 0; i < 7; ++i) {
        // Seven rays, 30 degrees apart, from pi to 2 pi. As y grows downwards this is the upper
        // half: i = 3 gives the ray straight up, from (64, 14) to (64, 4).
        float a = kPi + kPi * i / 6;
        icon.Line({ 64 + std::cos(a) * 40, 54 + std::sin(a) * 40 },
            { 64 + std::cos(a) * 50, 54 + std::sin(a) * 50 }, 4, Rgba::Hex(0xfff3b0));
    }
    icon.FillCircle({ 64, 54 }, 27, Solid(Rgba::Hex(0xffe04d)));
    // The neck has the same colour as the glass and overlaps its lower part, so the two merge into
    // one outline.
    icon.FillPolygon({ { 50, 68 }, { 78, 68 }, { 74, 86 }, { 54, 86 } }, Solid(Rgba::Hex(0xffe04d)));
    icon.FillCircle({ 55, 46 }, 7, Solid(Rgba::Hex(0xffffff, 0.7f)));
    icon.FillRoundRect(52, 88, 76, 95, 3, Solid(Rgba::Hex(0xd8dde6)));
    icon.FillRoundRect(54, 97, 74, 104, 3, Solid(Rgba::Hex(0xd8dde6)));
    return icon;
}

Canvas IconPainter::Undo()
{
    Canvas icon = Badge(Rgba::Hex(0x2f80d0));
    // With y downwards, the sweep from -pi/2 to pi/2 is the right half of the circle, from (70,
    // 42) to (70, 90). The two lines start at exactly those ends.
    icon.Arc({ 70, 66 }, 24, -kPi / 2, kPi / 2, 11, kWhite);
    icon.Line({ 70, 90 }, { 46, 90 }, 11, kWhite);
    icon.Line({ 70, 42 }, { 50, 42 }, 11, kWhite);
    // The arrowhead's base at x 52 overlaps the upper line, which ends at 50, so no gap shows
    // between them.
    icon.FillPolygon({ { 26, 42 }, { 52, 22 }, { 52, 62 } }, Solid(kWhite));
    return icon;
}

Canvas IconPainter::Wand()
{
    Canvas icon = Badge(Rgba::Hex(0x8a3fd0));
    icon.Line({ 34, 96 }, { 76, 54 }, 10, Rgba::Hex(0x2b2b35));
    // The white tip retraces the last 12 pixels of the dark stick along each axis, so it has to be
    // drawn after it.
    icon.Line({ 64, 66 }, { 76, 54 }, 10, kWhite);
    icon.FillPolygon(StarPoints({ 84, 46 }, 22, 9, 5), Solid(Rgba::Hex(0xffe04d)));
    // Four points and a rotation of 0 put the tips right, down, left and up, which makes a
    // sparkle.
    icon.FillPolygon(StarPoints({ 44, 44 }, 9, 3, 4, 0), Solid(Rgba::Hex(0xfff3b0)));
    icon.FillPolygon(StarPoints({ 96, 86 }, 8, 3, 4, 0), Solid(Rgba::Hex(0xfff3b0)));
    return icon;
}

Canvas IconPainter::Gear()
{
    Canvas icon = Badge(Rgba::Hex(0x5a6478));
    std::vector<Point> gear;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
        float a = 2 * kPi * i / (kTeeth * 4);
        // Every tooth takes four corners, 11.25 degrees apart: radius 33, 44, 44, 33. The two
        // outer corners form the flat top, and the jumps between the radii make sloping flanks.
        float r = (i % 4 == 1 || i % 4 == 2) ? 44 : 33;
        gear.push_back({ 64 + std::cos(a) * r, 63 + std::sin(a) * r });
    }
    icon.FillPolygon(gear, Solid(kWhite));
    // The hole is a painted disc in a shade close to the badge, not a cut-out, so a new badge
    // colour needs a new colour here.
    icon.FillCircle({ 64, 63 }, 14, Solid(Rgba::Hex(0x4a5366)));
    return icon;
}

Canvas IconPainter::Cart()
{
    Canvas icon = Badge(Rgba::Hex(0xe0842a));
    icon.Line({ 20, 36 }, { 34, 36 }, 7, kWhite);
    icon.FillPolygon({ { 32, 44 }, { 104, 44 }, { 94, 80 }, { 42, 80 } }, Solid(kWhite));
    icon.Line({ 34, 36 }, { 44, 84 }, 7, kWhite);
    icon.Line({ 44, 88 }, { 94, 88 }, 6, kWhite);
    icon.FillCircle({ 50, 100 }, 8, Solid(kWhite));
    icon.FillCircle({ 88, 100 }, 8, Solid(kWhite));
    // The stripes repeat the badge's base colour so that they look like gaps in the basket; change
    // both together.
    icon.Line({ 54, 54 }, { 88, 54 }, 4, Rgba::Hex(0xe0842a));
    icon.Line({ 56, 67 }, { 84, 67 }, 4, Rgba::Hex(0xe0842a));
    return icon;
}

Canvas IconPainter::Lock()
{
    Canvas icon(kIcon, kIcon);
    // From pi to 2 pi is the upper half circle. The legs continue from its ends at x 40 and 88 (64
    // - 24 and 64 + 24) down to y 64, and the body drawn from 62 covers where they stop.
    icon.Arc({ 64, 54 }, 24, kPi, 2 * kPi, 12, Rgba::Hex(0xb8c0cc));
    icon.Line({ 40, 54 }, { 40, 64 }, 12, Rgba::Hex(0xb8c0cc));
    icon.Line({ 88, 54 }, { 88, 64 }, 12, Rgba::Hex(0xb8c0cc));
    icon.FillRoundRect(26, 62, 102, 118, 10, VerticalGradient(62, kGold, 118, Rgba::Hex(0xd08a10)));
    icon.FillCircle({ 64, 84 }, 8, Solid(Rgba::Hex(0x6a4a08)));
    icon.FillRoundRect(60, 86, 68, 104, 3, Solid(Rgba::Hex(0x6a4a08)));
    return icon;
}

Canvas IconPainter::Video()
{
    Canvas icon(kIcon, kIcon);
    icon.FillRoundRect(
        8, 24, 120, 104, 16, VerticalGradient(24, Rgba::Hex(0xff5a5a), 104, Rgba::Hex(0xc01f2f)));
    icon.FillPolygon({ { 50, 44 }, { 88, 64 }, { 50, 84 } }, Solid(kWhite));
    return icon;
}

Canvas IconPainter::Close()
{
    Canvas icon(kIcon, kIcon);
    icon.FillCircle({ 64, 67 }, 56, Solid(Rgba::Hex(0x7a1010)));
    icon.FillCircle({ 64, 63 }, 56, VerticalGradient(7, Rgba::Hex(0xff6a5a), 119, Rgba::Hex(0xd02a2a)));
    // The strokes cross at (64, 63), the centre of the red disc.
    icon.Line({ 42, 41 }, { 86, 85 }, 14, kWhite);
    icon.Line({ 86, 41 }, { 42, 85 }, 14, kWhite);
    return icon;
}

Canvas IconPainter::Halo()
{
    // Two rings share one radius: the wide pale one gives the narrow bright one a soft fringe. The
    // middle is left unpainted, so what lies beneath the halo stays visible.
    Canvas halo(192, 192);
    halo.StrokeCircle({ 96, 96 }, 84, 10, Rgba::Hex(0xffd24a, 0.9f));
    halo.StrokeCircle({ 96, 96 }, 84, 22, Rgba::Hex(0xffe27a, 0.35f));
    return halo;
}

Canvas IconPainter::Button(Rgba top, Rgba bottom, int width, int height)
{
    Canvas button(width, height);
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    // Half the shorter side less the 2-pixel margin gives nearly round ends: 320 by 120 and 120 by
    // 120 both yield 58. A side of 4 or less would bring the radius to zero or below.
    float radius = std::min(w, h) / 2 - 2;
    // The dark base reaches down to h - 1 and the face ends at h - 8, which leaves a 7-pixel lip
    // below the face.
    button.FillRoundRect(2, 8, w - 2, h - 1, radius, Solid(bottom.Scaled(0.6f)));
    button.FillRoundRect(2, 2, w - 2, h - 8, radius, VerticalGradient(2, top, h - 8, bottom));
    // The gloss is inset by 0.6 of the radius and ends at 42% of the height, y 50.4 on a button
    // 120 high.
    button.FillRoundRect(
        radius * 0.6f, 7, w - radius * 0.6f, h * 0.42f, radius * 0.7f, Solid(Rgba::Hex(0xffffff, 0.22f)));
    return button;
}

Canvas IconPainter::Panel(bool header)
{
    // Size and frame are the same with and without the header, so the two panels are
    // interchangeable in a layout.
    constexpr int kWidth = 640;
    constexpr int kHeight = 760;
    Canvas panel(kWidth, kHeight);
    panel.FillRoundRect(4, 10, kWidth - 4, kHeight - 2, 36, Solid(Rgba::Hex(0x000000, 0.3f)));
    panel.FillRoundRect(4, 4, kWidth - 4, kHeight - 8, 36, Solid(Rgba::Hex(0x6b3a14)));
    panel.FillRoundRect(12, 12, kWidth - 12, kHeight - 16, 28,
        VerticalGradient(12, Rgba::Hex(0xfffaf0), kHeight - 16, Rgba::Hex(0xf6e3c0)));
    if (header) {
        // One paint fills both rectangles, so their overlap shows no seam. The first has rounded
        // corners that follow the panel's inner edge; the second, square one starts at y 60 and
        // fills the rounded lower corners, so that the band ends flat at 124.
        Paint band = VerticalGradient(12, Rgba::Hex(0xffa83a), 124, Rgba::Hex(0xe06a10));
        panel.FillRoundRect(12, 12, kWidth - 12, 124, 28, band);
        panel.FillRoundRect(12, 60, kWidth - 12, 124, 0, band);
        panel.Line({ 12, 124 }, { kWidth - 12.0f, 124 }, 4, Rgba::Hex(0x6b3a14));
    }
    return panel;
}

void IconPainter::PaintAll()
{
    const std::string dir = "Solitaire/Sprites/";
    writer.Picture(dir + "IconGold", Coin());
    writer.Picture(dir + "IconCash", CashNote());
    writer.Picture(dir + "IconAmazon", GiftCardToken());
    writer.Picture(dir + "IconKey", Key());
    writer.Picture(dir + "IconHint", Bulb());
    writer.Picture(dir + "IconUndo", Undo());
    writer.Picture(dir + "IconAuto", Wand());
    writer.Picture(dir + "IconSettings", Gear());
    writer.Picture(dir + "IconShop", Cart());
    writer.Picture(dir + "IconLock", Lock());
    writer.Picture(dir + "IconVideo", Video());
    writer.Picture(dir + "IconClose", Close());
    writer.Picture(dir + "Halo", Halo());

    // The name becomes the end of the picture's name: "Green" is written as ButtonGreen under the
    // sprites directory. A new colour needs just one more row.
    struct Style {
        const char* name;
        uint32_t top;
        uint32_t bottom;
    };
    const Style styles[] = { { "Green", 0x6fdc5a, 0x2f9a2a }, { "Blue", 0x5ab4ff, 0x1f62c8 },
        { "Red", 0xff7a6a, 0xc8282a }, { "Yellow", 0xffd84a, 0xe89410 }, { "Gray", 0xc8ccd4, 0x7c8494 } };
    for (const Style& s : styles)
        writer.Picture(dir + "Button" + s.name, Button(Rgba::Hex(s.top), Rgba::Hex(s.bottom), 320, 120));
    // The round button repeats the blue row's two colours as literals, so a change to that blue
    // has to be made here as well.
    writer.Picture(dir + "ButtonRound", Button(Rgba::Hex(0x5ab4ff), Rgba::Hex(0x1f62c8), 120, 120));
    writer.Picture(dir + "Panel", Panel(true));
    writer.Picture(dir + "PanelPlain", Panel(false));
}

} // namespace artgen
