/*
 * Paints a deck of playing cards, the card backs and the empty places on the table, and hands each
 * picture to the writer under a fixed path. PaintAll drives the rest, with ranks running from 1 to
 * 13 and suits from 1 to 4. Each picture starts on a clear canvas and is built in layers, where
 * later shapes cover earlier ones. Rank and suit signs are rendered to a canvas of their own
 * first, then measured, placed and tinted with the suit's colour.
 */
#include "CardPainter.h"

#include "AssetWriter.h"
#include "TextRenderer.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace artgen {

namespace {
constexpr float kW = kCardWidth;
constexpr float kH = kCardHeight;
constexpr float kCorner = 12;
// A column shows about 38 pixels of a covered face-up card, so rank and suit both sit in that strip.
constexpr float kIndexHeight = 29;

const Rgba kRed = Rgba::Hex(0xd0202c);
const Rgba kBlack = Rgba::Hex(0x1b1e24);
const Rgba kGold = Rgba::Hex(0xe8b530);
const Rgba kGoldDark = Rgba::Hex(0x9a6a10);

float Fract(float v)
{
    // Using floor keeps the result in 0 to 1 for negative input as well: -0.25 gives 0.75. The
    // lattice needs this, as its x - y goes below zero.
    return v - std::floor(v);
}

// Distance from v to the nearest multiple of period.
float GridDistance(float v, float period)
{
    float f = Fract(v / period);
    // The nearer of the multiples below and above wins. With period 16, both 18 and 30 give 2.
    return std::min(f, 1 - f) * period;
}

void CardBase(Canvas& card, Rgba fill)
{
    // The grey shape shows as a rim 1.5 pixels wide around the fill. The fill's corner radius
    // shrinks by the same 1.5, which keeps the rim even around the corners, and the canvas outside
    // them stays clear.
    card.FillRoundRect(0.5f, 0.5f, kW - 0.5f, kH - 0.5f, kCorner, Solid(Rgba::Hex(0x8a8f98)));
    card.FillRoundRect(2, 2, kW - 2, kH - 2, kCorner - 1.5f, Solid(fill));
}

struct BackStyle {
    Rgba base;
    Rgba light;
    int pattern; // 0 lattice, 1 stripes, 2 rings
};

// Indexed by the style given to Back, so the order here decides which design ends up in CardBack1,
// 2 and 3.
const BackStyle kBackStyles[] = {
    { Rgba::Hex(0x1f4fa8), Rgba::Hex(0x4f86e0), 0 },
    { Rgba::Hex(0xa8202e), Rgba::Hex(0xe05462), 1 },
    { Rgba::Hex(0x1d7a45), Rgba::Hex(0x4cbf7c), 2 },
};

// Pip places for 2..10 in card pixels; the lower half is drawn upside down as on printed cards.
std::vector<std::pair<float, float>> PipLayout(int rank)
{
    // Left, centre and right columns; 36 and 92 lie equally far from 64.
    constexpr float l = 36, c = 64, r = 92;
    constexpr float top = 60, bottom = 164, mid = 112;
    // Halfway rows: (60 + 112) / 2 = 86 and (112 + 164) / 2 = 138.
    constexpr float upper = 86, lower = 138; // between top/mid and mid/bottom
    // Top to bottom is 104 pixels, split into three steps of about 34.7: 60, 94.7, 129.3, 164.
    constexpr float q1 = 94.7f, q2 = 129.3f; // four rows for 9 and 10
    switch (rank) {
    case 2:
        return { { c, top }, { c, bottom } };
    case 3:
        return { { c, top }, { c, mid }, { c, bottom } };
    case 4:
        return { { l, top }, { r, top }, { l, bottom }, { r, bottom } };
    case 5:
        return { { l, top }, { r, top }, { c, mid }, { l, bottom }, { r, bottom } };
    case 6:
        return { { l, top }, { r, top }, { l, mid }, { r, mid }, { l, bottom }, { r, bottom } };
    case 7:
        return { { l, top }, { r, top }, { c, upper }, { l, mid }, { r, mid }, { l, bottom }, { r, bottom } };
    case 8:
        return { { l, top }, { r, top }, { c, upper }, { l, mid }, { r, mid }, { c, lower }, { l, bottom },
            { r, bottom } };
    case 9:
        return { { l, top }, { r, top }, { l, q1 }, { r, q1 }, { c, mid }, { l, q2 }, { r, q2 },
            { l, bottom }, { r, bottom } };
    case 10:
        // The two centre pips sit halfway between the outer pair of rows at each end, here (60 +
        // 94.7) / 2 = 77.35.
        return { { l, top }, { r, top }, { c, (top + q1) / 2 }, { l, q1 }, { r, q1 }, { l, q2 }, { r, q2 },
            { c, (q2 + bottom) / 2 }, { l, bottom }, { r, bottom } };
    default:
        return {};
    }
}
} // namespace

CardPainter::CardPainter(TextRenderer& text, AssetWriter& writer)
    : text(text)
    , writer(writer)
{
}

std::string CardPainter::SuitGlyph(int suit)
{
    // 1 is hearts, 2 diamonds, 3 spades, and 4 or any other number clubs. SuitColour and DrawCourt
    // count on the red suits being 1 and 2.
    switch (suit) {
    case 1:
        return "\u2665";
    case 2:
        return "\u2666";
    case 3:
        return "\u2660";
    default:
        return "\u2663";
    }
}

Rgba CardPainter::SuitColour(int suit)
{
    return suit <= 2 ? kRed : kBlack;
}

std::string CardPainter::RankText(int rank)
{
    // The entry at index 0 only shifts the others, so that rank 1 lands on "A". The rank must stay
    // within 1 to 13.
    static const char* names[] = { "", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K" };
    return names[rank];
}

void CardPainter::DrawPip(Canvas& card, int suit, float cx, float cy, float height, bool upsideDown)
{
    Canvas glyph = text.RenderToHeight(SuitGlyph(suit), height, Weight::Regular);
    if (upsideDown)
        glyph = glyph.Rotated180();
    // Centres by the rendered size, since glyph widths differ. A glyph 25 wide at cx 64 starts at
    // 51.5, rounded to 52.
    card.Draw(glyph, static_cast<int>(std::lround(cx - glyph.Width() / 2.0f)),
        static_cast<int>(std::lround(cy - glyph.Height() / 2.0f)), SuitColour(suit));
}

void CardPainter::DrawCourt(Canvas& card, int rank, int suit)
{
    Rgba colour = SuitColour(suit);
    Rgba tint = suit <= 2 ? Rgba::Hex(0xfdecec) : Rgba::Hex(0xe9eef7);
    // The panel starts below the large index at the top and stops 26 pixels short of the right
    // edge, leaving a strip for the small upside-down index that Face centres 15 pixels from that
    // edge.
    card.FillRoundRect(14, 44, kW - 26, kH - 10, 8, Solid(tint));
    card.StrokeRoundRect(14, 44, kW - 26, kH - 10, 8, 2, colour.WithAlpha(0.8f));

    // The middle of the panel, not of the card: the panel's side margins are 14 and 26, so this
    // lies 6 pixels left of the card's centre.
    float cx = (14 + kW - 26) / 2;
    // The crown (king, queen) or plumed cap (jack) above the big letter.
    if (rank == 13) {
        // Three peaks with the middle one highest, as y grows downwards. The darker band is drawn
        // last, from 84 to 92, to cover the crown's lower edge at 88.
        std::vector<Point> crown = { { cx - 30, 88 }, { cx - 34, 60 }, { cx - 17, 74 }, { cx, 54 },
            { cx + 17, 74 }, { cx + 34, 60 }, { cx + 30, 88 } };
        card.FillPolygon(crown, Solid(kGold));
        for (Point p : { Point { cx - 34, 60 }, Point { cx, 54 }, Point { cx + 34, 60 } })
            card.FillCircle(p, 4, Solid(kGold));
        card.FillRoundRect(cx - 31, 84, cx + 31, 92, 2, Solid(kGoldDark));
    } else if (rank == 12) {
        card.FillPolygon({ { cx - 26, 90 }, { cx - 28, 70 }, { cx - 12, 78 }, { cx, 62 }, { cx + 12, 78 },
                             { cx + 28, 70 }, { cx + 26, 90 } },
            Solid(kGold));
        card.FillCircle({ cx, 60 }, 5, Solid(Rgba::Hex(0xd23a8a)));
        card.FillCircle({ cx - 28, 68 }, 3.5f, Solid(kGold));
        card.FillCircle({ cx + 28, 68 }, 3.5f, Solid(kGold));
        card.FillRoundRect(cx - 27, 86, cx + 27, 92, 2, Solid(kGoldDark));
    } else {
        // The cap takes the suit's colour so that the gold plume, drawn over it, stands out. The
        // band then hides the cap's lower edge at 92.
        card.FillPolygon(
            { { cx - 26, 92 }, { cx - 20, 70 }, { cx + 14, 66 }, { cx + 26, 92 } }, Solid(colour));
        card.FillPolygon({ { cx + 8, 70 }, { cx + 30, 52 }, { cx + 36, 56 }, { cx + 16, 74 } }, Solid(kGold));
        card.FillRoundRect(cx - 28, 88, cx + 28, 94, 2, Solid(kGoldDark));
    }
    Canvas letter = text.RenderToHeight(RankText(rank), 62, Weight::Bold);
    card.Draw(letter, static_cast<int>(std::lround(cx - letter.Width() / 2.0f)), 102, colour);
    // Both pips sit 13 pixels in from their panel corners: 27 - 14 and 57 - 44 here, and likewise
    // from the far corner below.
    DrawPip(card, suit, 27, 57, 14, false);
    DrawPip(card, suit, kW - 39, kH - 23, 14, true);
}

Canvas CardPainter::Face(int rank, int suit)
{
    Canvas card(kCardWidth, kCardHeight);
    CardBase(card, Rgba::Hex(0xffffff));
    Rgba colour = SuitColour(suit);

    Canvas rankInk = text.RenderToHeight(RankText(rank), kIndexHeight, Weight::Bold);
    // "10" is squeezed a little so it stays clear of the corner suit.
    if (rank == 10)
        rankInk = text.RenderToHeight("10", kIndexHeight - 1, Weight::Bold);
    card.Draw(rankInk, 8, 6, colour);
    Canvas suitInk = text.RenderToHeight(SuitGlyph(suit), kIndexHeight - 1, Weight::Regular);
    // Placed by its right edge, so the suit ends 8 pixels from the card's side whatever its width.
    card.Draw(suitInk, kCardWidth - 8 - suitInk.Width(), 6, colour);

    // The upside-down index in the lower right corner, for piles seen from the other end.
    Canvas smallRank = text.RenderToHeight(RankText(rank), 17, Weight::Bold).Rotated180();
    Canvas smallSuit = text.RenderToHeight(SuitGlyph(suit), 14, Weight::Regular).Rotated180();
    float indexX = kW - 15;
    card.Draw(smallRank, static_cast<int>(std::lround(indexX - smallRank.Width() / 2.0f)),
        kCardHeight - 7 - smallRank.Height(), colour);
    // Stacks upwards from the bottom edge: a margin of 7, the rank, a gap of 3, then the suit.
    // Turned around, the card shows the rank above the suit.
    card.Draw(smallSuit, static_cast<int>(std::lround(indexX - smallSuit.Width() / 2.0f)),
        kCardHeight - 10 - smallRank.Height() - smallSuit.Height(), colour);

    if (rank == 1) {
        DrawPip(card, suit, 66, 112, 86, false);
    } else if (rank <= 10) {
        // The 9 and 10 have four rows instead of three or fewer, so their pips are smaller.
        float pip = rank >= 9 ? 24 : 27;
        // The middle row is at 112, so the limit of 113 keeps it upright and turns the rows from
        // 129.3 down.
        for (auto [x, y] : PipLayout(rank))
            DrawPip(card, suit, x, y, pip, y > 113);
    } else {
        DrawCourt(card, rank, suit);
    }
    return card;
}

Canvas CardPainter::Back(int style)
{
    // The style must be 0, 1 or 2, as it indexes the table directly.
    const BackStyle& s = kBackStyles[style];
    Canvas card(kCardWidth, kCardHeight);
    CardBase(card, Rgba::Hex(0xffffff));
    // Works out, for one pixel centre, the distance to the nearest line of the pattern, then turns
    // that distance into a mix of the two colours.
    Paint pattern = [s](float x, float y) {
        float line = 0;
        switch (s.pattern) {
        case 0:
            // x + y is constant along one diagonal and x - y along the other, so the smaller
            // distance draws both sets of lines.
            line = std::min(GridDistance(x + y, 16), GridDistance(x - y, 16));
            break;
        case 1:
            // 0.7 is close to 1 / sqrt(2), so the sum measures roughly in pixels across the
            // stripes, which lie about 11 pixels apart.
            line = GridDistance(x * 0.7f + y * 0.7f, 11);
            break;
        default: {
            // Repeats a 22 pixel tile with coordinates from -11 to 11 around its centre, where a
            // ring of radius 7 is drawn.
            float cx = Fract(x / 22) * 22 - 11;
            float cy = Fract(y / 22) * 22 - 11;
            line = std::abs(std::hypot(cx, cy) - 7);
            break;
        }
        }
        // Full ink up to 0.5 from the line, half at 1 and none from 1.5 on, which gives soft lines
        // about 2 pixels wide.
        float ink = std::clamp(1.5f - line, 0.0f, 1.0f);
        return Rgba::Mix(s.base, s.light, ink);
    };
    card.FillRoundRect(7, 7, kW - 7, kH - 7, kCorner - 5, pattern);
    card.StrokeRoundRect(12, 12, kW - 12, kH - 12, kCorner - 7, 2, Rgba::Hex(0xffffff, 0.85f));
    // A plain disc covers the pattern so that the spade stands on an even ground.
    card.FillCircle({ kW / 2, kH / 2 }, 22, Solid(s.base));
    card.StrokeCircle({ kW / 2, kH / 2 }, 22, 2.5f, Rgba::Hex(0xffffff, 0.9f));
    text.DrawCentred(card, "\u2660", kW / 2, kH / 2, 30, Weight::Regular, Rgba::Hex(0xffffff, 0.95f));
    return card;
}

Canvas CardPainter::SpecialBack()
{
    Canvas card(kCardWidth, kCardHeight);
    CardBase(card, Rgba::Hex(0xffffff));
    card.FillRoundRect(7, 7, kW - 7, kH - 7, kCorner - 5,
        RadialGradient({ kW / 2, kH / 2 }, 110, Rgba::Hex(0x9b3fd6), Rgba::Hex(0x4a1380)));
    // Sparkles around the gift say "this one pays" at a glance.
    for (auto [x, y, r] : { std::tuple { 28.f, 30.f, 5.f }, { 112.f, 40.f, 4.f }, { 24.f, 150.f, 4.f },
             { 114.f, 162.f, 5.f }, { 70.f, 22.f, 3.f } }) {
        // Four tips at 2r alternate with four notches at half r in both x and y. For r = 5 the
        // tips reach 10 pixels out and the notches 2.5.
        card.FillPolygon({ { x, y - r * 2 }, { x + r * 0.5f, y - r * 0.5f }, { x + r * 2, y },
                             { x + r * 0.5f, y + r * 0.5f }, { x, y + r * 2 }, { x - r * 0.5f, y + r * 0.5f },
                             { x - r * 2, y }, { x - r * 0.5f, y - r * 0.5f } },
            Solid(Rgba::Hex(0xfff1a8)));
    }
    card.StrokeRoundRect(12, 12, kW - 12, kH - 12, kCorner - 7, 2, kGold);
    // The gift box.
    float cx = kW / 2;
    card.FillRoundRect(
        cx - 36, 92, cx + 36, 146, 4, VerticalGradient(92, Rgba::Hex(0xff5a6e), 146, Rgba::Hex(0xc21e3a)));
    // The lid is wider than the box and overlaps its top by 4 pixels. The ribbon comes after both
    // so that it runs across them unbroken.
    card.FillRoundRect(cx - 41, 78, cx + 41, 96, 4, Solid(Rgba::Hex(0xff6f80)));
    card.FillRoundRect(cx - 7, 78, cx + 7, 146, 1, Solid(kGold));
    card.FillEllipse({ cx - 15, 70 }, 15, 9, Solid(kGold));
    card.FillEllipse({ cx + 15, 70 }, 15, 9, Solid(kGold));
    // Smaller ovals in a purple between the two background colours make the bow's loops look
    // hollow. The knot drawn next covers the point where the loops meet.
    card.FillEllipse({ cx - 15, 70 }, 7, 4, Solid(Rgba::Hex(0x7a2aa8)));
    card.FillEllipse({ cx + 15, 70 }, 7, 4, Solid(Rgba::Hex(0x7a2aa8)));
    card.FillCircle({ cx, 73 }, 7, Solid(Rgba::Hex(0xffd24a)));
    text.DrawCentred(card, "\u2605", cx, 162, 22, Weight::Regular, Rgba::Hex(0xffe27a));
    return card;
}

Canvas CardPainter::Slot(const std::string& mark)
{
    Canvas slot(kCardWidth, kCardHeight);
    // Faint black on a clear canvas, so the table shows through the slot.
    slot.FillRoundRect(1, 1, kW - 1, kH - 1, kCorner, Solid(Rgba::Hex(0x000000, 0.22f)));
    slot.StrokeRoundRect(3, 3, kW - 3, kH - 3, kCorner - 2, 3, Rgba::Hex(0xffffff, 0.55f));
    if (!mark.empty())
        text.DrawCentred(slot, mark, kW / 2, kH / 2, 70, Weight::Bold, Rgba::Hex(0xffffff, 0.35f));
    return slot;
}

Canvas CardPainter::Recycle()
{
    Canvas slot = Slot("");
    constexpr float pi = std::numbers::pi_v<float>;
    Point c { kW / 2, kH / 2 };
    float radius = 34;
    Rgba white = Rgba::Hex(0xffffff, 0.85f);
    // Sweeps 1.8 pi, or 324 degrees, and leaves a gap of 36 degrees for the arrow head.
    slot.Arc(c, radius, -pi * 0.35f, pi * 1.45f, 10, white);
    // Arrow head at the arc's end, pointing along the turn.
    float a = pi * 1.45f;
    Point base { c.x + std::cos(a) * radius, c.y + std::sin(a) * radius };
    // The derivative of the circle point by its angle, so it points the way the arc travels; out
    // points away from the centre.
    Point along { -std::sin(a), std::cos(a) };
    Point out { std::cos(a), std::sin(a) };
    // The tip lies 18 pixels ahead of the arc's end. The wings reach 15 to each side, wider than
    // the 10 pixel line, and 4 back so that the head overlaps the arc.
    slot.FillPolygon({ { base.x + along.x * 18, base.y + along.y * 18 },
                         { base.x + out.x * 15 - along.x * 4, base.y + out.y * 15 - along.y * 4 },
                         { base.x - out.x * 15 - along.x * 4, base.y - out.y * 15 - along.y * 4 } },
        Solid(white));
    return slot;
}

void CardPainter::PaintAll()
{
    // The name joins rank and suit with nothing between them: 11 is the ace of hearts, 101 the ten
    // of hearts and 134 the king of clubs. The suit is one digit, so the last character is the
    // suit and the rest is the rank.
    for (int rank = 1; rank <= 13; ++rank)
        for (int suit = 1; suit <= 4; ++suit)
            writer.Picture(
                "Solitaire/Cards/" + std::to_string(rank) + std::to_string(suit), Face(rank, suit));
    // Styles count from 0, the file names from 1.
    for (int style = 0; style < 3; ++style)
        writer.Picture("Solitaire/Sprites/CardBack" + std::to_string(style + 1), Back(style));
    // The same picture as CardBack1, saved under a second name.
    writer.Picture("Solitaire/Sprites/BackOfCard", Back(0));
    writer.Picture("Solitaire/Sprites/SpecialCard", SpecialBack());
    writer.Picture("Solitaire/Sprites/Recycle", Recycle());
    writer.Picture("Solitaire/Sprites/EmptySlot", Slot(""));
    // Finish is not called here; the manifest is written only once the caller does so.
    writer.Picture("Solitaire/Sprites/FoundationSlot", Slot("A"));
}

} // namespace artgen
