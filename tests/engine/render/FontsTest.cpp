/*
 * Checks the fonts handed out by size and style and the glyphs they draw into atlas textures:
 * which face supplies a character, how an atlas grows, and whether sizes of one face disturb each
 * other. The font files and the cached fonts are static state shared by all tests, so the fixture
 * resets both after each one. Glyphs are judged by the alpha bytes in their atlas rectangle, which
 * HasInk searches for a clear mark and Draw copies for comparison.
 */
#include "engine/render/Fonts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

namespace engine {
namespace {

class FontsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // SetFiles({}) brings back the default files, fallbacks included. GoogleTest runs TearDown
        // after a failed ASSERT too, so a test that stops early does not leave its files to the
        // next.
        Fonts::SetFiles({});
        Fonts::Clear();
    }
};

// Looks for one texel of the glyph with more than half alpha, so faint edges alone do not count;
// an empty rectangle gives false. The glyph must have an atlas, since it is dereferenced
// unchecked.
bool HasInk(const GlyphInfo& glyph)
{
    const Texture& atlas = *glyph.atlas;
    for (int y = 0; y < static_cast<int>(glyph.atlasRect.height); ++y) {
        for (int x = 0; x < static_cast<int>(glyph.atlasRect.width); ++x) {
            // Rows are as wide as the atlas, not the glyph, and the 3 picks alpha out of four
            // bytes. In an atlas 256 wide, a glyph at (10, 2) has its texel (1, 0) at (2 * 256 +
            // 11) * 4 + 3 = 2095.
            size_t at = ((static_cast<size_t>(glyph.atlasRect.y) + y) * atlas.width
                            + static_cast<size_t>(glyph.atlasRect.x) + x)
                    * 4
                + 3;
            if (atlas.rgba[at] > 128)
                return true;
        }
    }
    return false;
}

TEST_F(FontsTest, Fonts_FindLatinSuitAndChineseGlyphs)
{
    for (FontStyle style : { FontStyle::Regular, FontStyle::Bold, FontStyle::Display }) {
        Font& font = Fonts::Get(32, style);
        EXPECT_EQ(font.PixelSize(), 32);
        EXPECT_GT(font.Ascent(), 20);
        EXPECT_GT(font.LineHeight(), font.Ascent());
        // A Latin letter, the spade and heart suits, and a Chinese character.
        for (char32_t codepoint : { U'A', U'\u2660', U'\u2665', U'\u786e' }) {
            const GlyphInfo& glyph = font.Glyph(codepoint);
            ASSERT_TRUE(glyph.found) << static_cast<uint32_t>(codepoint);
            EXPECT_GT(glyph.advance, 8);
            EXPECT_GT(glyph.size.x, 4);
            EXPECT_GT(glyph.size.y, 4);
            EXPECT_LT(glyph.bearing.y, 0) << "glyph tops sit above the baseline";
            // Has to stop the test, as the lines below read through the atlas pointer.
            ASSERT_TRUE(glyph.atlas);
            EXPECT_LE(glyph.atlasRect.x + glyph.atlasRect.width, glyph.atlas->width);
            EXPECT_LE(glyph.atlasRect.y + glyph.atlasRect.height, glyph.atlas->height);
            EXPECT_TRUE(HasInk(glyph)) << static_cast<uint32_t>(codepoint);
        }
    }
}

TEST_F(FontsTest, Fonts_ChineseComesFromTheFallbackFace)
{
    Fonts::Files noFallback;
    // The main faces stay, so the Latin letter is still found while the Chinese one has nowhere to
    // come from.
    noFallback.fallbacks.clear();
    Fonts::SetFiles(noFallback);
    Font& latinOnly = Fonts::Get(24);
    EXPECT_TRUE(latinOnly.Glyph(U'A').found);
    EXPECT_FALSE(latinOnly.Glyph(U'\u786e').found);

    Fonts::SetFiles({});
    // The same size must not give back the font built without fallbacks once the files have
    // changed.
    EXPECT_NE(&Fonts::Get(24), &latinOnly);
    EXPECT_TRUE(Fonts::Get(24).Glyph(U'\u786e').found);
}

TEST_F(FontsTest, Fonts_AtlasGrowsAndKeepsEarlierGlyphs)
{
    Font& font = Fonts::Get(48);
    const GlyphInfo& first = font.Glyph(U'W');
    // Rectangle, version and height are copied, because first refers to the cached glyph and its
    // atlas changes as it grows.
    Rect firstRect = first.atlasRect;
    uint32_t version = first.atlas->version;
    int height = first.atlas->height;
    // Two hundred characters at 48 pixels are enough to outgrow the first atlas, which the version
    // and height checks confirm.
    for (char32_t c = U'\u4e00'; c < U'\u4e00' + 200; ++c)
        (void)font.Glyph(c);
    EXPECT_GT(first.atlas->version, version);
    EXPECT_GT(first.atlas->height, height);
    // Growth must leave placed glyphs where they were, or rectangles read earlier would point at
    // other texels.
    EXPECT_EQ(font.Glyph(U'W').atlasRect.x, firstRect.x);
    EXPECT_EQ(font.Glyph(U'W').atlasRect.y, firstRect.y);
    EXPECT_TRUE(HasInk(font.Glyph(U'W')));
    EXPECT_EQ(&font.Glyph(U'W'), &first) << "cached per codepoint";
}

TEST_F(FontsTest, Fonts_MissingFontFileGivesGlyphsNotFound)
{
    Fonts::SetFiles({ "/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf", {} });
    Font& font = Fonts::Get(20);
    EXPECT_FALSE(font.Glyph(U'A').found);
    // Layout still gets a usable line height when no face could be loaded.
    EXPECT_GT(font.LineHeight(), 0);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Holds values, not references, so a drawing can be compared after Fonts::Clear. The place in the
// atlas is left out, since it depends on what was drawn before.
struct Drawn {
    float ascent;
    float lineHeight;
    float advance;
    Vec2 size;
    Vec2 bearing;
    std::vector<uint8_t> ink;
};

Drawn Draw(Font& font, char32_t codepoint)
{
    const GlyphInfo& glyph = font.Glyph(codepoint);
    Drawn drawn { font.Ascent(), font.LineHeight(), glyph.advance, glyph.size, glyph.bearing, {} };
    for (int y = 0; y < static_cast<int>(glyph.atlasRect.height); ++y) {
        for (int x = 0; x < static_cast<int>(glyph.atlasRect.width); ++x)
            drawn.ink.push_back(
                glyph.atlas->rgba[((static_cast<size_t>(glyph.atlasRect.y) + y) * glyph.atlas->width
                                      + static_cast<size_t>(glyph.atlasRect.x) + x)
                        * 4
                    + 3]);
    }
    return drawn;
}

// Sizes of one face take turns drawing, each glyph (fallback ones included) as it comes alone from a
// fresh start.
TEST_F(FontsTest, Fonts_SizesTakingTurnsDrawAsEachDoesAlone)
{
    const std::pair<int, char32_t> turns[]
        = { { 18, U'g' }, { 64, U'W' }, { 18, U'\u786e' }, { 40, U'7' }, { 64, U'\u2665' }, { 18, U'Q' } };
    std::vector<Drawn> together;
    for (auto [size, codepoint] : turns)
        together.push_back(Draw(Fonts::Get(size), codepoint));
    // The cache is keyed by size and style together: the same pair gives the same object, another
    // style a different one.
    EXPECT_EQ(&Fonts::Get(18), &Fonts::Get(18));
    EXPECT_NE(&Fonts::Get(18), &Fonts::Get(18, FontStyle::Bold));
    for (size_t i = 0; i < std::size(turns); ++i) {
        // Clearing before each turn makes the glyph the first one its font draws, with no other
        // size used before it.
        Fonts::Clear();
        Font& font = Fonts::Get(turns[i].first);
        Drawn alone = Draw(font, turns[i].second);
        EXPECT_EQ(alone.ascent, together[i].ascent) << i;
        EXPECT_EQ(alone.lineHeight, together[i].lineHeight) << i;
        EXPECT_EQ(alone.advance, together[i].advance) << i;
        EXPECT_EQ(alone.size, together[i].size) << i;
        EXPECT_EQ(alone.bearing, together[i].bearing) << i;
        EXPECT_EQ(alone.ink, together[i].ink) << i;
        // Two empty drawings would compare equal, so there has to be something to compare.
        EXPECT_FALSE(alone.ink.empty()) << i;
    }
}

} // namespace
} // namespace engine
