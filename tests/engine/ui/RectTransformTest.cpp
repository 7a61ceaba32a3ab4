/*
 * Pins down the layout arithmetic of RectTransform by hand-reckoned numbers: anchors, pivot, size
 * delta and offsets on one side, the transform's local position and the screen point on the other.
 * Local y grows upwards and screen y downwards, so the expected values change sign between the
 * two. Rects are read straight after being set, with no frame run in between.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RectTransformTest
    : public ::testing::Test
    , public uitest::UiFixture {
protected:
    RectTransform& Child(Transform& parent)
    {
        return RectTransform::Of(*GameObject::Create("child", &parent));
    }
};

TEST_F(RectTransformTest, OverlayCanvas_CoversTheReferenceCanvas)
{
    Canvas& canvas = OverlayCanvas();
    EXPECT_EQ(canvas.rectTransform().Size(), (Vec2 { 1080, 1920 }));
    RectTransform& corner = Child(canvas.transform());
    // Both anchors sit on the parent's top-left corner, so the anchored position is the pivot's
    // distance from there: 20 right and 30 down.
    corner.SetAnchors({ 0, 1 }, { 0, 1 });
    corner.SetPivot({ 0, 1 });
    corner.SetSizeDelta({ 100, 50 });
    corner.SetAnchoredPosition({ 20, -30 });

    EXPECT_EQ(corner.LocalToScreen({ 0, 0 }), (Vec2 { 20, 30 })) << "the pivot, top-left of the rect";
    // The screen point is the rect's middle, half of 100 x 50 from its corner: 20 + 50 and 30 +
    // 25.
    EXPECT_EQ(corner.ScreenPoint(), (Vec2 { 70, 55 }));
    EXPECT_EQ(corner.ScreenToLocal({ 70, 55 }), (Vec2 { 50, -25 }));
}

TEST_F(RectTransformTest, StretchedChild_FollowsItsParentsSizeAndOffsets)
{
    RectTransform& parent = Child(OverlayCanvas().transform());
    parent.SetSizeDelta({ 400, 200 });
    RectTransform& fill = Child(parent.transform());
    fill.Stretch();
    fill.SetOffsetMin({ 10, 20 });
    fill.SetOffsetMax({ -30, -40 });

    // The offsets shrink the parent's 400 x 200: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140. In x
    // the rect runs from -190 to 170, which puts its middle at -10.
    EXPECT_EQ(fill.Size(), (Vec2 { 360, 140 }));
    EXPECT_EQ(fill.GetRect().x, -180);
    EXPECT_EQ(fill.transform().LocalPosition(), (Vec3 { -10, -10, 0 }));

    parent.SetSizeDelta({ 600, 200 });
    EXPECT_EQ(fill.Size(), (Vec2 { 560, 140 }));
    EXPECT_EQ(fill.OffsetMin(), (Vec2 { 10, 20 }));
    EXPECT_EQ(fill.OffsetMax(), (Vec2 { -30, -40 }));
}

TEST_F(RectTransformTest, AnchoredPosition_ReadsBackWhateverMovedTheTransform)
{
    RectTransform& parent = Child(OverlayCanvas().transform());
    parent.SetSizeDelta({ 400, 200 });
    RectTransform& child = Child(parent.transform());
    child.SetAnchors({ 1, 1 }, { 1, 1 });
    child.SetAnchoredPosition({ -10, -10 });
    // The parent's top-right corner lies at (200, 100) from its centred pivot, less 10 each way.
    EXPECT_EQ(child.transform().LocalPosition(), (Vec3 { 190, 90, 0 }));

    // A tween moving the transform moves the rect with it.
    child.transform().SetLocalPosition({ 100, 0, 5 });
    EXPECT_EQ(child.AnchoredPosition(), (Vec2 { -100, -100 }));
    child.SetAnchoredPosition({ 0, 0 });
    EXPECT_EQ(child.transform().LocalPosition(), (Vec3 { 200, 100, 5 })) << "depth is kept";

    // Moving the parent's pivot keeps the child at its anchored place in the rect.
    parent.SetPivot({ 0, 0 });
    EXPECT_EQ(child.AnchoredPosition(), (Vec2 { 0, 0 }));
    // With the pivot at the parent's lower-left corner, its top-right corner is the full 400 x 200
    // away.
    EXPECT_EQ(child.transform().LocalPosition(), (Vec3 { 400, 200, 5 }));
}

TEST_F(RectTransformTest, WorldCanvas_MapsPixelsToHundredthsOfAUnit)
{
    Canvas& canvas = WorldCanvas("Table", "HAT");
    RectTransform& card = Child(canvas.transform());
    card.SetSizeDelta({ 140, 190 });
    card.SetAnchoredPosition({ 100, 300 });

    EXPECT_EQ(canvas.transform().LocalScale(), (Vec3 { 0.01f, 0.01f, 0.01f }));
    Vec3 world = card.transform().Position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5);
    EXPECT_NEAR(world.y, 3.0f, 1e-5);
    Vec2 screen = card.ScreenPoint();
    // The canvas's middle is (540, 960), so 100 right and 300 up gives (640, 660).
    EXPECT_NEAR(screen.x, 640, 1e-3);
    EXPECT_NEAR(screen.y, 660, 1e-3);
}

} // namespace
} // namespace engine
