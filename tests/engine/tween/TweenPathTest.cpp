/*
 * Checks the path geometry by itself and then a tween that moves an object along it. TweenPath
 * maps a fraction of the path to a point, and FractionAt gives the fraction at which a given point
 * is reached.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

float Distance(Vec3 a, Vec3 b)
{
    return (a - b).Length();
}

const std::vector<Vec3> kPoints { { 0, 0, 0 }, { 2, 1, 0 }, { 3, -1, 0 }, { 5, 0, 0 } };

} // namespace

TEST(TweenPathTest, CatmullRom_PassesThroughEveryPointAndBends)
{
    TweenPath path(kPoints, PathType::CatmullRom);
    for (int i = 0; i < static_cast<int>(kPoints.size()); ++i)
        EXPECT_LT(Distance(path.PointAt(path.FractionAt(i)), kPoints[static_cast<size_t>(i)]), 1e-4f) << i;
    // Halfway between the first two points the curve is off the straight line between them.
    float mid = (path.FractionAt(0) + path.FractionAt(1)) / 2;
    Vec3 p = path.PointAt(mid);
    // The straight line runs through (0, 0) and (2, 1), that is x - 2y = 0, so the distance from
    // it is |x - 2y| / sqrt(1 + 4).
    float offLine = std::abs(p.x * 1 - p.y * 2) / std::sqrt(5.0f);
    EXPECT_GT(offLine, 0.05f);
    EXPECT_GT(path.Length(), TweenPath(kPoints, PathType::Linear).Length());
}

TEST(TweenPathTest, Linear_WalksAtConstantSpeed)
{
    TweenPath path({ { 0, 0, 0 }, { 3, 0, 0 }, { 3, 1, 0 } }, PathType::Linear);
    EXPECT_FLOAT_EQ(path.Length(), 4);
    // Half of length 4 is 2 units along the first leg; 0.875 is 3.5 units, half a unit up the
    // second.
    EXPECT_LT(Distance(path.PointAt(0.5f), { 2, 0, 0 }), 1e-5f);
    EXPECT_LT(Distance(path.PointAt(0.875f), { 3, 0.5f, 0 }), 1e-5f);
}

TEST(TweenPathTest, PathTween_StartsWhereTheObjectIsAndEndsOnTheLastWaypoint)
{
    Engine engine;
    GameObject* icon = GameObject::Create("icon");
    icon->transform().SetPosition(kPoints[0]);
    // The first point is left out because the object already stands there and the path starts from
    // its position.
    std::vector<Vec3> waypoints(kPoints.begin() + 1, kPoints.end());
    std::vector<float> closest(waypoints.size(), 1e9f);
    Tweens::Path(icon->transform(), waypoints, 1).SetEase(Ease::Linear).OnUpdate([&] {
        for (size_t i = 0; i < waypoints.size(); ++i)
            closest[i] = std::min(closest[i], Distance(icon->transform().Position(), waypoints[i]));
    });
    engine.RunFrames(1);
    // The three straight legs add up to about 6.7 units, so one frame of sixty moves the object a
    // little over 0.11.
    EXPECT_LT(Distance(icon->transform().Position(), kPoints[0]), 0.2f);
    engine.RunFrames(59);
    EXPECT_EQ(icon->transform().Position(), kPoints.back());
    // One frame covers about a sixtieth of the path, so the tween comes within half of that.
    float step = TweenPath(kPoints, PathType::CatmullRom).Length() / 60;
    for (float c : closest)
        EXPECT_LT(c, step / 2 + 1e-3f);
}
