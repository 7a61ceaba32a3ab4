/*
 * Checks how sprites are made from PNG files, painter callbacks and ready textures. The fixture
 * makes a temporary folder the resource root; a test writes PNG files into it, and Sprites::Load
 * finds them by their path without the extension. A failed load gives a placeholder instead of
 * null. With decoding on demand, size and pixels arrive separately: the size when the sprite is
 * made, the pixels with Restore().
 */
#include "engine/render/Sprites.h"

#include "engine/core/Resources.h"
#include "engine/render/PngFile.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

class SpritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(assets.path / "Solitaire" / "Cards");
        Resources::SetRoot(assets.path);
    }
    // The cache outlives the fixture, so without this a later test loading the same path would get
    // a sprite from a folder that is no longer the root.
    void TearDown() override { Sprites::ClearCache(); }

    test::TempFolder assets;
};

TEST_F(SpritesTest, Sprites_LoadsAPngIntoATextureOfItsSize)
{
    // 3x2: the top-left pixel is opaque orange, the rest half-transparent blue.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 6; ++i) {
        if (i == 0)
            rgba.insert(rgba.end(), { 255, 128, 0, 255 });
        else
            rgba.insert(rgba.end(), { 0, 0, 255, 128 });
    }
    ASSERT_TRUE(PngFile::Write(assets.path / "Solitaire/Cards/104.png", 3, 2, rgba.data()));

    auto sprite = Sprites::Load("Solitaire/Cards/104");
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_FALSE(Sprites::IsPlaceholder(*sprite));
    EXPECT_EQ(sprite->name, "Solitaire/Cards/104");
    EXPECT_EQ(sprite->texture->width, 3);
    EXPECT_EQ(sprite->texture->height, 2);
    EXPECT_EQ(sprite->rect.width, 3);
    EXPECT_EQ(sprite->rect.height, 2);
    // Colours come back without being multiplied by alpha: the blue pixels stay 0, 0, 255, 128 and
    // do not become 0, 0, 128, 128.
    EXPECT_EQ(sprite->texture->rgba, rgba);
    EXPECT_EQ(Sprites::Load("Solitaire/Cards/104"), sprite) << "loaded once, then cached";
}

TEST_F(SpritesTest, Sprites_MissingOrBrokenPictureGivesANamedPlaceholder)
{
    std::ofstream(assets.path / "Solitaire/Cards/broken.png") << "not a png at all";
    // A file that does not exist, one that does not decode and a path that climbs above the root
    // end the same way.
    for (const char* path : { "Solitaire/Cards/none", "Solitaire/Cards/broken", "../outside" }) {
        auto sprite = Sprites::Load(path);
        ASSERT_TRUE(sprite && sprite->texture) << path;
        EXPECT_TRUE(Sprites::IsPlaceholder(*sprite)) << path;
        EXPECT_EQ(sprite->name, path);
        EXPECT_EQ(sprite->texture->width, 1);
        // One opaque magenta pixel, in red, green, blue, alpha order.
        EXPECT_EQ(sprite->texture->rgba, (std::vector<uint8_t> { 255, 0, 255, 255 }));
    }
}

TEST_F(SpritesTest, Sprites_DecodedOnDemandKnowTheirSizeAndGiveTheSamePixelsWhenNeeded)
{
    std::vector<uint8_t> rgba { 10, 20, 30, 255, 40, 50, 60, 128 };
    ASSERT_TRUE(PngFile::Write(assets.path / "Solitaire/Cards/101.png", 2, 1, rgba.data()));
    int painted = 0;
    // The mode counts when a sprite is made, not when it is restored: both sprites still decode
    // late after it is switched off. No assertion stands in between that could return early and
    // leave it on for later tests.
    Sprites::SetDecodeOnDemand(true);
    auto card = Sprites::Load("Solitaire/Cards/101");
    // The painter captures by reference and runs only in Restore(), so painted and rgba must
    // outlive that call.
    auto cloth = Sprites::FromPainter(
        2, 1,
        [&] {
            ++painted;
            return rgba;
        },
        "cloth");
    Sprites::SetDecodeOnDemand(false);

    for (const auto& sprite : { card, cloth }) {
        ASSERT_TRUE(sprite && sprite->texture);
        EXPECT_EQ(sprite->texture->width, 2);
        EXPECT_EQ(sprite->rect.width, 2) << "the native size is known before any pixel";
        EXPECT_TRUE(sprite->texture->rgba.empty());
        EXPECT_TRUE(sprite->texture->Restore());
        EXPECT_EQ(sprite->texture->rgba, rgba);
    }
    EXPECT_EQ(painted, 1);

    // A picture file replaced by one of another size does not stand in for the one loaded.
    std::vector<uint8_t>().swap(card->texture->rgba);
    // A picture is only ever written as a new file, so the old one goes first.
    std::filesystem::remove(assets.path / "Solitaire/Cards/101.png");
    // Only the first four bytes of rgba are used for this 1x1 picture. The texture already
    // promised 2x1, so Restore() has to fail rather than supply one pixel for two.
    ASSERT_TRUE(PngFile::Write(assets.path / "Solitaire/Cards/101.png", 1, 1, rgba.data()));
    EXPECT_FALSE(card->texture->Restore());

    auto now = Sprites::FromPainter(
        2, 1, [&] { return rgba; }, "painted now");
    EXPECT_EQ(now->texture->rgba, rgba) << "painted at once unless decoding on demand";
}

TEST(Sprites_FromTexture, CoversTheWholeTextureOrTheGivenRectangle)
{
    auto texture = std::make_shared<Texture>();
    texture->width = 64;
    texture->height = 32;
    texture->rgba.assign(size_t { 64 } * 32 * 4, 255);
    auto whole = Sprites::FromTexture(texture, "generated");
    EXPECT_EQ(whole->rect.width, 64);
    EXPECT_EQ(whole->rect.height, 32);
    // The rectangle spans x 8 to 24 and y 4 to 20, inside the 64x32 texture, which is shared and
    // not cropped.
    auto part = Sprites::FromTexture(texture, "part", Rect { 8, 4, 16, 16 });
    EXPECT_EQ(part->rect.x, 8);
    EXPECT_EQ(part->texture, texture);
    const auto& white = Sprites::WhiteTexture();
    EXPECT_EQ(white->rgba, (std::vector<uint8_t> { 255, 255, 255, 255 }));
}

} // namespace
} // namespace engine
