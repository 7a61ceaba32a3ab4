/*
 * Builds the small control pictures on 128-pixel canvases and hands them to the asset writer under
 * fixed names. The drawing methods are static and each returns a canvas of its own, so they share
 * no state and can run in any order; PaintAll alone uses the writer. Within a method the calls run
 * from back to front, and moving one changes which shape covers which. Link and task icons start
 * from the shared round badge, while the coin, stars, tick, box and window icon start from a bare
 * canvas.
 */
#include "ControlIconPainter.h"

#include "AssetWriter.h"
#include "Motifs.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace artgen {

namespace {
constexpr int kIcon = 128;
constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kWhite = Rgba::Hex(0xffffff);
const Rgba kStarGold = Rgba::Hex(0xffd23a);

// Scales the tick's design points first and shifts them afterwards: with scale 0.28 and offset
// (36, 38) the corner (54, 90) lands at (51.12, 63.2). The stroke width is not scaled, so the
// caller must pick one that suits the size.
void TickMark(Canvas& canvas, float scale, float dx, float dy, float width, Rgba colour)
{
    auto at = [&](float x, float y) { return Point { dx + x * scale, dy + y * scale }; };
    canvas.Line(at(30, 66), at(54, 90), width, colour);
    canvas.Line(at(54, 90), at(100, 38), width, colour);
}
} // namespace

ControlIconPainter::ControlIconPainter(AssetWriter& writer)
    : writer(writer)
{
}

Canvas ControlIconPainter::Leaderboard()
{
    Canvas icon = Badge(Rgba::Hex(0x7a4fd0));
    // A podium of three steps with the winner's star above the tallest.
    icon.FillRoundRect(28, 70, 52, 98, 3, Solid(Rgba::Hex(0xd8dde6)));
    // The smallest top y makes the tallest step. All three steps end at y 98 and share their side
    // edges at x 52 and 76, so they stand as one block.
    icon.FillRoundRect(52, 56, 76, 98, 3, Solid(kWhite));
    icon.FillRoundRect(76, 78, 100, 98, 3, Solid(Rgba::Hex(0xe8b27a)));
    // With an outer radius of 15 the star's two lower tips reach about y 50, which keeps it clear
    // of the middle step's top at 56.
    icon.FillPolygon(StarPoints({ 64, 38 }, 15, 6.5f), Solid(kStarGold));
    return icon;
}

Canvas ControlIconPainter::Share()
{
    Canvas icon = Badge(Rgba::Hex(0x2f9e8f));
    Point a { 86, 38 };
    Point b { 40, 64 };
    Point c { 86, 90 };
    icon.Line(a, b, 6, kWhite);
    icon.Line(b, c, 6, kWhite);
    // The discs come after the lines so that they cover the line ends.
    for (Point p : { a, b, c })
        icon.FillCircle(p, 12, Solid(kWhite));
    return icon;
}

Canvas ControlIconPainter::MoreApps()
{
    Canvas icon = Badge(Rgba::Hex(0x2f80d0));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A pitch of 22 with 16-pixel squares leaves gaps of 6. The columns run from x 34 to
            // 94 and the rows from y 33 to 93, which centres the grid on the badge's disc at (64,
            // 63).
            float x = 34 + static_cast<float>(column) * 22;
            float y = 33 + static_cast<float>(row) * 22;
            icon.FillRoundRect(x, y, x + 16, y + 16, 4, Solid(kWhite));
        }
    }
    return icon;
}

Canvas ControlIconPainter::Rate()
{
    Canvas icon = Badge(Rgba::Hex(0xe0842a));
    // The dark star lies 3 pixels lower and goes first, so just its lower edges show, as a shadow.
    icon.FillPolygon(StarPoints({ 64, 66 }, 40, 17), Solid(Rgba::Hex(0x8a4a10, 0.6f)));
    icon.FillPolygon(StarPoints({ 64, 63 }, 40, 17), Solid(kStarGold));
    return icon;
}

Canvas ControlIconPainter::DailyTask()
{
    Canvas icon = Badge(Rgba::Hex(0x2f9e4f));
    // A clipboard with a ticked line and two open ones.
    icon.FillRoundRect(34, 26, 94, 104, 8, Solid(kWhite));
    icon.FillRoundRect(50, 20, 78, 34, 5, Solid(Rgba::Hex(0x8a96a8)));
    // At this scale the tick's points span x 44.4 to 64, which leaves room before the lines that
    // begin at x 68. It takes the place of a box beside the first line; the two boxes below belong
    // to the other lines.
    TickMark(icon, 0.28f, 36, 38, 5, Rgba::Hex(0x2f9e4f));
    for (float y : { 50.0f, 70.0f, 90.0f })
        icon.Line({ 68, y }, { 86, y }, 5, Rgba::Hex(0x8a96a8));
    icon.StrokeRoundRect(38, 64, 52, 78, 2, 3, Rgba::Hex(0x8a96a8));
    icon.StrokeRoundRect(38, 84, 52, 98, 2, 3, Rgba::Hex(0x8a96a8));
    return icon;
}

Canvas ControlIconPainter::Turntable()
{
    Canvas icon = Badge(Rgba::Hex(0xd03a5a));
    const Rgba segments[] = { Rgba::Hex(0xffd23a), kWhite, Rgba::Hex(0x5ab4ff), kWhite };
    Point centre { 64, 66 };
    for (int i = 0; i < 8; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / 8;
        float a1 = 2 * kPi * static_cast<float>(i + 1) / 8;
        // Each wedge is the centre plus seven points on its 45-degree arc, 7.5 degrees apart, so
        // the straight edges between them pass for a curve.
        std::vector<Point> wedge { centre };
        for (int k = 0; k <= 6; ++k) {
            float a = a0 + (a1 - a0) * static_cast<float>(k) / 6;
            wedge.push_back({ centre.x + std::cos(a) * 38, centre.y + std::sin(a) * 38 });
        }
        // Every second entry is white and eight wedges use the four entries exactly twice, so the
        // last wedge (white) meets the first (gold) without two equal neighbours. Another wedge
        // count would have to stay a multiple of four.
        icon.FillPolygon(wedge, Solid(segments[i % 4]));
    }
    // The ring and the hub go on last to hide the wedges' outer edges and the point where their
    // tips meet.
    icon.StrokeCircle(centre, 38, 4, Rgba::Hex(0x7a1030));
    icon.FillCircle(centre, 8, Solid(Rgba::Hex(0x7a1030)));
    // The pointer at the top that picks the prize.
    icon.FillPolygon({ { 54, 18 }, { 74, 18 }, { 64, 36 } }, Solid(kWhite));
    return icon;
}

Canvas ControlIconPainter::PlatformCoin()
{
    // Offerwall coins are violet gems on a silver rim, never mistaken for the gold coins.
    Canvas icon(kIcon, kIcon);
    icon.FillCircle({ 64, 68 }, 56, Solid(Rgba::Hex(0x5a6478)));
    icon.FillCircle({ 64, 62 }, 56, VerticalGradient(6, Rgba::Hex(0xf0f3f8), 118, Rgba::Hex(0x9aa4b8)));
    icon.FillCircle({ 64, 62 }, 42, VerticalGradient(20, Rgba::Hex(0xb07aff), 104, Rgba::Hex(0x5a2ab0)));
    icon.FillPolygon({ { 64, 34 }, { 88, 56 }, { 64, 92 }, { 40, 56 } }, Solid(Rgba::Hex(0xe8d8ff)));
    // The white facet reuses the gem's top corner and its two side corners, so it fits the gem
    // exactly; the line after it marks the fold at y 56.
    icon.FillPolygon({ { 64, 34 }, { 88, 56 }, { 40, 56 } }, Solid(kWhite));
    icon.Line({ 40, 56 }, { 88, 56 }, 2, Rgba::Hex(0x7a4ad0));
    return icon;
}

Canvas ControlIconPainter::Star(bool lit)
{
    Canvas icon(kIcon, kIcon);
    // The lit flag changes colours and nothing else, so both pictures have the same outline and
    // can replace each other in place.
    Rgba edge = lit ? Rgba::Hex(0xb07d12) : Rgba::Hex(0x8a8f99);
    Rgba top = lit ? Rgba::Hex(0xffe27a) : Rgba::Hex(0xe4e7ec);
    Rgba bottom = lit ? Rgba::Hex(0xf2a81c) : Rgba::Hex(0xb8bec8);
    // The two top tips coincide at y 10 (70 - 60 and 66 - 56), so the darker star shows at the
    // sides and below, not above the tip.
    icon.FillPolygon(StarPoints({ 64, 70 }, 60, 26), Solid(edge));
    icon.FillPolygon(StarPoints({ 64, 66 }, 56, 23), VerticalGradient(10, top, 118, bottom));
    return icon;
}

Canvas ControlIconPainter::Tick()
{
    Canvas icon(kIcon, kIcon);
    // The dark tick is 4 pixels wider and 4 lower than the bright one over it, which leaves a rim
    // that is heaviest underneath.
    TickMark(icon, 1, 0, 4, 20, Rgba::Hex(0x1c6b2a));
    TickMark(icon, 1, 0, 0, 16, Rgba::Hex(0x34c24a));
    return icon;
}

Canvas ControlIconPainter::CheckBox()
{
    Canvas icon(kIcon, kIcon);
    icon.FillRoundRect(6, 8, 122, 124, 18, Solid(Rgba::Hex(0x6b3a14)));
    icon.FillRoundRect(12, 12, 116, 118, 14, VerticalGradient(12, kWhite, 118, Rgba::Hex(0xe8e0d0)));
    return icon;
}

Canvas ControlIconPainter::AppIcon()
{
    Canvas icon(kIcon, kIcon);
    icon.FillRoundRect(
        0, 0, 128, 128, 26, VerticalGradient(0, Rgba::Hex(0x2e9a52), 128, Rgba::Hex(0x0e4a24)));
    // Two fanned cards, an ace of spades in front, and the gold star of luck.
    icon.FillRoundRect(22, 26, 78, 104, 8, Solid(Rgba::Hex(0xd8dde6)));
    icon.FillRoundRect(48, 20, 106, 100, 8, Solid(kWhite));
    icon.StrokeRoundRect(48, 20, 106, 100, 8, 2, Rgba::Hex(0x8a96a8));
    icon.FillCircle({ 70, 58 }, 12, Solid(Rgba::Hex(0x1a1a22)));
    icon.FillCircle({ 84, 58 }, 12, Solid(Rgba::Hex(0x1a1a22)));
    // This triangle bridges the two overlapping discs and forms the spade's point; the next one is
    // the stem, starting at the middle of the triangle's base.
    icon.FillPolygon({ { 59, 60 }, { 95, 60 }, { 77, 36 } }, Solid(Rgba::Hex(0x1a1a22)));
    icon.FillPolygon({ { 77, 60 }, { 84, 80 }, { 70, 80 } }, Solid(Rgba::Hex(0x1a1a22)));
    icon.FillPolygon(StarPoints({ 36, 96 }, 22, 9.5f), Solid(kStarGold));
    return icon;
}

void ControlIconPainter::PaintAll()
{
    // The trailing slash matters, because the names are appended to it directly.
    const std::string dir = "Solitaire/Sprites/";
    writer.Picture(dir + "IconLeaderboard", Leaderboard());
    writer.Picture(dir + "IconShare", Share());
    writer.Picture(dir + "IconMoreApps", MoreApps());
    writer.Picture(dir + "IconRate", Rate());
    writer.Picture(dir + "IconDailyTask", DailyTask());
    writer.Picture(dir + "IconTurntable", Turntable());
    writer.Picture(dir + "IconPlatformCoin", PlatformCoin());
    writer.Picture(dir + "IconStar", Star(true));
    writer.Picture(dir + "IconStarOff", Star(false));
    writer.Picture(dir + "IconTick", Tick());
    writer.Picture(dir + "CheckBox", CheckBox());
    writer.Picture(dir + "AppIcon", AppIcon());
}

} // namespace artgen
