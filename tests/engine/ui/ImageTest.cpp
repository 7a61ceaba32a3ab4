#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

class ImageTest
    : public ::testing::Test
    , public uitest::UiFixture {
protected:
    // The screen bounding box of everything the UI draws.
    static Rect DrawnBounds()
    {
        std::vector<DrawCommand> commands;
        UISystem::Current()->CollectDraws(commands);
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const DrawCommand& c : commands) {
            for (const Vertex& v : c.vertices) {
                minX = std::min(minX, v.position.x);
                maxX = std::max(maxX, v.position.x);
                minY = std::min(minY, v.position.y);
                maxY = std::max(maxY, v.position.y);
            }
        }
        return { minX, minY, maxX - minX, maxY - minY };
    }
};

TEST_F(ImageTest, Filled_HorizontalHalfDrawsTheLeftHalfWithHalfTheTexture)
{
    Image& image = AddImage(OverlayCanvas().transform(), "bar", 200);
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = 0.5f;

    Rect drawn = DrawnBounds();
    EXPECT_FLOAT_EQ(drawn.x, 440);
    EXPECT_FLOAT_EQ(drawn.width, 100);
    EXPECT_FLOAT_EQ(drawn.height, 200);

    UIMesh mesh;
    image.BuildMesh(mesh);
    float maxU = 0;
    for (const Vertex& v : mesh.vertices)
        maxU = std::max(maxU, v.uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.5f);
}

TEST_F(ImageTest, Filled_AmountsAndOriginsCoverTheExpectedBounds)
{
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect bounds; // screen pixels of a 200 px image centred at (540, 960)
    };
    const Case cases[] {
        { Image::FillMethod::Horizontal, 1, 0.25f, { 590, 860, 50, 200 } },
        { Image::FillMethod::Vertical, 0, 0.5f, { 440, 960, 200, 100 } },
        { Image::FillMethod::Vertical, 1, 0.5f, { 440, 860, 200, 100 } },
        // A quarter clockwise from the bottom sweeps the lower-left quarter.
        { Image::FillMethod::Radial360, 0, 0.25f, { 440, 960, 100, 100 } },
        { Image::FillMethod::Radial360, 0, 1.0f, { 440, 860, 200, 200 } },
    };
    Image& image = AddImage(OverlayCanvas().transform(), "ring", 200);
    image.type = Image::Type::Filled;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        Rect drawn = DrawnBounds();
        EXPECT_NEAR(drawn.x, c.bounds.x, 1e-3) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_NEAR(drawn.y, c.bounds.y, 1e-3) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_NEAR(drawn.width, c.bounds.width, 1e-3) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_NEAR(drawn.height, c.bounds.height, 1e-3) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST_F(ImageTest, SetNativeSize_TakesTheSpritePixelSize)
{
    Image& image = AddImage(OverlayCanvas().transform(), "icon", 10);
    auto texture = std::make_shared<Texture>();
    texture->width = 256;
    texture->height = 256;
    image.sprite = std::make_shared<Sprite>(Sprite { texture, { 0, 0, 140, 190 }, { 0.5f, 0.5f }, "icon" });

    image.SetNativeSize();

    EXPECT_EQ(image.rectTransform().Size(), (Vec2 { 140, 190 }));
}

TEST_F(ImageTest, CanvasGroupAlpha_MultipliesThroughNestedGroups)
{
    Canvas& canvas = OverlayCanvas();
    canvas.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image& panel = AddImage(canvas.transform(), "panel");
    panel.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel.color = { 1, 1, 1, 0.8f };

    std::vector<DrawCommand> commands;
    UISystem::Current()->CollectDraws(commands);

    ASSERT_EQ(commands.size(), 1u);
    EXPECT_FLOAT_EQ(commands[0].vertices[0].color.a, 0.2f);
}

} // namespace
} // namespace engine
