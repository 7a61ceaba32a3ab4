/*
 * Paints the reward pictures, each method building and returning a canvas of its own, so they can
 * be called in any order. PaintAll calls them all and pairs each result with its file name.
 * OnCircle turns angles into positions for the wheel's wedges, spokes and studs and for the points
 * of the star.
 */
#include "RewardsPainter.h"

#include "AssetWriter.h"
#include "TextRenderer.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kWhite = Rgba::Hex(0xffffff);
const Rgba kRim = Rgba::Hex(0x7a3d0a);

// A point at a clockwise angle from the top (degrees) and a distance from the centre, y down.
Point OnCircle(Point centre, float degrees, float radius)
{
    // With y pointing down, the cosine is subtracted so that 0 degrees is straight up; 90 degrees
    // with radius 10 gives a point 10 to the right of the centre.
    float a = degrees * kPi / 180;
    return { centre.x + radius * std::sin(a), centre.y - radius * std::cos(a) };
}

} // namespace

RewardsPainter::RewardsPainter(TextRenderer& text, AssetWriter& writer)
    : text(text)
    , writer(writer)
{
}

Canvas RewardsPainter::Wheel()
{
    constexpr int kSize = 512;
    constexpr float kRadius = 248;
    Canvas wheel(kSize, kSize);
    Point centre { kSize / 2.0f, kSize / 2.0f };
    // This disc shows only as thin brown edges: the wedges stop at radius 234 and the gold ring is
    // stroked around radius 241.
    wheel.FillCircle(centre, kRadius, Solid(kRim));
    const Rgba colours[]
        = { Rgba::Hex(0xf2c230), Rgba::Hex(0xe8503a), Rgba::Hex(0x3aa0e8), Rgba::Hex(0x56c24a) };
    for (int i = 0; i < 12; ++i) {
        // A fan from the centre along 13 points 2.5 degrees apart, which stand in for the arc.
        // Segment 0 runs from -15 to 15 degrees and so is centred on the top.
        std::vector<Point> wedge { centre };
        for (int step = 0; step <= 12; ++step)
            wedge.push_back(OnCircle(
                centre, static_cast<float>(i) * 30 - 15 + static_cast<float>(step) * 2.5f, kRadius - 14));
        // Twelve is a multiple of four, so the colours also differ where segment 11 meets segment
        // 0.
        Rgba colour = colours[i % 4];
        wheel.FillPolygon(wedge, RadialGradient(centre, kRadius, colour.Scaled(1.1f), colour.Scaled(0.8f)));
    }
    // A separate loop after all the wedges, because a wedge painted later would cover half of the
    // line on its border.
    for (int i = 0; i < 12; ++i)
        wheel.Line(centre, OnCircle(centre, static_cast<float>(i) * 30 + 15, kRadius - 14), 4,
            kWhite.WithAlpha(0.9f));
    wheel.StrokeCircle(centre, kRadius - 7, 10, Rgba::Hex(0xffd76a));
    // Studs stand every 15 degrees, so they alternate between the middle of a segment and a
    // border.
    for (int i = 0; i < 24; ++i)
        wheel.FillCircle(OnCircle(centre, static_cast<float>(i) * 15, kRadius - 7), 4, Solid(kWhite));
    return wheel;
}

Canvas RewardsPainter::Pointer()
{
    Canvas pointer(96, 120);
    std::vector<Point> arrow { { 8, 10 }, { 88, 10 }, { 48, 112 } };
    pointer.FillPolygon(arrow, VerticalGradient(10, Rgba::Hex(0xff6a4a), 112, Rgba::Hex(0xb81e10)));
    pointer.FillCircle({ 48, 34 }, 14, Solid(Rgba::Hex(0xffe9a0)));
    return pointer;
}

Canvas RewardsPainter::EmptyMark()
{
    Canvas mark(128, 128);
    Point centre { 64, 64 };
    mark.FillCircle(centre, 56, RadialGradient(centre, 56, Rgba::Hex(0xdcdcdc), Rgba::Hex(0x8a8a8a)));
    mark.StrokeCircle(centre, 54, 6, Rgba::Hex(0x5a5a5a));
    mark.Line({ 40, 40 }, { 88, 88 }, 12, Rgba::Hex(0x5a5a5a));
    mark.Line({ 88, 40 }, { 40, 88 }, 12, Rgba::Hex(0x5a5a5a));
    return mark;
}

Canvas RewardsPainter::ReelTile(int multiplier)
{
    Canvas tile(128, 128);
    const Rgba tops[] = { Rgba::Hex(0x9ad0ff), Rgba::Hex(0x8ee07a), Rgba::Hex(0xffd24a), Rgba::Hex(0xff9a4a),
        Rgba::Hex(0xff5a7a) };
    // Needs a multiplier of 1 or more, as 0 would give index -1. 1 to 5 pick the five colours in
    // turn, and 6 would start again with the first.
    Rgba top = tops[(multiplier - 1) % 5];
    tile.FillRoundRect(4, 4, 124, 124, 22, VerticalGradient(4, top, 124, top.Scaled(0.65f)));
    tile.StrokeRoundRect(4, 4, 124, 124, 22, 5, kWhite.WithAlpha(0.85f));
    text.DrawCentred(tile, "x" + std::to_string(multiplier), 64, 66, 58, Weight::Bold, kWhite, 108);
    return tile;
}

Canvas RewardsPainter::NewBest()
{
    Canvas badge(160, 120);
    std::vector<Point> star;
    star.reserve(10);
    // Ten points 36 degrees apart alternate between the outer and inner radius, starting with a
    // tip at the top, which gives a star with five tips.
    for (int i = 0; i < 10; ++i)
        star.push_back(OnCircle({ 80, 60 }, static_cast<float>(i) * 36, i % 2 == 0 ? 58.0f : 30.0f));
    badge.FillPolygon(star, RadialGradient({ 80, 60 }, 58, Rgba::Hex(0xfff2a0), Rgba::Hex(0xf0a010)));
    text.DrawCentred(badge, "NEW", 80, 62, 26, Weight::Bold, Rgba::Hex(0xb83010), 70);
    return badge;
}

Canvas RewardsPainter::Banner()
{
    Canvas banner(1000, 170);
    banner.FillRoundRect(
        6, 6, 994, 164, 40, VerticalGradient(6, Rgba::Hex(0x3a2a8a), 164, Rgba::Hex(0x1a1050)));
    banner.StrokeRoundRect(6, 6, 994, 164, 40, 6, Rgba::Hex(0xffd76a));
    Point coin { 100, 85 };
    banner.FillCircle(coin, 52, RadialGradient(coin, 52, Rgba::Hex(0xfff0a0), Rgba::Hex(0xe0a020)));
    text.DrawCentred(banner, "$", coin.x, coin.y, 56, Weight::Bold, Rgba::Hex(0x8a5a00));
    return banner;
}

void RewardsPainter::PaintAll()
{
    const std::string dir = "Solitaire/Sprites/";
    writer.Picture(dir + "Wheel", Wheel());
    writer.Picture(dir + "WheelPointer", Pointer());
    writer.Picture(dir + "WheelEmpty", EmptyMark());
    for (int multiplier = 1; multiplier <= 5; ++multiplier)
        writer.Picture(dir + "ReelX" + std::to_string(multiplier), ReelTile(multiplier));
    writer.Picture(dir + "NewBest", NewBest());
    writer.Picture(dir + "NoticeBanner", Banner());
}

} // namespace artgen
