
/*
 * Shows a fixed pattern in a real window and compares the window's screenshot, pixel by pixel,
 * with the picture the render system makes of the same frame. Other tests push hand-made SDL
 * events and check the touches, pauses and quit request that come out. A test opens the window on
 * its own Engine, registers a provider with the current RenderSystem, runs frames and only then
 * reads results, because a moved quad or a pushed event takes effect during RunFrames. Without a
 * DISPLAY variable the tests skip themselves. SDL's hints and the libraries loaded into the
 * process outlive a single test, so the tests that depend on them reset or measure them.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TouchQueue.h"
#include "engine/render/WindowPlatform.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

using test::Quad;

// One line of text from the font's atlas, pen starting on the baseline at origin.
DrawCommand Label(Font& font, std::u32string_view text, Vec2 origin, Color color)
{
    DrawCommand command;
    Vec2 pen = origin;
    for (char32_t c : text) {
        const GlyphInfo& glyph = font.Glyph(c);
        // A character the font lacks is left out without moving the pen, so the next glyph takes
        // its place.
        if (!glyph.found)
            continue;
        // A command carries one texture, and the last glyph's atlas wins. The text is right only
        // while its glyphs share one atlas.
        command.texture = glyph.atlas;
        float w = static_cast<float>(glyph.atlas->width);
        float h = static_cast<float>(glyph.atlas->height);
        // Texture coordinates are fractions of the atlas: a glyph 64 texels from the left of a 512
        // texel wide atlas starts at 0.125.
        Rect uv { glyph.atlasRect.x / w, glyph.atlasRect.y / h, glyph.atlasRect.width / w,
            glyph.atlasRect.height / h };
        // The bearing leads from the pen on the baseline to the glyph's top left corner, so the
        // pen itself stays on the baseline.
        Vec2 topLeft = pen + glyph.bearing;
        // Taken before the four corners are added, so the indices point at this glyph's own. The
        // second glyph has base 4 and the triangles 4, 5, 6 and 4, 6, 7.
        auto base = static_cast<uint32_t>(command.vertices.size());
        command.vertices.push_back({ topLeft, color, { uv.x, uv.y } });
        command.vertices.push_back({ topLeft + Vec2 { glyph.size.x, 0 }, color, { uv.x + uv.width, uv.y } });
        command.vertices.push_back({ topLeft + glyph.size, color, { uv.x + uv.width, uv.y + uv.height } });
        command.vertices.push_back({ topLeft + Vec2 { 0, glyph.size.y }, color, { uv.x, uv.y + uv.height } });
        command.indices.insert(command.indices.end(), { base, base + 1, base + 2, base, base + 2, base + 3 });
        pen.x += glyph.advance;
    }
    return command;
}

// The test pattern: colour bars, a gradient, a half-transparent overlay, a clipped quad, a
// textured quad and a line of text.
class PatternProvider final : public DrawProvider {
public:
    PatternProvider()
    {
        checker.width = 4;
        checker.height = 4;
        for (int i = 0; i < 16; ++i) {
            // Column plus row decides the shade: texel 5 is column 1, row 1, sum 2, dark; texel 6
            // is column 2, row 1, sum 3, light.
            bool dark = ((i % 4) + (i / 4)) % 2 == 0;
            checker.rgba.insert(
                checker.rgba.end(), { uint8_t(dark ? 20 : 240), 80, uint8_t(dark ? 200 : 40), 255 });
        }
    }
    // The order of the commands is part of the picture, since later ones are blended over earlier
    // ones. The half-transparent quad has to follow the bars and the gradient it overlaps.
    void CollectDraws(std::vector<DrawCommand>& out) override
    {
        const Color bars[] = { { 1, 0, 0, 1 }, { 0, 1, 0, 1 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 } };
        for (int i = 0; i < 4; ++i)
            out.push_back(Quad({ 40.0f + i * 250, 100, 200, 300 }, bars[i]));
        out.push_back(
            Quad({ 40, 500, 1000, 200 }, { 1, 0, 0, 1 }, { 0, 0, 1, 1 }, { 0, 1, 0, 1 }, { 1, 1, 0, 1 }));
        // Spans y 300 to 600, so it lies over the bars' last 100 rows, the bare background between
        // 400 and 500, and the gradient's first 100 rows. Blending is thus tested on three kinds
        // of ground.
        out.push_back(Quad({ 100, 300, 880, 300 }, { 1, 1, 1, 0.5f }));
        DrawCommand clipped = Quad({ 40, 800, 1000, 400 }, { 1, 0.5f, 0, 1 });
        // The clip is smaller than the quad on all four sides, so only x 300 to 780 and y 900 to
        // 1100 may show orange.
        clipped.clip = Rect { 300, 900, 480, 200 };
        out.push_back(std::move(clipped));
        // The command holds a pointer to checker, so this provider has to outlive the use of the
        // commands it hands out.
        out.push_back(Quad({ 140, 1300, 800, 400 }, { 1, 1, 1, 1 }, &checker));
        out.push_back(Label(Fonts::Get(96, FontStyle::Bold), U"Lucky A\u2660\u2665 \u786e", { 60, 1850 },
            { 1, 0.9f, 0.3f, 1 }));
    }

    Texture checker;
};

// Looks for a GL or EGL library among the files mapped into this process, as Linux lists them in
// /proc/self/maps. Where that list can't be opened, the loop ends at once and the answer is false.
bool GlLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libGL") != std::string::npos || line.find("libEGL") != std::string::npos)
            return true;
    }
    return false;
}

// The pattern with one more quad that can move.
class MovingPattern final : public DrawProvider {
public:
    void CollectDraws(std::vector<DrawCommand>& out) override
    {
        pattern.CollectDraws(out);
        // Added last, so the card lies on top of the whole pattern. It borrows the pattern's
        // checker texture, tinted.
        out.push_back(Quad(card, { 0.2f, 0.9f, 0.9f, 1 }, &pattern.checker));
    }

    PatternProvider pattern;
    // Starts on top of the checker quad, which spans x 140 to 940 and y 1300 to 1700.
    Rect card { 300, 1400, 140, 190 };
};

TEST(SdlWindowRenderer_Software, DrawsChangesIntoTheWindowWithoutGl)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    // Asked before the window opens: a library loaded earlier in the same process stays mapped,
    // and then the check below would say nothing about this window.
    bool glBefore = GlLoaded();
    Engine engine;
    WindowPlatform* platform
        = WindowPlatform::Open(engine, { 540, 960, "Lucky Klondike", false, WindowDrawing::Software });
    ASSERT_TRUE(platform);
    EXPECT_TRUE(platform->DrawsOnCpu());
    if (!glBefore) {
        EXPECT_FALSE(GlLoaded()) << "no GL library is loaded to draw on the CPU";
    }
    RenderSystem& render = *RenderSystem::Current();
    MovingPattern pattern;
    render.Register(pattern);
    // Four frames run but nothing changes after the first, so the count of drawn frames must stop
    // at 1.
    engine.RunFrames(4);
    EXPECT_EQ(render.FramesDrawn(), 1) << "a still picture is drawn once";

    test::TempFolder folder;
    for (int move = 0; move < 2; ++move) {
        // The card is 140 wide and moves 260, so its old and new places don't overlap: x 300 to
        // 440 becomes 560 to 700. Both must be redrawn, the old one to bring back the checker.
        pattern.card.x += 260;
        pattern.card.y -= 45;
        int64_t drawn = render.FramesDrawn();
        engine.RunFrames(3);
        // Of the three frames run, only the first sees a new position; the other two must add
        // nothing to the count.
        EXPECT_EQ(render.FramesDrawn(), drawn + 1);

        // Screenshots never replace a file, so each move has pictures of its own.
        auto windowShot = folder.path / ("window-" + std::to_string(move) + ".png");
        auto softwareShot = folder.path / ("software-" + std::to_string(move) + ".png");
        std::string error;
        // The first picture comes from the renderer that serves the window, the second from the
        // render system's own screenshot, which is the reference for the comparison.
        ASSERT_TRUE(render.ActiveRenderer().SaveScreenshot(windowShot, error)) << error;
        ASSERT_TRUE(render.Screenshot(softwareShot, error)) << error;
        auto window = PngFile::Read(windowShot);
        auto software = PngFile::Read(softwareShot);
        ASSERT_TRUE(window && software);
        // The loop indexes both pictures with the same offset, so different sizes must end the
        // test here.
        ASSERT_EQ(window->rgba.size(), software->rgba.size());
        size_t different = 0;
        for (size_t i = 0; i < window->rgba.size(); i += 4) {
            int pixelWorst = 0;
            // The three colour channels are compared and alpha is left out. The bytes are widened
            // to int before the subtraction, so a negative difference is not wrapped.
            for (int c = 0; c < 3; ++c)
                pixelWorst = std::max(pixelWorst, std::abs(window->rgba[i + c] - software->rgba[i + c]));
            // A wide tolerance, as the window's picture is drawn at 540 by 960 and differs at
            // edges and glyphs. What counts is how many pixels are far off.
            if (pixelWorst > 48)
                ++different;
        }
        // At most one pixel in fifty may be far off: below 41472 of the 2073600 in a 1080 by 1920
        // picture.
        EXPECT_LT(different, window->rgba.size() / 4 / 50) << "after move " << move;
    }
    // The pattern is destroyed before the engine, being declared after it, so it is taken out of
    // the render system while both still exist.
    render.Unregister(pattern);
}

// On a GPU the canvas is a target of its own that keeps the last frame, and a frame that changed
// clears and draws only the changed parts of it; what it shows is still the whole frame's picture.
TEST(SdlWindowRenderer_Accelerated, DrawsChangesIntoItsKeptCanvas)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    Engine engine;
    WindowPlatform* platform
        = WindowPlatform::Open(engine, { 540, 960, "Lucky Klondike", false, WindowDrawing::Accelerated });
    ASSERT_TRUE(platform);
    // Asking for acceleration doesn't guarantee it. If the platform draws on the CPU after all,
    // there is no kept GPU canvas to test.
    if (platform->DrawsOnCpu())
        GTEST_SKIP() << "SDL has no GPU renderer here";
    RenderSystem& render = *RenderSystem::Current();
    MovingPattern pattern;
    render.Register(pattern);
    engine.RunFrames(3);

    test::TempFolder folder;
    // Far moves and near ones: apart, the card's old and new places are drawn as two areas. Where it
    // lies third, only the half-transparent band covers the cloth.
    const Vec2 places[] = { { 560, 1355 }, { 572, 1362 }, { 200, 380 }, { 203, 381 }, { 700, 1450 } };
    // The second place is 12 and 7 pixels from the first and the fourth 3 and 1 from the third, so
    // there old and new overlap. The last move uncovers the half-transparent band: blended again
    // without clearing first, it would come out too bright.
    for (size_t move = 0; move < std::size(places); ++move) {
        pattern.card.x = places[move].x;
        pattern.card.y = places[move].y;
        int64_t drawn = render.FramesDrawn();
        engine.RunFrames(2);
        // Two frames run after each move and exactly one is drawn, which shows that the change was
        // noticed once and then settled.
        EXPECT_EQ(render.FramesDrawn(), drawn + 1);

        auto windowShot = folder.path / ("window-" + std::to_string(move) + ".png");
        auto softwareShot = folder.path / ("software-" + std::to_string(move) + ".png");
        std::string error;
        ASSERT_TRUE(render.ActiveRenderer().SaveScreenshot(windowShot, error)) << error;
        ASSERT_TRUE(render.Screenshot(softwareShot, error)) << error;
        auto window = PngFile::Read(windowShot);
        auto software = PngFile::Read(softwareShot);
        ASSERT_TRUE(window && software);
        ASSERT_EQ(window->rgba.size(), software->rgba.size());
        size_t different = 0;
        int worst = 0;
        for (size_t i = 0; i < window->rgba.size(); i += 4) {
            int pixelWorst = 0;
            for (int c = 0; c < 3; ++c)
                pixelWorst = std::max(pixelWorst, std::abs(window->rgba[i + c] - software->rgba[i + c]));
            worst = std::max(worst, pixelWorst);
            // Much stricter than the CPU window's limit of 48; a difference up to 8 passes as
            // rounding.
            if (pixelWorst > 8)
                ++different;
        }
        // The limit is one pixel in 200, or 10368 of 2073600. The card covers 140 times 190, which
        // is 26600, so a card left behind at its old place would go well over it.
        EXPECT_LT(different, window->rgba.size() / 4 / 200)
            << "after move " << move << ", worst channel difference " << worst;
    }
    render.Unregister(pattern);
}

TEST(SdlWindowRenderer_Screenshot, NeverReplacesAFileNorFollowsALink)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    Engine engine;
    WindowPlatform* platform = WindowPlatform::Open(engine, { 540, 960, "Lucky Klondike", false });
    ASSERT_TRUE(platform);
    RenderSystem& render = *RenderSystem::Current();
    PatternProvider pattern;
    render.Register(pattern);
    engine.RunFrames(2);

    test::TempFolder folder;
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the link to it is used.
    std::ofstream(folder.path / "victim.txt") << "the player's own file";
    std::filesystem::create_symlink(folder.path / "victim.txt", folder.path / "link.png");
    std::string error;
    // The link leads to a file that exists. Following it would write a picture over the text,
    // which is read back at the end.
    EXPECT_FALSE(render.ActiveRenderer().SaveScreenshot(folder.path / "link.png", error));
    // The whole message is compared, so rewording it in the renderer means changing it here as
    // well.
    EXPECT_EQ(error, "the path is a symbolic link, which is never followed");
    ASSERT_TRUE(render.ActiveRenderer().SaveScreenshot(folder.path / "shot.png", error)) << error;
    // The size of the first picture is kept to show that the refused second save neither emptied
    // nor rewrote the file.
    auto size = std::filesystem::file_size(folder.path / "shot.png");
    EXPECT_FALSE(render.ActiveRenderer().SaveScreenshot(folder.path / "shot.png", error));
    EXPECT_EQ(error, "a file of that name already exists, and it is never replaced");
    EXPECT_EQ(std::filesystem::file_size(folder.path / "shot.png"), size);
    std::ifstream victim(folder.path / "victim.txt");
    std::string text;
    std::getline(victim, text);
    EXPECT_EQ(text, "the player's own file");
    render.Unregister(pattern);
}

TEST(SdlWindowRenderer_Screenshot, MatchesTheSoftwareRenderer)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    Engine engine;
    WindowPlatform* platform = WindowPlatform::Open(engine, { 540, 960, "Lucky Klondike", false });
    ASSERT_TRUE(platform);
    RenderSystem& render = *RenderSystem::Current();
    PatternProvider pattern;
    render.Register(pattern);
    engine.RunFrames(3);
    // Opening the window and running a few frames must not count as a request to quit.
    EXPECT_FALSE(platform->QuitRequested());

    test::TempFolder folder;
    auto windowShot = folder.path / "window.png";
    std::string error;
    ASSERT_TRUE(render.ActiveRenderer().SaveScreenshot(windowShot, error)) << error;
    ASSERT_TRUE(render.Screenshot(folder.path / "software.png", error)) << error;
    // When LK_KEEP_SHOTS names an existing folder, both pictures are copied there, since the
    // temporary folder goes away with the test. These copies do overwrite those of an earlier run.
    if (const char* keep = std::getenv("LK_KEEP_SHOTS")) {
        std::filesystem::copy_file(windowShot, std::filesystem::path(keep) / "window.png",
            std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(folder.path / "software.png", std::filesystem::path(keep) / "software.png",
            std::filesystem::copy_options::overwrite_existing);
    }

    auto window = PngFile::Read(windowShot);
    auto software = PngFile::Read(folder.path / "software.png");
    ASSERT_TRUE(window && software);
    ASSERT_EQ(window->rgba.size(), software->rgba.size());
    // Edges and gradients may differ by rounding; count pixels that differ by more than that.
    size_t different = 0;
    // Serves only the failure message; the test is decided by the number of pixels over the
    // tolerance.
    int worst = 0;
    for (size_t i = 0; i < window->rgba.size(); i += 4) {
        int pixelWorst = 0;
        for (int c = 0; c < 3; ++c)
            pixelWorst = std::max(pixelWorst, std::abs(window->rgba[i + c] - software->rgba[i + c]));
        worst = std::max(worst, pixelWorst);
        if (pixelWorst > 8)
            ++different;
    }
    size_t total = window->rgba.size() / 4;
    EXPECT_LT(different, total / 200) << "worst channel difference " << worst;
    render.Unregister(pattern);
}

// Every render driver SDL offers draws the same picture through the window, the software one included
// (it once crashed inside SDL's triangle code on the first full-canvas quad).
class SdlWindowRenderer_Driver : public ::testing::TestWithParam<const char*> {
protected:
    // The hint holds for the whole process. GoogleTest calls this after a skip or a failed
    // assertion too, so the next test chooses its driver afresh.
    void TearDown() override { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }
};

bool DriverAvailable(std::string_view name)
{
    // SDL lists the drivers it was built with, and this needs no window. The names are compared as
    // text, because one side is a string_view.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name == name)
            return true;
    }
    return false;
}

TEST_P(SdlWindowRenderer_Driver, ShowsThePatternAsTheSoftwareRendererDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    if (!DriverAvailable(GetParam()))
        GTEST_SKIP() << "SDL has no " << GetParam() << " renderer here";
    // SDL reads the hint when it creates a renderer, so it has to be set before the window opens.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
    Engine engine;
    WindowPlatform* platform = WindowPlatform::Open(engine, { 540, 960, "Lucky Klondike", false });
    ASSERT_TRUE(platform);
    RenderSystem& render = *RenderSystem::Current();
    PatternProvider pattern;
    render.Register(pattern);
    engine.RunFrames(3);

    test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(render.ActiveRenderer().SaveScreenshot(folder.path / "window.png", error)) << error;
    ASSERT_TRUE(render.Screenshot(folder.path / "software.png", error)) << error;
    if (const char* keep = std::getenv("LK_KEEP_SHOTS"))
        std::filesystem::copy_file(folder.path / "window.png",
            std::filesystem::path(keep) / (std::string("window-") + GetParam() + ".png"),
            std::filesystem::copy_options::overwrite_existing);
    auto window = PngFile::Read(folder.path / "window.png");
    auto software = PngFile::Read(folder.path / "software.png");
    // Done before the assertions below, since a failed ASSERT leaves the function at once.
    render.Unregister(pattern);
    ASSERT_TRUE(window && software);
    // The window is 540 wide, yet its screenshot has the width of the reference canvas, so the two
    // pictures can be compared pixel for pixel.
    ASSERT_EQ(window->width, kReferenceWidth);
    ASSERT_EQ(window->rgba.size(), software->rgba.size());
    // The CPU draws at the window's half size, so edges and glyphs blur; the shapes and colours must hold.
    size_t different = 0;
    for (size_t i = 0; i < window->rgba.size(); i += 4) {
        int pixelWorst = 0;
        for (int c = 0; c < 3; ++c)
            pixelWorst = std::max(pixelWorst, std::abs(window->rgba[i + c] - software->rgba[i + c]));
        if (pixelWorst > 48)
            ++different;
    }
    EXPECT_LT(different, window->rgba.size() / 4 / 50) << GetParam();
}

// The driver's name becomes the test's suffix, so it may hold only letters, digits and
// underscores. A driver this SDL lacks is skipped when its test runs.
INSTANTIATE_TEST_SUITE_P(EveryDriver, SdlWindowRenderer_Driver,
    ::testing::Values("software", "opengl", "opengles2"),
    [](const auto& info) { return std::string(info.param); });

TEST(WindowPlatform_Size, StaysLargeEnoughToPlayAndTakesTheGameIcon)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    Engine engine;
    WindowPlatform* platform = WindowPlatform::Open(engine, { 540, 960, "Lucky Klondike", false });
    ASSERT_TRUE(platform);
    // The platform gives out the window's id, from which SDL finds the window itself.
    SDL_Window* window = SDL_GetWindowFromID(platform->WindowId());
    SDL_SetWindowSize(window, 120, 90);
    engine.RunFrames(2);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The request was for 120 by 90. The smallest size, 360 by 640, is a third of the canvas each
    // way and so keeps its shape.
    EXPECT_GE(width, 360);
    EXPECT_GE(height, 640);

    test::TempFolder folder;
    // 16 times 16 pixels of four bytes are 1024 bytes, each 200. The round brackets matter: braces
    // would make a list of two values.
    std::vector<uint8_t> pixels(size_t { 16 } * 16 * 4, 200);
    ASSERT_TRUE(PngFile::Write(folder.path / "icon.png", 16, 16, pixels.data()));
    EXPECT_TRUE(platform->SetIcon(folder.path / "icon.png"));
    // A missing file is reported by the result, and the window goes on without a new icon.
    EXPECT_FALSE(platform->SetIcon(folder.path / "missing.png"));
}

// Puts a mouse event in SDL's queue, where it waits for the next frame. The event is a union, so
// the member that goes with the type is filled in. Positions are in window pixels, and the zeroed
// mouse number marks it as a real mouse.
void PushMouse(Uint32 type, uint32_t windowId, int x, int y)
{
    SDL_Event event {};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = windowId;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

TEST(WindowPlatform_Mouse, BecomesTouchZeroInReferencePixels)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    Engine engine;
    WindowPlatform* platform = WindowPlatform::Open(engine, { 540, 960, "Lucky Klondike", false });
    ASSERT_TRUE(platform);
    // Lets the window settle for a frame and throws away touches that came with it, so the counts
    // below cover the pushed events alone.
    engine.RunFrames(1);
    (void)TouchQueue::Current()->Drain();
    Letterbox box = platform->CurrentLetterbox();
    // The tolerances below divide by the scale. It is 0.5 when the 1080 wide canvas fills a window
    // 540 wide.
    ASSERT_GT(box.scale, 0);
    Vec2 inside = box.ToWindow({ 540, 960 });
    Vec2 farCorner = box.ToWindow({ 1080, 1920 });
    uint32_t window = platform->WindowId();

    PushMouse(SDL_MOUSEMOTION, window, 10, 10); // not pressed: no touch
    PushMouse(SDL_MOUSEBUTTONDOWN, window, static_cast<int>(inside.x), static_cast<int>(inside.y));
    // Drags 50 pixels past the canvas's far corner while pressed; the touch goes on but its
    // position is held at the edge.
    PushMouse(
        SDL_MOUSEMOTION, window, static_cast<int>(farCorner.x) + 50, static_cast<int>(farCorner.y) + 50);
    PushMouse(
        SDL_MOUSEBUTTONUP, window, static_cast<int>(farCorner.x) + 50, static_cast<int>(farCorner.y) + 50);
    engine.RunFrames(1);
    auto touches = TouchQueue::Current()->Drain();
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchEvent::Phase::Down);
    // Two window pixels of leeway, which is 4 reference pixels at scale 0.5, as the position was
    // cut to whole window pixels.
    EXPECT_NEAR(touches[0].position.x, 540, 2 / box.scale);
    EXPECT_NEAR(touches[0].position.y, 960, 2 / box.scale);
    EXPECT_EQ(touches[1].phase, TouchEvent::Phase::Move);
    EXPECT_EQ(touches[1].position, (Vec2 { kReferenceWidth, kReferenceHeight })) << "kept on the canvas";
    EXPECT_EQ(touches[2].phase, TouchEvent::Phase::Up);

    // Widened, the window shows bars at the sides, where clicks are not touches.
    SDL_SetWindowSize(SDL_GetWindowFromID(window), 1000, 960);
    // The new size reaches the letterbox during a frame, and box is a copy, so it is fetched again
    // afterwards.
    engine.RunFrames(1);
    box = platform->CurrentLetterbox();
    // At scale 0.5 the canvas is 540 wide in a window of 1000, which leaves 460, or 230 on each
    // side.
    ASSERT_NEAR(box.offset.x, 230, 1);
    PushMouse(SDL_MOUSEBUTTONDOWN, window, 100, 480);
    PushMouse(SDL_MOUSEBUTTONUP, window, 100, 480);
    // Ten window pixels inside the canvas: (240 - 230) / 0.5 gives reference x 20. The press and
    // release at 100 fall in the left bar and leave no touch.
    PushMouse(SDL_MOUSEBUTTONDOWN, window, 240, 480);
    engine.RunFrames(1);
    touches = TouchQueue::Current()->Drain();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(touches[0].position.x, 20, 1);

    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.RunFrames(1);
    EXPECT_TRUE(platform->QuitRequested());
}

// A finger's position is a fraction of the window, not a pixel: 0.5 is the middle, and above 1
// lies outside. Both fingers share one touch device number.
void PushFinger(Uint32 type, uint32_t windowId, SDL_FingerID finger, float x, float y)
{
    SDL_Event event {};
    event.type = type;
    event.tfinger.touchId = 3;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.windowID = windowId;
    SDL_PushEvent(&event);
}

TEST(WindowPlatform_Fingers, BecomeNumberedTouchesAndTheirMouseIsNotTakenAgain)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    Engine engine;
    WindowPlatform* platform = WindowPlatform::Open(engine, { 540, 960, "Lucky Klondike", false });
    ASSERT_TRUE(platform);
    engine.RunFrames(1);
    (void)TouchQueue::Current()->Drain();
    Letterbox box = platform->CurrentLetterbox();
    ASSERT_GT(box.scale, 0);
    uint32_t window = platform->WindowId();

    PushFinger(SDL_FINGERDOWN, window, 21, 0.5f, 0.5f);
    // What SDL sends for the same finger as a mouse.
    SDL_Event mouse {};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.windowID = window;
    // This number marks a mouse event SDL made from a touch. Taken as a mouse too, the one finger
    // would press twice.
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = static_cast<int>(box.ToWindow({ 540, 960 }).x);
    mouse.button.y = static_cast<int>(box.ToWindow({ 540, 960 }).y);
    SDL_PushEvent(&mouse);
    PushFinger(SDL_FINGERDOWN, window, 22, 0.25f, 0.25f);
    // The lift names no window and lies outside, but it must still end the touch of finger 21, or
    // that touch would stay down.
    PushFinger(SDL_FINGERUP, 0, 21, 1.5f, 1.5f);
    engine.RunFrames(1);
    auto touches = TouchQueue::Current()->Drain();
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchEvent::Phase::Down);
    // SDL's finger 21 becomes touch 0 and finger 22 touch 1, numbered from zero in order of
    // arrival; the lift carries the same 0.
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_NEAR(touches[0].position.x, 540, 1);
    EXPECT_NEAR(touches[0].position.y, 960, 1);
    EXPECT_EQ(touches[1].fingerId, 1);
    // A quarter of the canvas's 1080 is 270.
    EXPECT_NEAR(touches[1].position.x, 270, 1);
    EXPECT_EQ(touches[2].phase, TouchEvent::Phase::Up);
    EXPECT_EQ(touches[2].fingerId, 0);
    EXPECT_EQ(touches[2].position, (Vec2 { kReferenceWidth, kReferenceHeight }))
        << "lifted outside the window";
}

class PauseCounter final : public Component {
public:
    int pauses = 0;
    int resumes = 0;

protected:
    // The condition picks which counter is increased, so a call adds to one of them only.
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
};

void PushWindowEvent(uint32_t windowId, Uint8 what)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = what;
    SDL_PushEvent(&event);
}

// Such events concern the whole application and so carry no window id.
void PushAppEvent(Uint32 type)
{
    SDL_Event event {};
    event.type = type;
    SDL_PushEvent(&event);
}

TEST(WindowPlatform_Pause, ABackgroundToldAsMinimisedTooIsOnePause)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    Engine engine;
    WindowPlatform* platform = WindowPlatform::Open(engine, { 540, 960, "Lucky Klondike", false });
    ASSERT_TRUE(platform);
    auto* counter = GameObject::Create("Counter")->AddComponent<PauseCounter>();
    engine.RunFrames(1);
    uint32_t window = platform->WindowId();

    // A phone leaving for the background, in the order SDL tells it, and coming back.
    PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
    PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
    PushAppEvent(SDL_APP_DIDENTERBACKGROUND);
    engine.RunFrames(1);
    // Minimising alone is a pause, as the desktop case below shows, yet all three events together
    // must add only one.
    EXPECT_EQ(counter->pauses, 1);
    EXPECT_EQ(counter->resumes, 0);
    PushAppEvent(SDL_APP_WILLENTERFOREGROUND);
    PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
    PushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
    engine.RunFrames(1);
    EXPECT_EQ(counter->pauses, 1);
    // Two foreground events and the restored window likewise make a single resume.
    EXPECT_EQ(counter->resumes, 1);

    // A desktop window minimised and restored.
    PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
    engine.RunFrames(1);
    PushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
    engine.RunFrames(1);
    // The desktop case sends no application events, so the window's own pair must suffice, and the
    // earlier round must not have left the state paused.
    EXPECT_EQ(counter->pauses, 2);
    EXPECT_EQ(counter->resumes, 2);
}

} // namespace
} // namespace engine
