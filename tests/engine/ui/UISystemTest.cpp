/*
 * Checks what UISystem hands to the renderer and how touches and tweens agree with it. The tests
 * build canvases through the fixture, collect the draw commands and compare their order, vertices,
 * clip and texture coordinates; raycasts go through the same layout to show that a touch lands
 * where the image is drawn. Draw commands are collected on demand without stepping the engine,
 * while the fades need frames to run.
 */
#include "UiTestSupport.h"
#include "engine/input/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace engine {
namespace {

class UISystemTest
    : public ::testing::Test
    , public uitest::UiFixture {
protected:
    // Collects into a fresh list on each call, so a test can change the scene and compare a new
    // set with an earlier one.
    static std::vector<DrawCommand> Draws()
    {
        std::vector<DrawCommand> commands;
        UISystem::Current()->CollectDraws(commands);
        return commands;
    }
    // Each image gets its own texture, so each draws as one command and the order is readable.
    Image& Textured(Transform& parent, std::string name, float size = 200)
    {
        Image& image = AddImage(parent, std::move(name), size);
        auto texture = std::make_shared<Texture>();
        texture->width = texture->height = 1;
        // The sprite holds the texture by shared pointer, which gives each image a distinct
        // texture address for finding its command again.
        image.sprite = std::make_shared<Sprite>(
            Sprite { texture, { 0, 0, 1, 1 }, { 0.5f, 0.5f }, image.gameObject().Name() });
        return image;
    }
};

TEST_F(UISystemTest, Draws_CanvasesByLayerThenOrderAndOverlaysLast)
{
    // The canvases are created out of drawing order, so creation order cannot pass for sorting.
    // "Stock" has the highest order, 40, yet comes first, because its layer "Card" is defined
    // before "HAT" and the layer outranks the order.
    Image& overlay = Textured(OverlayCanvas().transform(), "overlay");
    Image& pick = Textured(WorldCanvas("Dragged", "Pick").transform(), "pick");
    Image& hatHigh = Textured(WorldCanvas("HatHigh", "HAT", 3).transform(), "hatHigh");
    Image& hatLow = Textured(WorldCanvas("HatLow", "HAT", 1).transform(), "hatLow");
    Image& stock = Textured(WorldCanvas("Stock", "Card", 40).transform(), "stock");

    auto commands = Draws();

    ASSERT_EQ(commands.size(), 5u);
    const Image* expected[] = { &stock, &hatLow, &hatHigh, &pick, &overlay };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(commands[i].texture, expected[i]->sprite->texture.get()) << i;
}

TEST_F(UISystemTest, Draws_WorldCanvasesThroughTheMainCamera)
{
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    // The camera stands one unit to the right of the origin, so a draw that ignored it would put
    // the card's middle at x = 640 instead of 540.
    camera->transform().SetPosition({ 1, 0, -10 });
    Image& card = AddImage(WorldCanvas("Table", "HAT").transform(), "card", 100);
    card.rectTransform().SetAnchoredPosition({ 100, 0 }); // world x = 1, under the camera

    auto commands = Draws();

    ASSERT_EQ(commands.size(), 1u);
    // The card's middle falls on the canvas's middle (540, 960). Its 100 px at 0.01 unit each show
    // at 100 px again, which puts the corners 50 px away each way.
    EXPECT_EQ(commands[0].vertices[0].position, (Vec2 { 490, 910 })) << "upper-left corner";
    EXPECT_EQ(commands[0].vertices[2].position, (Vec2 { 590, 1010 })) << "lower-right corner";
    // This point lies in the card as the camera shows it, 490 to 590, but outside 590 to 690,
    // where it would be without the camera, so the touch must go through the camera as well.
    EXPECT_EQ(EventSystem::Current()->RaycastTop({ 545, 960 }), &card.gameObject());
}

TEST_F(UISystemTest, RectMask_ClipsDrawingAndTouchesBelowIt)
{
    Image& frame = AddImage(OverlayCanvas().transform(), "frame", 200);
    frame.gameObject().AddComponent<RectMask2D>();
    // On screen the frame covers y from 860 to 1060 and the row from 790 to 890, so the part of
    // the row left inside the frame is 860 to 890.
    Image& row = AddImage(frame.transform(), "row", 100, { 0, 120 }); // half above the frame

    auto commands = Draws();

    ASSERT_EQ(commands.size(), 2u);
    // The mask clips what lies below its object, not the frame's own image.
    EXPECT_FALSE(commands[0].clip.has_value());
    ASSERT_TRUE(commands[1].clip.has_value());
    EXPECT_FLOAT_EQ(commands[1].clip->y, 860);
    EXPECT_FLOAT_EQ(commands[1].clip->height, 200);
    EXPECT_EQ(EventSystem::Current()->RaycastTop({ 540, 870 }), &row.gameObject());
    // The point is within the row's own rect, so it is the mask that turns the touch away, and the
    // frame does not reach up there either.
    EXPECT_EQ(EventSystem::Current()->RaycastTop({ 540, 850 }), nullptr) << "outside the frame";
}

TEST_F(UISystemTest, Draws_LabelsWithTheAtlasSizeOfTheEndOfTheFrame)
{
    // An atlas that doubles its width for every new glyph, as a real one grows when it fills up.
    struct GrowingFont : uitest::FakeFont {
        const GlyphInfo& Glyph(char32_t codepoint) override
        {
            // The insert succeeds just for a codepoint not seen before, so asking again leaves the
            // atlas alone. The width goes from 100 to 200 with the first glyph and to 400 with the
            // second.
            if (seen.insert(codepoint).second) {
                atlas.width *= 2;
                ++atlas.version;
            }
            return FakeFont::Glyph(codepoint);
        }
        std::set<char32_t> seen;
    } font;
    Canvas& canvas = OverlayCanvas();
    for (const char* value : { "a", "b" }) {
        auto* label = GameObject::Create(value, &canvas.transform())->AddComponent<Text>();
        label->font = &font;
        label->fontSize = 10;
        label->SetText(value);
    }

    auto commands = Draws();

    // Both labels share the font's atlas and are merged into one command, with the first label's
    // vertices in front.
    ASSERT_EQ(commands.size(), 1u);
    // The first label was laid out before the second grew the atlas; its texture coordinates
    // must still address its glyph at the atlas's final size.
    const Rect& glyph = font.Glyph('a').atlasRect;
    // Vertex 1 is the upper-right corner of 'a', so its u is the glyph's right edge divided by the
    // final width; dividing by the width at layout time would give a larger value.
    EXPECT_FLOAT_EQ(
        commands[0].vertices[1].uv.x, (glyph.x + glyph.width) / static_cast<float>(font.atlas.width));
}

TEST_F(UISystemTest, Fades_ReachTheirEndAndStopWithTheirTarget)
{
    Canvas& canvas = OverlayCanvas();
    auto* group = canvas.gameObject().AddComponent<CanvasGroup>();
    Image& image = AddImage(canvas.transform(), "glow");

    UITweens::Fade(*group, 0, 0.5f);
    UITweens::ToColor(image, { 1, 0, 0, 1 }, 0.5f);
    // Runs exactly as long as the fades last, so the end values must be reached and not merely
    // approached.
    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(image.color, (Color { 1, 0, 0, 1 }));

    UITweens::Fade(image, 0, 1);
    // Destroyed before the fade has had a frame; the run that follows covers the fade's whole
    // length, so a tween still holding the image would use it after its end.
    GameObject::Destroy(&image.gameObject());
    engine.RunFor(1.0);
    SUCCEED() << "a destroyed image's fade stops without touching it";
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Kept meshes are still drawn where they stand now: moved, tinted, faded, and under a camera that
// moved.
TEST_F(UISystemTest, Draws_KeptMeshesWhereTheyAreNow)
{
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->transform().SetPosition({ 0, 0, -10 });
    Canvas& overlay = OverlayCanvas();
    auto* group = overlay.gameObject().AddComponent<CanvasGroup>();
    Image& badge = Textured(overlay.transform(), "badge", 100);
    Image& card = Textured(WorldCanvas("Table", "HAT").transform(), "card", 100);
    // Collects the draws anew and returns a copy of the vertices of the command with the image's
    // texture, or an empty list if the image is not drawn. The size checks after each call keep
    // the indexing below within bounds.
    auto vertices = [&](const Image& image) {
        for (const DrawCommand& command : Draws()) {
            if (command.texture == image.sprite->texture.get())
                return command.vertices;
        }
        return std::vector<Vertex> {};
    };
    std::vector<Vertex> badgeAt = vertices(badge);
    std::vector<Vertex> cardAt = vertices(card);
    ASSERT_EQ(badgeAt.size(), 6u);
    ASSERT_EQ(cardAt.size(), 6u);

    badge.transform().SetLocalPosition(badge.transform().LocalPosition() + Vec3 { 30, 0, 0 });
    std::vector<Vertex> moved = vertices(badge);
    ASSERT_EQ(moved.size(), 6u);
    // A unit on the overlay canvas is a pixel of the reference canvas, so the 30 carries over
    // unchanged.
    for (size_t i = 0; i < moved.size(); ++i)
        EXPECT_FLOAT_EQ(moved[i].position.x, badgeAt[i].position.x + 30) << i;

    badge.SetTint({ 0.5f, 1, 1, 1 });
    group->alpha = 0.25f;
    // The tint acts on the image and the alpha comes from the group above it, and both must show
    // in a mesh that was already built.
    for (const Vertex& v : vertices(badge)) {
        EXPECT_FLOAT_EQ(v.color.r, 0.5f);
        EXPECT_FLOAT_EQ(v.color.a, 0.25f);
    }

    // A camera to the left shows the whole card further right, and back where it was, where it was.
    camera->transform().SetPosition({ -1, 0, -10 });
    std::vector<Vertex> seen = vertices(card);
    ASSERT_EQ(seen.size(), 6u);
    // The shift is measured on one corner and then required of the others, so the card must move
    // as a whole without being stretched.
    float shift = seen[0].position.x - cardAt[0].position.x;
    EXPECT_GT(shift, 10);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i].position.x, cardAt[i].position.x + shift, 1e-3) << i;
    camera->transform().SetPosition({ 0, 0, -10 });
    // Compared exactly, unlike above: a card placed afresh from its kept mesh returns to the same
    // numbers, while moving the last result back and forth could leave rounding errors.
    std::vector<Vertex> back = vertices(card);
    ASSERT_EQ(back.size(), 6u);
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i].position, cardAt[i].position) << i;
}

} // namespace
} // namespace engine
