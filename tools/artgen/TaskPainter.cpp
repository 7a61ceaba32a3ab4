/*
 * Paints five pictures for the task and record screens, each method stacking shapes from back to
 * front on a canvas of its own. The order of the calls decides what stays visible, as many shapes
 * overlap on purpose to hide seams. PaintAll calls the methods and gives each picture its file
 * name.
 */
#include "TaskPainter.h"

#include "AssetWriter.h"
#include "TextRenderer.h"

#include <string>
#include <vector>

namespace artgen {

namespace {

const Rgba kGoldLight = Rgba::Hex(0xffe27a);
const Rgba kGoldDark = Rgba::Hex(0xc88410);
const Rgba kRim = Rgba::Hex(0x6b3a14);

} // namespace

TaskPainter::TaskPainter(TextRenderer& text, AssetWriter& writer)
    : text(text)
    , writer(writer)
{
}

Canvas TaskPainter::Trophy()
{
    Canvas cup(160, 160);
    // Shared by the bowl and the upper base, so both follow one run from light to dark; the base
    // starts at y 116, near the dark end.
    Paint gold = VerticalGradient(16, kGoldLight, 120, kGoldDark);
    // Handles first, so the bowl covers their inner ends.
    cup.StrokeCircle({ 40, 58 }, 22, 10, kGoldDark);
    cup.StrokeCircle({ 120, 58 }, 22, 10, kGoldDark);
    std::vector<Point> bowl { { 34, 22 }, { 126, 22 }, { 118, 70 }, { 96, 96 }, { 64, 96 }, { 42, 70 } };
    cup.FillPolygon(bowl, gold);
    // Overlaps the bowl above and the base below by 2 pixels each, so no gap shows at the joints.
    cup.FillRoundRect(72, 94, 88, 118, 4, Solid(kGoldDark));
    cup.FillRoundRect(46, 116, 114, 134, 6, gold);
    cup.FillRoundRect(38, 132, 122, 148, 6, Solid(kRim));
    cup.FillRoundRect(48, 28, 62, 70, 7, Solid(Rgba::Hex(0xffffff, 0.45f)));
    text.DrawCentred(cup, "1", 80, 52, 40, Weight::Bold, kRim, 60);
    return cup;
}

Canvas TaskPainter::Calendar()
{
    Canvas page(140, 140);
    page.FillRoundRect(10, 18, 130, 132, 16, Solid(Rgba::Hex(0xffffff)));
    page.StrokeRoundRect(10, 18, 130, 132, 16, 5, kRim);
    page.FillRoundRect(10, 18, 130, 52, 16, Solid(Rgba::Hex(0xe8503a)));
    // Squares off the bottom of the red header: its 16 pixel corners begin at y 36, and this strip
    // without rounding fills them in.
    page.FillRoundRect(10, 36, 130, 52, 0, Solid(Rgba::Hex(0xe8503a)));
    page.FillRoundRect(36, 8, 46, 30, 4, Solid(kRim));
    page.FillRoundRect(94, 8, 104, 30, 4, Solid(kRim));
    text.DrawCentred(page, "7", 70, 92, 56, Weight::Bold, kRim, 100);
    return page;
}

Canvas TaskPainter::Bubble()
{
    constexpr int kWidth = 480;
    constexpr int kHeight = 240;
    Canvas bubble(kWidth, kHeight);
    Rgba fill = Rgba::Hex(0xfffbe8);
    bubble.FillRoundRect(6, 10, kWidth - 6.0f, 186, 40, Solid(Rgba::Hex(0x000000, 0.25f)));
    // The border is a larger orange shape under a cream one inset by 8 pixels on each side. The
    // inner radius is smaller by the same 8, which keeps the border even round the corners.
    bubble.FillRoundRect(6, 4, kWidth - 6.0f, 180, 40, Solid(Rgba::Hex(0xf0a020)));
    bubble.FillRoundRect(14, 12, kWidth - 14.0f, 172, 32, Solid(fill));
    // The tail points down at what the bubble explains.
    std::vector<Point> tail { { kWidth / 2.0f - 40, 170 }, { kWidth / 2.0f + 40, 170 },
        { kWidth / 2.0f, 234 } };
    bubble.FillPolygon(tail, Solid(Rgba::Hex(0xf0a020)));
    std::vector<Point> inner { { kWidth / 2.0f - 28, 166 }, { kWidth / 2.0f + 28, 166 },
        { kWidth / 2.0f, 214 } };
    // Starts at y 166, above the orange tail and the border's inner edge at y 172, so the cream
    // runs from the bubble into the tail with no line between. It has to follow the orange tail.
    bubble.FillPolygon(inner, Solid(fill));
    return bubble;
}

Canvas TaskPainter::RecordRow()
{
    constexpr int kWidth = 760;
    constexpr int kHeight = 120;
    Canvas row(kWidth, kHeight);
    // The shadow reaches 6 pixels lower than the row painted over it, so it shows along the
    // bottom.
    row.FillRoundRect(4, 6, kWidth - 4.0f, kHeight - 2.0f, 24, Solid(Rgba::Hex(0x000000, 0.15f)));
    row.FillRoundRect(4, 2, kWidth - 4.0f, kHeight - 8.0f, 24,
        VerticalGradient(2, Rgba::Hex(0xfff4dc), kHeight - 8.0f, Rgba::Hex(0xf2dcb0)));
    row.StrokeRoundRect(4, 2, kWidth - 4.0f, kHeight - 8.0f, 24, 4, Rgba::Hex(0xc89a5a));
    // The gradient's centre lies up and to the left of the coin's own, which makes the light seem
    // to come from there.
    row.FillCircle({ 62, 56 }, 36, RadialGradient({ 56, 48 }, 40, kGoldLight, kGoldDark));
    text.DrawCentred(row, "$", 62, 56, 44, Weight::Bold, kRim, 50);
    return row;
}

Canvas TaskPainter::Balloon()
{
    constexpr int kWidth = 220;
    constexpr int kHeight = 300;
    Canvas balloon(kWidth, kHeight);
    Point centre { kWidth / 2.0f, 106 };
    // The string begins at y 206, just inside the balloon's bottom at y 208, and is drawn first so
    // that the balloon and the knot cover its upper end.
    balloon.Line({ centre.x, 206 }, { centre.x - 10, 250 }, 4, Rgba::Hex(0x7a5a3a));
    balloon.Line({ centre.x - 10, 250 }, { centre.x + 4, 292 }, 4, Rgba::Hex(0x7a5a3a));
    balloon.FillEllipse(centre, 96, 102,
        RadialGradient({ centre.x - 30, 70 }, 150, Rgba::Hex(0xff8a7a), Rgba::Hex(0xc81e3a)));
    std::vector<Point> knot { { centre.x - 14, 214 }, { centre.x + 14, 214 }, { centre.x, 198 } };
    balloon.FillPolygon(knot, Solid(Rgba::Hex(0xa8142e)));
    balloon.FillEllipse({ centre.x - 42, 62 }, 18, 30, Solid(Rgba::Hex(0xffffff, 0.5f)));
    // A gift tag on the string says what the balloon holds.
    balloon.FillRoundRect(centre.x - 4, 236, centre.x + 62, 284, 10, Solid(kGoldLight));
    balloon.StrokeRoundRect(centre.x - 4, 236, centre.x + 62, 284, 10, 3, kGoldDark);
    text.DrawCentred(balloon, "?", centre.x, 106, 110, Weight::Bold, Rgba::Hex(0xffffff), 120);
    // The offset of 29 and y 260 are the middle of the tag, which spans -4 to 62 from the centre
    // line and y 236 to 284.
    text.DrawCentred(balloon, "GIFT", centre.x + 29, 260, 20, Weight::Bold, kRim, 60);
    return balloon;
}

void TaskPainter::PaintAll()
{
    const std::string dir = "Solitaire/Sprites/";
    writer.Picture(dir + "TaskTrophy", Trophy());
    writer.Picture(dir + "TaskCalendar", Calendar());
    writer.Picture(dir + "TaskBubble", Bubble());
    writer.Picture(dir + "RecordRow", RecordRow());
    // The file name differs from the method's, so code that loads the balloon has to ask for
    // Ballute.
    writer.Picture(dir + "Ballute", Balloon());
}

} // namespace artgen
