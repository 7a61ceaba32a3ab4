/*
 * Checks how window pixels map to the 1080x1920 reference canvas and back when the canvas is
 * fitted, centred and undistorted, into windows of other shapes.
 */
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Letterbox_Mapping, WindowPixelsToReferencePixels)
{
    struct Case {
        int width;
        int height;
        Vec2 window;
        bool inside;
        Vec2 reference;
    };
    const Case cases[] = {
        { 540, 960, { 0, 0 }, true, { 0, 0 } },
        { 540, 960, { 270, 480 }, true, { 540, 960 } },
        { 1080, 1920, { 1079, 1919 }, true, { 1079, 1919 } },
        // A wide window: bars left and right, the canvas 540 wide from x = 230.
        { 1000, 960, { 230, 0 }, true, { 0, 0 } },
        { 1000, 960, { 500, 480 }, true, { 540, 960 } },
        { 1000, 960, { 100, 480 }, false, {} },
        { 1000, 960, { 900, 480 }, false, {} },
        // A tall window: bars above and below, the canvas 540x960 from y = 120.
        { 540, 1200, { 270, 60 }, false, {} },
        { 540, 1200, { 270, 120 }, true, { 540, 0 } },
        { 540, 1200, { 270, 1150 }, false, {} },
    };
    for (const Case& c : cases) {
        // The smaller of the two ratios sets the scale: for 1000x960 that is 960 / 1920 = 0.5, so
        // the canvas is 540 wide and each bar is (1000 - 540) / 2 = 230.
        Letterbox box = Letterbox::Fit(c.width, c.height);
        SCOPED_TRACE(
            testing::Message() << c.width << "x" << c.height << " at " << c.window.x << "," << c.window.y);
        EXPECT_EQ(box.Contains(c.window), c.inside);
        if (!c.inside)
            continue;
        // Takes off the bar, then divides by the scale: window x 500 gives (500 - 230) / 0.5 =
        // 540.
        Vec2 reference = box.ToReference(c.window);
        EXPECT_NEAR(reference.x, c.reference.x, 0.01);
        EXPECT_NEAR(reference.y, c.reference.y, 0.01);
        Vec2 back = box.ToWindow(reference);
        EXPECT_NEAR(back.x, c.window.x, 0.01);
        EXPECT_NEAR(back.y, c.window.y, 0.01);
    }
}

TEST(Letterbox_Mapping, EmptyWindowContainsNothing)
{
    Letterbox box = Letterbox::Fit(0, 0);
    EXPECT_FALSE(box.Contains({ 0, 0 }));
    // With no size there is no scale to divide by, so any point maps to the origin.
    EXPECT_EQ(box.ToReference({ 5, 5 }), (Vec2 { 0, 0 }));
}

} // namespace
} // namespace engine
