/*
 * Checks the CPU renderer one pixel at a time: which pixels a quad covers, how colours, textures
 * and clips combine, how pictures are shrunk for a smaller target, and what a screenshot file
 * holds. A test calls BeginFrame with a background, draws quads in reference coordinates and reads
 * PixelAt, choosing quads whose results can be worked out by hand. Where no simple number exists,
 * two renderers draw the same thing and must agree exactly. The textures are built in code, some
 * so that a drawn colour tells which texel it came from.
 */
#include "engine/render/SoftwareRenderer.h"

#include "engine/render/PngFile.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Pixel = SoftwareRenderer::Pixel;
using test::Quad;

constexpr Color kBlack { 0, 0, 0, 1 };
constexpr Color kRed { 1, 0, 0, 1 };
constexpr Color kBlue { 0, 0, 1, 1 };

// Compares the channels one by one, alpha included, and a difference equal to the tolerance still
// passes. The default of 1 allows for halves such as 127.5 being rounded either way.
bool Near(Pixel actual, Pixel expected, int tolerance = 1)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance
        && std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

TEST(SoftwareRenderer_Fill, CoversExactlyThePixelsOfTheQuad)
{
    SoftwareRenderer renderer;
    renderer.BeginFrame(kBlack);
    renderer.Draw(Quad({ 10, 20, 30, 40 }, kRed));
    Pixel red { 255, 0, 0, 255 };
    Pixel black { 0, 0, 0, 255 };
    EXPECT_EQ(renderer.PixelAt(10, 20), red);
    // The far edges are left out: from 10 with width 30 the last column is 39, and from 20 with
    // height 40 the last row is 59. Quads side by side thus neither overlap nor leave a gap.
    EXPECT_EQ(renderer.PixelAt(39, 59), red);
    EXPECT_EQ(renderer.PixelAt(25, 40), red);
    EXPECT_EQ(renderer.PixelAt(9, 20), black);
    EXPECT_EQ(renderer.PixelAt(40, 20), black);
    EXPECT_EQ(renderer.PixelAt(10, 19), black);
    EXPECT_EQ(renderer.PixelAt(10, 60), black);
}

TEST(SoftwareRenderer_Fill, SharedDiagonalIsDrawnOnce)
{
    // Half-transparent white over black: a pixel drawn by both triangles would come out brighter.
    SoftwareRenderer renderer;
    renderer.BeginFrame(kBlack);
    renderer.Draw(Quad({ 0, 0, 64, 64 }, { 1, 1, 1, 0.5f }));
    // Edges between pixels must not give partial shades either, so a pixel is wholly in or wholly
    // out.
    renderer.Draw(Quad({ 100.25f, 0.6f, 37.3f, 51.9f }, { 1, 1, 1, 0.5f }));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 140; ++x) {
            // Half of 255 rounds to 128. A second layer would lift that to about 192, which is
            // neither of the allowed values.
            Pixel p = renderer.PixelAt(x, y);
            ASSERT_TRUE(p.r == 0 || p.r == 128) << "pixel " << x << "," << y << " = " << int(p.r);
        }
    }
    // The loop would also accept an all black picture; this pixel on the diagonal proves the quad
    // was drawn.
    EXPECT_EQ(renderer.PixelAt(32, 32).r, 128);
}

TEST(SoftwareRenderer_Fill, OffscreenAndDegenerateTrianglesAreHarmless)
{
    SoftwareRenderer renderer;
    renderer.BeginFrame(kBlack);
    // Reaches from -5000 to 15000 both ways, so it covers the canvas and has to be cut to it.
    renderer.Draw(Quad({ -5000, -5000, 20000, 20000 }, kBlue));
    renderer.Draw(Quad({ 50, 50, 0, 100 }, kRed));
    DrawCommand bad = Quad({ 0, 0, 10, 10 }, kRed);
    // The quad has four vertices, so index 99 points past them. The triangle must be dropped, or
    // red would show in the corner that is checked for blue.
    bad.indices = { 0, 1, 99 };
    renderer.Draw(bad);
    EXPECT_EQ(renderer.PixelAt(0, 0), (Pixel { 0, 0, 255, 255 }));
    EXPECT_EQ(renderer.PixelAt(1079, 1919), (Pixel { 0, 0, 255, 255 }));
    EXPECT_EQ(renderer.PixelAt(50, 60), (Pixel { 0, 0, 255, 255 }));
}

TEST(SoftwareRenderer_Color, InterpolatesVertexColoursAcrossTheQuad)
{
    SoftwareRenderer renderer;
    renderer.BeginFrame(kBlack);
    // The corners run clockwise from the top left, so the left side is red and the right side
    // blue.
    renderer.Draw(Quad({ 0, 0, 256, 16 }, kRed, kBlue, kBlue, kRed));
    EXPECT_TRUE(Near(renderer.PixelAt(0, 8), { 255, 0, 0, 255 }));
    // The colour is taken at the pixel's centre: 128.5 / 256 is 0.502, giving 127 of red and 128
    // of blue.
    EXPECT_TRUE(Near(renderer.PixelAt(128, 8), { 127, 0, 128, 255 }));
    EXPECT_TRUE(Near(renderer.PixelAt(255, 8), { 0, 0, 255, 255 }));
    // Red may only fall from left to right. Row 8 crosses the diagonal, so a step between the two
    // triangles would show up here.
    for (int x = 1; x < 256; ++x)
        ASSERT_LE(renderer.PixelAt(x, 8).r, renderer.PixelAt(x - 1, 8).r) << "at " << x;
}

TEST(SoftwareRenderer_Blend, StraightAlphaOverTheBackground)
{
    struct Case {
        Color background;
        Color source;
        Pixel expected;
    };
    // The result is source times alpha plus background times one minus alpha. In the second case
    // red is 255 * 0.25, about 64, and blue 255 * 0.75, about 191. The opaque background keeps
    // alpha at 255.
    const Case cases[] = {
        { kBlack, { 1, 1, 1, 0.5f }, { 128, 128, 128, 255 } },
        { { 0, 0, 1, 1 }, { 1, 0, 0, 0.25f }, { 64, 0, 191, 255 } },
        { kBlack, { 1, 1, 1, 0 }, { 0, 0, 0, 255 } },
        { { 0.2f, 0.4f, 0.6f, 1 }, { 0, 1, 0, 1 }, { 0, 255, 0, 255 } },
    };
    for (const Case& c : cases) {
        SoftwareRenderer renderer;
        renderer.BeginFrame(c.background);
        renderer.Draw(Quad({ 0, 0, 8, 8 }, c.source));
        EXPECT_TRUE(Near(renderer.PixelAt(4, 4), c.expected))
            << int(renderer.PixelAt(4, 4).r) << "," << int(renderer.PixelAt(4, 4).g) << ","
            << int(renderer.PixelAt(4, 4).b);
    }
}

TEST(SoftwareRenderer_Clip, DrawsOnlyInsideTheClipRectangle)
{
    SoftwareRenderer renderer;
    renderer.BeginFrame(kBlack);
    DrawCommand command = Quad({ 0, 0, 100, 100 }, kRed);
    // Lets through columns 20 to 29 and rows 30 to 34. The pixels tested sit just inside and just
    // outside those edges.
    command.clip = Rect { 20, 30, 10, 5 };
    renderer.Draw(command);
    EXPECT_EQ(renderer.PixelAt(20, 30).r, 255);
    EXPECT_EQ(renderer.PixelAt(29, 34).r, 255);
    EXPECT_EQ(renderer.PixelAt(19, 30).r, 0);
    EXPECT_EQ(renderer.PixelAt(30, 30).r, 0);
    EXPECT_EQ(renderer.PixelAt(20, 29).r, 0);
    EXPECT_EQ(renderer.PixelAt(20, 35).r, 0);

    DrawCommand empty = Quad({ 0, 0, 100, 100 }, kBlue);
    // A clip without width means that nothing is drawn, not that there is no clip.
    empty.clip = Rect { 50, 50, 0, 10 };
    renderer.Draw(empty);
    EXPECT_EQ(renderer.PixelAt(50, 55).b, 0);
}

// A 2x2 texture: red, green / blue, transparent.
Texture Checker()
{
    Texture texture;
    texture.width = 2;
    texture.height = 2;
    // The transparent texel is white underneath, so a renderer that ignored its alpha would show
    // white and not the background.
    texture.rgba = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0 };
    return texture;
}

TEST(SoftwareRenderer_Texture, SamplesNearestTexelsTintedByTheVertexColour)
{
    Texture texture = Checker();
    SoftwareRenderer renderer;
    renderer.BeginFrame({ 0.5f, 0.5f, 0.5f, 1 });
    // Each texel fills 10 by 10 pixels, and the four pixels read lie in the middle of one texel
    // each.
    renderer.Draw(Quad({ 0, 0, 20, 20 }, { 1, 1, 1, 1 }, &texture));
    EXPECT_EQ(renderer.PixelAt(5, 5), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(renderer.PixelAt(15, 5), (Pixel { 0, 255, 0, 255 }));
    EXPECT_EQ(renderer.PixelAt(5, 15), (Pixel { 0, 0, 255, 255 }));
    EXPECT_EQ(renderer.PixelAt(15, 15), (Pixel { 128, 128, 128, 255 }))
        << "transparent texel shows the background";

    // Drawn over the first quad. The tint halves the red texel's 255 to 128, and as it is opaque
    // nothing of the earlier drawing shows through.
    renderer.Draw(Quad({ 0, 0, 20, 20 }, { 0.5f, 1, 1, 1 }, &texture));
    EXPECT_TRUE(Near(renderer.PixelAt(5, 5), { 128, 0, 0, 255 }));
}

TEST(SoftwareRenderer_Texture, BilinearBlendsNeighbouringTexels)
{
    Texture texture;
    texture.width = 2;
    texture.height = 1;
    texture.rgba = { 0, 0, 0, 255, 255, 255, 255, 255 };
    SoftwareRenderer renderer;
    renderer.sampling = SoftwareRenderer::Sampling::Bilinear;
    renderer.BeginFrame(kRed);
    renderer.Draw(Quad({ 0, 0, 100, 10 }, { 1, 1, 1, 1 }, &texture));
    // The texel centres lie at x 25 and 75, so the middle is an even mix. The centre of pixel 50
    // is just past it and gives about 130, hence the tolerance of 3.
    EXPECT_TRUE(Near(renderer.PixelAt(50, 5), { 128, 128, 128, 255 }, 3));
    // Before the first texel's centre the colour is held, not mixed with the texel at the opposite
    // end, so it is pure black here and pure white at 95.
    EXPECT_EQ(renderer.PixelAt(5, 5), (Pixel { 0, 0, 0, 255 }));
    EXPECT_EQ(renderer.PixelAt(95, 5), (Pixel { 255, 255, 255, 255 }));
}

TEST(SoftwareRenderer_Size, ScalesTheReferenceCanvasAndItsClipsToTheTarget)
{
    SoftwareRenderer renderer(kReferenceWidth / 2, kReferenceHeight / 2);
    renderer.BeginFrame(kBlack);
    DrawCommand command = Quad({ 100, 200, 400, 400 }, kRed);
    // Clips are in reference coordinates like the vertices. At half size the quad would cover
    // columns 50 to 249, and the clip at 300 ends it after column 149.
    command.clip = Rect { 0, 0, 300, 1920 };
    renderer.Draw(command);
    EXPECT_EQ(renderer.PixelAt(50, 100).r, 255);
    EXPECT_EQ(renderer.PixelAt(149, 299).r, 255);
    EXPECT_EQ(renderer.PixelAt(150, 299).r, 0) << "clipped at reference x 300";
    EXPECT_EQ(renderer.PixelAt(49, 100).r, 0);
    EXPECT_EQ(renderer.PixelAt(50, 300).r, 0);
    // Reading past the target gives an empty pixel, not memory outside the picture.
    EXPECT_EQ(renderer.PixelAt(kReferenceWidth / 2, 0), Pixel {}) << "outside the smaller target";

    // The same renderer goes on at the new size, with a new frame begun before drawing. The quad
    // now ends at 499 and 599, and the earlier clip has no hold on it.
    renderer.Resize(kReferenceWidth, kReferenceHeight);
    renderer.BeginFrame(kBlack);
    renderer.Draw(Quad({ 100, 200, 400, 400 }, kRed));
    EXPECT_EQ(renderer.PixelAt(499, 599).r, 255);
    EXPECT_EQ(renderer.PixelAt(500, 599).r, 0);
}

TEST(SoftwareRenderer_Screenshot, WritesAPngWithTheFramePixels)
{
    SoftwareRenderer renderer;
    renderer.BeginFrame(kBlack);
    renderer.Draw(Quad({ 500, 900, 10, 10 }, { 0, 1, 0, 1 }));
    renderer.EndFrame();
    test::TempFolder folder;
    auto file = folder.path / "shot.png";
    std::string error;
    ASSERT_TRUE(renderer.SaveScreenshot(file, error)) << error;

    auto image = PngFile::Read(file);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, kReferenceWidth);
    ASSERT_EQ(image->height, kReferenceHeight);
    // Rows follow each other with four bytes to a pixel: (905 * 1080 + 505) * 4 is 3911620, the
    // red byte of a pixel in the middle of the green quad.
    size_t at = (static_cast<size_t>(905) * kReferenceWidth + 505) * 4;
    EXPECT_EQ(image->rgba[at + 0], 0);
    EXPECT_EQ(image->rgba[at + 1], 255);
    EXPECT_EQ(image->rgba[at + 2], 0);
    EXPECT_EQ(image->rgba[at + 3], 255);
    // The green byte of the very first pixel, which must still be background.
    EXPECT_EQ(image->rgba[1], 0);
}

TEST(SoftwareRenderer_Screenshot, UnwritablePathFailsCleanly)
{
    SoftwareRenderer renderer;
    renderer.BeginFrame(kBlack);
    std::string error;
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent-folder/for/shot.png", error));
    // The message has to carry the system's own reason, so that whoever asked for the picture
    // learns why it failed.
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Columns alternating black and white, opaque, with a transparent last row.
Texture Stripes(int width, int height)
{
    Texture texture;
    texture.width = width;
    texture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t value = x % 2 ? 255 : 0;
            // The last row keeps its stripes and loses only its alpha, so averaging it with the
            // row above changes the alpha but not the grey.
            texture.rgba.insert(
                texture.rgba.end(), { value, value, value, uint8_t(y == height - 1 ? 0 : 255) });
        }
    }
    return texture;
}

TEST(SoftwareRenderer_ScaledPicture, AWindowAtHalfSizeShowsThePictureAveragedAndRemadeWhenItChanges)
{
    Texture texture = Stripes(40, 20);
    SoftwareRenderer window(kReferenceWidth / 2, kReferenceHeight / 2);
    window.sampling = SoftwareRenderer::Sampling::Auto;
    window.BeginFrame(kRed);
    window.Draw(Quad({ 100, 100, 40, 20 }, { 1, 1, 1, 1 }, &texture));
    // Drawing at half size makes one reduced copy of the picture. A window pixel averages 2 by 2
    // texels, and one black and one white column give 128.
    EXPECT_EQ(window.ScaledPictureCount(), 1u);
    for (int x = 50; x < 70; ++x)
        ASSERT_TRUE(Near(window.PixelAt(x, 52), { 128, 128, 128, 255 })) << "at " << x;
    // The last window row averages an opaque row with a transparent one: half the alpha, same grey.
    EXPECT_TRUE(Near(window.PixelAt(60, 59), { 191, 64, 64, 255 }));
    EXPECT_EQ(window.PixelAt(60, 60), (Pixel { 255, 0, 0, 255 }));

    // A glyph atlas grows: the copy follows the new pixels.
    std::fill(texture.rgba.begin(), texture.rgba.end(), uint8_t(255));
    // The version tells the renderer that the pixels changed. Without it the old copy would still
    // be drawn.
    ++texture.version;
    window.BeginFrame(kRed);
    window.Draw(Quad({ 100, 100, 40, 20 }, { 1, 1, 1, 1 }, &texture));
    EXPECT_EQ(window.PixelAt(60, 52), (Pixel { 255, 255, 255, 255 }));
    // The new copy takes the old one's place and is not added to it.
    EXPECT_EQ(window.ScaledPictureCount(), 1u);
}

TEST(SoftwareRenderer_ScaledPicture, AWindowLetsGoOfPicturesItCanGetAgainAndScreenshotsStillMatch)
{
    Texture original = Stripes(40, 20);
    auto texture = std::make_shared<Texture>(original);
    int decoded = 0;
    // Gives the full pixels back on request. The counter shows how often the renderer had to ask.
    texture->source = [&] {
        ++decoded;
        return original.rgba;
    };
    auto draw = [&](SoftwareRenderer& target) {
        target.BeginFrame(kBlue);
        target.Draw(Quad({ 101, 99, 40, 20 }, { 1, 0.5f, 1, 1 }, texture.get()));
        target.EndFrame();
    };
    // The reference picture comes from a plain copy of the texture that has no source and keeps
    // its pixels.
    SoftwareRenderer expected;
    Texture kept = original;
    expected.BeginFrame(kBlue);
    expected.Draw(Quad({ 101, 99, 40, 20 }, { 1, 0.5f, 1, 1 }, &kept));

    SoftwareRenderer window(kReferenceWidth / 2, kReferenceHeight / 2);
    window.sampling = SoftwareRenderer::Sampling::Auto;
    window.releasesPictures = true;
    draw(window);
    EXPECT_TRUE(texture->rgba.empty()) << "the window keeps only its copy";
    // The average grey of 128 under a tint of 1, 0.5, 1 gives 128, 64, 128. The odd position puts
    // the quad's edges on half window pixels, so a little more tolerance is allowed.
    EXPECT_TRUE(Near(window.PixelAt(60, 52), { 128, 64, 128, 255 }, 2));

    // A screenshot at the canvas's size draws from the full pixels, decoded for it alone.
    SoftwareRenderer canvas;
    draw(canvas);
    // One decoding in all: the window made its reduced copy from pixels still in memory, and only
    // the full-size drawing had to ask for them.
    EXPECT_EQ(decoded, 1);
    EXPECT_TRUE(texture->rgba.empty());
    // Byte for byte equal, so letting the pixels go and getting them back costs no accuracy.
    EXPECT_TRUE(std::equal(canvas.Pixels(),
        canvas.Pixels() + static_cast<ptrdiff_t>(kReferenceWidth) * kReferenceHeight * 4, expected.Pixels()));

    // Shown larger than the window's scale, the picture needs its own detail and keeps it.
    window.BeginFrame(kBlue);
    // A texel now covers ten reference pixels, or five in the window, so the reduced copy is too
    // coarse. Window pixel 2 falls in the black first column and pixel 7 in the white second one.
    window.Draw(Quad({ 0, 0, 400, 200 }, { 1, 1, 1, 1 }, texture.get()));
    EXPECT_EQ(texture->rgba, original.rgba);
    EXPECT_EQ(window.PixelAt(2, 2), (Pixel { 0, 0, 0, 255 }));
    EXPECT_EQ(window.PixelAt(7, 2), (Pixel { 255, 255, 255, 255 }));
}

TEST(SoftwareRenderer_Fill, OneTexelPictureDrawsAsItsPlainColour)
{
    struct Case {
        std::array<uint8_t, 4> texel;
        Color tint;
    };
    const Case cases[] = {
        { { 255, 255, 255, 255 }, { 1, 1, 1, 1 } },
        { { 255, 255, 255, 255 }, { 0.2f, 0.7f, 0.4f, 0.6f } },
        { { 200, 100, 50, 128 }, { 1, 1, 1, 1 } },
        { { 200, 100, 50, 128 }, { 0.5f, 0.9f, 1, 0.3f } },
        { { 10, 20, 30, 0 }, { 1, 1, 1, 1 } },
    };
    for (const Case& c : cases) {
        for (auto sampling : { SoftwareRenderer::Sampling::Nearest, SoftwareRenderer::Sampling::Bilinear }) {
            Texture texel;
            texel.width = 1;
            texel.height = 1;
            texel.rgba.assign(c.texel.begin(), c.texel.end());
            // The same texel stretched over a 2x1 picture takes the general path of sampling.
            Texture wide;
            wide.width = 2;
            wide.height = 1;
            wide.rgba = texel.rgba;
            wide.rgba.insert(wide.rgba.end(), c.texel.begin(), c.texel.end());
            SoftwareRenderer plain;
            SoftwareRenderer sampled;
            for (SoftwareRenderer* target : { &plain, &sampled }) {
                target->sampling = sampling;
                target->BeginFrame({ 0.3f, 0.6f, 0.9f, 1 });
                // The two pictures hold the same colour throughout, so the results must be
                // identical, rounding included. The half pixel start also tests which columns the
                // left and right edges take.
                target->Draw(Quad({ 10.5f, 20, 300, 7 }, c.tint, target == &plain ? &texel : &wide));
            }
            // Starts before the quad and ends after it, so both renderers must cover the same
            // columns too.
            for (int x = 5; x < 320; ++x)
                ASSERT_EQ(plain.PixelAt(x, 23), sampled.PixelAt(x, 23)) << "at " << x;
        }
    }
}

// A row of texels each a value of its own: a pixel's red and green say which texel it read.
Texture Ramp(int width, int height)
{
    Texture texture;
    texture.width = width;
    texture.height = height;
    // Red holds the column modulo 256, and green holds the rest times 16 plus the row. Column 377
    // in row 3 is stored as red 121 and green 19. Green has room for 16 rows and 4096 columns.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.rgba.insert(texture.rgba.end(),
                { static_cast<uint8_t>(x % 256), static_cast<uint8_t>(x / 256 * 16 + y), 0, 255 });
    return texture;
}

TEST(SoftwareRenderer_Texture, OneTexelToAPixelReadsEveryTexelOnceWhereverItsEdgesFall)
{
    // Part of a wide atlas, drawn one to one at offsets that put its texel edges on the pixel centres
    // and just beside them, as glyphs placed at half pixels are: every texel column and row of it is
    // read exactly once, the last as well as the first.
    Texture atlas = Ramp(1024, 8);
    const float offsets[] = { 0.5f, 0.25f, 0.75f, 0, 0.4999f, 0.5001f };
    // Some starts need the upper part of the column number. The last one reads up to about column
    // 1013 and so stays inside the 1024.
    const int firstTexels[] = { 0, 1, 377, 640, 913 };
    for (float offset : offsets) {
        for (int first : firstTexels) {
            SoftwareRenderer renderer;
            renderer.BeginFrame(kBlue);
            float u0 = static_cast<float>(first) / 1024;
            DrawCommand quad = Quad({ 100 + offset, 40 + offset, 100, 4 }, { 1, 1, 1, 1 }, &atlas);
            // Takes 100 columns and rows 2 to 5 of the eight, exactly the quad's 100 by 4 pixels.
            // The sizes are powers of two, so these fractions are exact in a float.
            quad.vertices[0].uv = { u0, 2.0f / 8 };
            quad.vertices[1].uv = { u0 + 100.0f / 1024, 2.0f / 8 };
            quad.vertices[2].uv = { u0 + 100.0f / 1024, 6.0f / 8 };
            quad.vertices[3].uv = { u0, 6.0f / 8 };
            renderer.Draw(quad);
            SCOPED_TRACE("offset " + std::to_string(offset) + ", first texel " + std::to_string(first));
            std::vector<std::pair<int, int>> read; // column, row of each drawn pixel, row by row
            std::vector<int> rows;
            for (int y = 35; y < 50; ++y) {
                int before = static_cast<int>(read.size());
                for (int x = 95; x < 210; ++x) {
                    Pixel p = renderer.PixelAt(x, y);
                    // The ramp has no blue and the background is all blue, so this tells drawn
                    // pixels from bare ones. The texel's column and row are then worked back out
                    // of red and green.
                    if (p.b == 0)
                        read.push_back({ p.r + p.g / 16 * 256, p.g % 16 });
                }
                // The scan is wider than the quad on all sides; rows without a drawn pixel are
                // passed over.
                if (static_cast<int>(read.size()) == before)
                    continue;
                rows.push_back(read[static_cast<size_t>(before)].second);
                ASSERT_EQ(static_cast<int>(read.size()) - before, 100) << "pixels of row " << y;
            }
            ASSERT_EQ(rows.size(), 4u);
            for (size_t r = 0; r < rows.size(); ++r)
                EXPECT_EQ(rows[r], rows[0] + static_cast<int>(r));
            // With a texel edge right on a pixel centre, either neighbour may be read first, so
            // the start may be one off. The steps after it may not.
            EXPECT_GE(rows[0], 2);
            EXPECT_LE(rows[0], 3);
            for (size_t i = 0; i < read.size(); ++i) {
                // Each drawn row was found to have exactly 100 pixels, so every hundredth entry
                // begins a new row and has no left neighbour to follow.
                if (i % 100 == 0) {
                    EXPECT_LE(std::abs(read[i].first - first), 1);
                    continue;
                }
                // A texel read twice gives a step of 0 and a skipped one a step of 2, and both
                // fail here.
                ASSERT_EQ(read[i].first, read[i - 1].first + 1) << "pixel " << i % 100 << " of its row";
            }
        }
    }
}

} // namespace
} // namespace engine
