/*
 * Checks how providers' draw commands become frames, screenshots and partial redraws, along with
 * the queue that hands over touches. Providers registered with the RenderSystem are collected in
 * draw order, and the commands go to the renderer it owns or, for a screenshot, to an offscreen
 * one. KeptFrame stands for a window that keeps its last picture: it records which areas it is
 * asked to redraw, and its pixels are compared with a fresh renderer that draws the same commands
 * whole. Providers are registered by reference and some count their collections, so tests can tell
 * frames that were skipped from frames that were drawn.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TouchQueue.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {
namespace {

// Draws one opaque quad of its colour over the whole canvas (or a strip of it).
class ColourProvider final : public DrawProvider {
public:
    ColourProvider(Color c, int order, Rect area = { 0, 0, kReferenceWidth, kReferenceHeight })
        : color(c)
        , drawOrder(order)
        , rect(area)
    {
    }
    void CollectDraws(std::vector<DrawCommand>& out) override
    {
        // Counts collections from any source, a direct CollectFrame as well as a drawn frame.
        ++collected;
        out.push_back(test::Quad(rect, color));
    }
    [[nodiscard]] int DrawOrder() const override { return drawOrder; }

    Color color;
    int drawOrder;
    Rect rect;
    int collected = 0;
};

TEST(RenderSystem_Frame, DrawsProvidersByOrderOnEveryRenderPhase)
{
    Engine engine;
    RenderSystem& render = RenderSystem::Install(engine);
    EXPECT_EQ(RenderSystem::Current(), &render);
    // Installing again on the same engine returns the system already there and does not replace
    // it.
    EXPECT_EQ(&RenderSystem::Install(engine), &render);
    ColourProvider top({ 0, 0, 1, 1 }, 10);
    ColourProvider bottom({ 1, 0, 0, 1 }, -5);
    ColourProvider sameAsTop({ 0, 1, 0, 1 }, 10);
    render.Register(top);
    render.Register(bottom);
    render.Register(sameAsTop);
    // A second registration adds nothing: the frame below holds three commands, not four.
    render.Register(top);

    std::vector<DrawCommand> frame = render.CollectFrame();
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0].vertices[0].color, bottom.color);
    // The two providers of order 10 come out in the order they were registered, after the one of
    // order -5.
    EXPECT_EQ(frame[1].vertices[0].color, top.color);
    EXPECT_EQ(frame[2].vertices[0].color, sameAsTop.color);

    render.Unregister(sameAsTop);
    engine.RunFrames(3);
    EXPECT_EQ(render.FramesDrawn(), 3);
    // One collection from CollectFrame and three from the frames. The provider unregistered before
    // the frames keeps its single one.
    EXPECT_EQ(top.collected, 4);
    EXPECT_EQ(sameAsTop.collected, 1);
}

TEST(RenderSystem_Screenshot, DrawsOffscreenWhateverTheActiveRenderer)
{
    Engine engine;
    RenderSystem& render = RenderSystem::Install(engine);
    ColourProvider strip({ 1, 1, 0, 1 }, 0, { 0, 100, kReferenceWidth, 50 });
    render.Register(strip);
    test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(render.Screenshot(folder.path / "frame.png", error)) << error;

    auto image = PngFile::Read(folder.path / "frame.png");
    ASSERT_TRUE(image);
    auto pixel = [&](int x, int y) {
        // Index of the first of four bytes per pixel, rows from the top.
        size_t at = (static_cast<size_t>(y) * image->width + x) * 4;
        auto first = image->rgba.begin() + static_cast<std::ptrdiff_t>(at);
        return std::vector<uint8_t>(first, first + 4);
    };
    // The strip covers y 100 to 150, so y = 120 falls on it and y = 500 shows the clear colour.
    EXPECT_EQ(pixel(540, 120), (std::vector<uint8_t> { 255, 255, 0, 255 }));
    Color clear = render.clearColor;
    EXPECT_EQ(pixel(540, 500)[1], static_cast<uint8_t>(std::lround(clear.g * 255)))
        << "the table's dark green";
    EXPECT_GT(pixel(540, 500)[1], pixel(540, 500)[0]);
}

TEST(TouchQueue_Drain, HandsOverTouchesOnceInOrder)
{
    Engine engine;
    TouchQueue& queue = TouchQueue::Install(engine);
    EXPECT_EQ(TouchQueue::Current(), &queue);
    queue.Push({ TouchEvent::Phase::Down, { 10, 20 } });
    queue.Push({ TouchEvent::Phase::Move, { 15, 25 } });
    queue.Push({ TouchEvent::Phase::Up, { 15, 25 } });
    auto touches = queue.Drain();
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchEvent::Phase::Down);
    EXPECT_EQ(touches[2].phase, TouchEvent::Phase::Up);
    EXPECT_EQ(touches[1].position, (Vec2 { 15, 25 }));
    // Drain hands over the whole queue and leaves it empty, so a touch is not delivered twice.
    EXPECT_TRUE(queue.Empty());
    EXPECT_TRUE(queue.Drain().empty());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// A window stand-in: keeps showing its last frame, draws through a software target of the window's
// size, and notes what the render system asked of it.
class KeptFrame final : public Renderer {
public:
    // Half the reference canvas on both sides, so pictures are drawn scaled down, as in a small
    // window.
    KeptFrame()
        : target(540, 960)
    {
        // Has to match the sampling in WholeFrame, or the pixel comparisons would differ for
        // reasons other than the partial redraw.
        target.sampling = SoftwareRenderer::Sampling::Auto;
    }
    void BeginFrame(Color clear) override
    {
        ++frames;
        target.BeginFrame(clear);
    }
    void Draw(const DrawCommand& command) override { target.Draw(command); }
    void EndFrame() override { target.EndFrame(); }
    // False until something has been drawn and while resized is set; the render system then has to
    // draw the whole frame.
    [[nodiscard]] bool StillShowsLastFrame() const override { return frames > 0 && !resized; }
    // May be called several times for one frame. The target gets each area as it comes, while
    // limit grows to the rectangle around all of them and areas counts the calls, so a test can
    // tell two separate areas from one large one. Areas {300, 400, 140, 190} and {800, 1500, 140,
    // 190} give a limit of {300, 400, 640, 1290}.
    void LimitNextFrame(const Rect& area) override
    {
        if (limit) {
            float left = std::min(limit->x, area.x);
            float top = std::min(limit->y, area.y);
            limit = Rect { left, top, std::max(limit->x + limit->width, area.x + area.width) - left,
                std::max(limit->y + limit->height, area.y + area.height) - top };
        } else {
            limit = area;
        }
        ++areas;
        target.LimitNextFrame(area);
    }
    void SameCommandsBelow(size_t count) override { target.SameCommandsBelow(count); }

    SoftwareRenderer target;
    int frames = 0;
    bool resized = false;
    // Empty means that no area was set since a test last reset it, which the tests read as a frame
    // drawn whole. Drawing a frame does not clear it.
    std::optional<Rect> limit;
    int areas = 0;
};

// A still background, a striped picture and a card that can move, fade or change its texture.
class TableProvider final : public DrawProvider {
public:
    // Neighbouring texels differ and every third one is half see-through, so a shifted, doubled or
    // missing draw changes pixels.
    TableProvider()
    {
        picture.width = 8;
        picture.height = 8;
        for (int i = 0; i < 64; ++i)
            picture.rgba.insert(
                picture.rgba.end(), { uint8_t(i * 4), uint8_t(255 - i * 3), 90, uint8_t(i % 3 ? 255 : 120) });
    }
    void CollectDraws(std::vector<DrawCommand>& out) override
    {
        ++collected;
        out.push_back(test::Quad({ 0, 0, kReferenceWidth, kReferenceHeight }, { 0.2f, 0.3f, 0.4f, 1 },
            { 0.9f, 0.3f, 0.1f, 1 }, { 0.1f, 0.8f, 0.2f, 1 }, { 0.5f, 0.5f, 0.5f, 1 }));
        out.push_back(test::Quad({ 100, 200, 700, 900 }, { 1, 1, 1, 1 }, &picture));
        // Shares its texture with the large picture, so a new version of the texture affects both
        // quads, while moving the card affects this one alone.
        out.push_back(test::Quad(card, { 1, 1, 1, cardAlpha }, &picture));
    }

    Texture picture;
    Rect card { 300, 400, 140, 190 };
    float cardAlpha = 1;
    int collected = 0;
};

// The picture a window would show if every frame were drawn whole.
SoftwareRenderer WholeFrame(RenderSystem& render)
{
    // A new renderer has no earlier picture or limit to lean on; size and sampling match
    // KeptFrame's target.
    SoftwareRenderer whole(540, 960);
    whole.sampling = SoftwareRenderer::Sampling::Auto;
    render.DrawFrame(whole);
    return whole;
}

// The length comes from a alone, so b must be at least as large.
bool SamePixels(const SoftwareRenderer& a, const SoftwareRenderer& b)
{
    return std::equal(a.Pixels(), a.Pixels() + static_cast<size_t>(a.Width()) * a.Height() * 4, b.Pixels());
}

TEST(RenderSystem_KeptFrame, DrawsOnlyWhatChangedAndShowsWhatAWholeFrameWould)
{
    Engine engine;
    RenderSystem& render = RenderSystem::Install(engine);
    auto window = std::make_unique<KeptFrame>();
    // Taken before the move, as the render system owns the window from then on and the unique_ptr
    // is left empty.
    KeptFrame& shown = *window;
    render.SetRenderer(std::move(window));
    TableProvider table;
    render.Register(table);

    engine.RunFrames(4);
    EXPECT_EQ(shown.frames, 1) << "a still table is drawn once";
    EXPECT_FALSE(shown.limit) << "the first frame is drawn whole";
    EXPECT_FALSE(render.LastFrameChanged());

    // Each change is drawn once, limited to where the card was and is, and the window's pixels are
    // those of a frame drawn whole.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    Texture other = table.picture;
    // The changes build on each other: the card is at x = 337.5 after the first and stays faded
    // from the second on. The texture change raises the version alone, with the same pixels.
    const Change changes[] = {
        { "moved", [&] { table.card.x += 37.5f; } },
        { "faded", [&] { table.cardAlpha = 0.4f; } },
        { "picture grew", [&] { ++table.picture.version; } },
        { "moved far",
            [&] {
                table.card = { 800, 1500, 140, 190 };
            } },
    };
    for (const Change& change : changes) {
        Rect before = table.card;
        change.apply();
        // Cleared so that limit and areas describe this change and not earlier ones.
        shown.limit.reset();
        shown.areas = 0;
        int framesBefore = shown.frames;
        // The first of the three frames shows the change; in the other two nothing differs, so
        // they must not draw.
        engine.RunFrames(3);
        EXPECT_EQ(shown.frames, framesBefore + 1) << change.what;
        if (std::string_view(change.what) == "moved far") {
            EXPECT_EQ(shown.areas, 2) << "where the card was and where it is, drawn apart";
        }
        if (std::string_view(change.what) == "picture grew") {
            ASSERT_TRUE(shown.limit) << change.what;
            // The large quad using the same texture is 700 wide and has to be redrawn with the
            // card.
            EXPECT_GE(shown.limit->width, 700) << "everything drawn from the picture";
        } else {
            ASSERT_TRUE(shown.limit) << change.what;
            EXPECT_LE(shown.limit->x, std::min(before.x, table.card.x)) << change.what;
            EXPECT_GE(shown.limit->x + shown.limit->width,
                std::max(before.x + before.width, table.card.x + table.card.width))
                << change.what;
            // Half the canvas is 1,036,800 square units. Even the far move stays below it: from x
            // 337.5 to 940 and y 400 to 1690 is 777,225.
            EXPECT_LE(shown.limit->width * shown.limit->height, 0.5f * kReferenceWidth * kReferenceHeight)
                << change.what;
        }
        // WholeFrame draws through the same render system between two window frames, so this also
        // relies on it leaving the window's state alone.
        EXPECT_TRUE(SamePixels(shown.target, WholeFrame(render))) << change.what;
    }

    // A window that was resized or uncovered draws the whole frame again.
    shown.resized = true;
    shown.limit.reset();
    engine.RunFrames(1);
    EXPECT_FALSE(shown.limit);
    // Cleared before Invalidate, so the next whole frame is owed to that call and not to the
    // resize.
    shown.resized = false;
    render.Invalidate();
    int framesBefore = shown.frames;
    engine.RunFrames(2);
    // Two frames run but one is drawn: Invalidate holds for a single frame.
    EXPECT_EQ(shown.frames, framesBefore + 1);
    EXPECT_FALSE(shown.limit);
    // The table is declared after the engine and so destroyed before it; it is taken out while
    // both exist.
    render.Unregister(table);
}

// The cloth, a row of resting cards with see-through parts, a score label among them, a card that can
// be dragged over them or laid among them, and a shade over the bottom of the table.
class LayeredTable final : public DrawProvider {
public:
    // Every fourth texel is see-through, so what lies under a resting card shows and a wrong lower
    // layer changes the pixels.
    LayeredTable()
    {
        picture.width = 6;
        picture.height = 6;
        for (int i = 0; i < 36; ++i)
            picture.rgba.insert(picture.rgba.end(),
                { uint8_t(40 + i * 5), uint8_t(220 - i * 4), uint8_t(i * 7), uint8_t(i % 4 ? 255 : 90) });
    }
    // The order here decides how many commands lie under the one that changes. Below the label are
    // the cloth and three cards, 4 in all; below a laid card also the label and the fourth card,
    // 6; below a dragged card the cloth, six cards and the label, 8.
    void CollectDraws(std::vector<DrawCommand>& out) override
    {
        out.push_back(test::Quad({ 0, 0, kReferenceWidth, kReferenceHeight }, { 0.1f, 0.4f, 0.2f, 1 },
            { 0.2f, 0.5f, 0.1f, 1 }, { 0.1f, 0.3f, 0.3f, 1 }, { 0.3f, 0.4f, 0.2f, 1 }));
        for (int i = 0; i < 6; ++i) {
            out.push_back(
                test::Quad({ 60.0f + i * 160, 500.0f + i * 40, 150, 210 }, { 1, 1, 1, 1 }, &picture));
            if (i == 2)
                out.push_back(test::Quad({ 100, 300, 400, 90 }, labelColor));
            if (i == 3 && cardLaid)
                out.push_back(test::Quad(card, { 1, 1, 1, 0.8f }, &picture));
        }
        if (!cardLaid && cardShown)
            out.push_back(test::Quad(card, { 1, 1, 1, 0.8f }, &picture));
        // Drawn last and partly see-through, so whatever is under it has to be right before it is
        // blended over.
        if (shaded)
            out.push_back(test::Quad({ 0, 1500, kReferenceWidth, 420 }, { 0, 0, 0, 0.45f }));
    }

    Texture picture;
    Rect card { 400, 700, 150, 210 };
    Color labelColor { 0.9f, 0.8f, 0.2f, 1 };
    bool cardLaid = false;
    bool cardShown = true;
    bool shaded = true;
};

TEST(RenderSystem_KeptFrame, KeepsThePictureUnderWhatChangesAndShowsWhatAWholeFrameWould)
{
    Engine engine;
    RenderSystem& render = RenderSystem::Install(engine);
    auto window = std::make_unique<KeptFrame>();
    KeptFrame& shown = *window;
    // Off in the other KeptFrame test, which redraws changed areas without a kept picture of the
    // layers below.
    shown.target.keepsLowerLayers = true;
    render.SetRenderer(std::move(window));
    LayeredTable table;
    render.Register(table);
    engine.RunFrames(2);

    // Each step changes the table for a number of frames in a row; every frame shows the pixels of
    // a frame drawn whole.
    struct Step {
        const char* what;
        int frames;
        std::function<void(int)> apply;
        size_t keptAfter; // commands the kept picture holds after the step
    };
    // Steps run in order on one table, and the expected counts depend on that. A label that
    // changes once during a drag leaves 8 commands kept, while one that changes in eight frames
    // running brings the kept picture down to the 4 below it; lifting the card again raises it to
    // 8.
    const Step steps[] = {
        { "card dragged", 12, [&](int f) { table.card.x = 300.0f + 23.5f * f; }, 8 },
        { "label ticks once during the drag", 1, [&](int) { table.labelColor.b = 0.6f; }, 8 },
        { "card dragged on", 3, [&](int f) { table.card.y = 720.0f + 11 * f; }, 8 },
        { "card laid among the resting ones and moved there", 8,
            [&](int f) {
                table.cardLaid = true;
                table.card.x = 500.0f + 9 * f;
            },
            6 },
        { "label changes every frame", 8, [&](int f) { table.labelColor.r = 0.1f * f; }, 4 },
        { "shade taken away", 1, [&](int) { table.shaded = false; }, 4 },
        { "card picked up again and dragged", 10,
            [&](int f) {
                table.cardLaid = false;
                table.card.y = 600.0f + 17 * f;
            },
            8 },
        { "cloth recoloured", 1,
            [&](int) {
                render.clearColor = { 0.3f, 0.1f, 0.1f, 1 };
            },
            8 },
        { "shade back", 1, [&](int) { table.shaded = true; }, 8 },
        // Nothing is left above the kept layers to draw: the frame is theirs alone.
        { "card and shade put away", 1,
            [&](int) {
                table.cardShown = false;
                table.shaded = false;
            },
            8 },
        { "card shown again", 1, [&](int) { table.cardShown = true; }, 8 },
    };
    for (const Step& step : steps) {
        for (int f = 0; f < step.frames; ++f) {
            // Gets the frame's index within the step, and each index gives a table unlike the
            // last: the first drag goes from x = 400 to 300, then 323.5, 347 and so on.
            step.apply(f);
            int framesBefore = shown.frames;
            engine.RunFrames(1);
            EXPECT_EQ(shown.frames, framesBefore + 1) << step.what;
            // Compared after each frame and not once per step, because a later redraw could paint
            // over a wrong pixel. It stops at the first difference, as later frames build on this
            // one.
            ASSERT_TRUE(SamePixels(shown.target, WholeFrame(render))) << step.what << ", frame " << f;
        }
        // Checked once the step's frames are through, since the kept picture may take several
        // frames to settle on a new depth.
        EXPECT_EQ(shown.target.LowerLayerCount(), step.keptAfter) << step.what;
    }
    render.Unregister(table);
}

// A picture drawn smaller in the window is kept at its scale for as long as it is shown, the cloth
// under a card that moves for minutes included, and is not made again from its full pixels.
TEST(RenderSystem_KeptFrame, KeepsTheScaledPicturesOfTheLayersItDoesNotDraw)
{
    Engine engine;
    RenderSystem& render = RenderSystem::Install(engine);
    auto window = std::make_unique<KeptFrame>();
    KeptFrame& shown = *window;
    shown.target.keepsLowerLayers = true;
    render.SetRenderer(std::move(window));
    struct Cloth final : DrawProvider {
        Texture picture;
        void CollectDraws(std::vector<DrawCommand>& out) override
        {
            // The 64 texels go into 40 reference units, 20 pixels in this half-size window, so the
            // picture has to be scaled down.
            out.push_back(test::Quad({ 0, 0, 40, 40 }, { 1, 1, 1, 1 }, &picture));
        }
        // Puts the cloth below the table, which keeps the base class's order.
        [[nodiscard]] int DrawOrder() const override { return -1; }
    } cloth;
    cloth.picture.width = 64;
    cloth.picture.height = 64;
    cloth.picture.rgba.assign(size_t { 64 } * 64 * 4, 200);
    LayeredTable table;
    render.Register(cloth);
    render.Register(table);
    engine.RunFrames(1);
    // The first frame draws everything, so this is the full set of scaled copies and the number to
    // hold on to.
    size_t copies = shown.target.ScaledPictureCount();
    ASSERT_GE(copies, 2u) << "the cloth and the cards' picture are drawn from copies at the window's scale";

    // The card's x runs from 300 to 339 and jumps back, so each frame differs from the last and is
    // drawn, while the cloth beneath stays the same for all thousand.
    for (int f = 0; f < 1000; ++f) {
        table.card.x = 300.0f + static_cast<float>(f % 40);
        engine.RunFrames(1);
    }
    // More than one kept command means the cloth is among them and so is not drawn itself; its
    // scaled copy must survive that long disuse.
    EXPECT_GT(shown.target.LowerLayerCount(), 1u);
    EXPECT_EQ(shown.target.ScaledPictureCount(), copies);
    EXPECT_TRUE(SamePixels(shown.target, WholeFrame(render)));
    render.Unregister(table);
    render.Unregister(cloth);
}

TEST(RenderSystem_Headless, CollectsNothingWithoutARendererYetScreenshotsDraw)
{
    Engine engine;
    RenderSystem& render = RenderSystem::Install(engine);
    render.RemoveRenderer();
    EXPECT_FALSE(render.HasRenderer());
    TableProvider table;
    render.Register(table);
    engine.RunFrames(5);
    // With no renderer the frames do not even ask the providers for commands.
    EXPECT_EQ(table.collected, 0);
    EXPECT_EQ(render.FramesDrawn(), 0);

    test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(render.Screenshot(folder.path / "frame.png", error)) << error;
    // The screenshot collects once, on its own account. Checked here because the DrawFrame further
    // down collects again.
    EXPECT_EQ(table.collected, 1);
    auto image = PngFile::Read(folder.path / "frame.png");
    ASSERT_TRUE(image);
    // Default size and sampling, which the screenshot has to match pixel for pixel.
    SoftwareRenderer full;
    render.DrawFrame(full);
    EXPECT_TRUE(std::equal(image->rgba.begin(), image->rgba.end(), full.Pixels()));

    render.SetRenderer(std::make_unique<NullRenderer>());
    engine.RunFrames(2);
    // Nothing on the table changes between the two frames, yet both are drawn, unlike with a
    // window that keeps its last picture.
    EXPECT_EQ(render.FramesDrawn(), 2) << "a renderer set again draws every frame";
    render.Unregister(table);
}

} // namespace
} // namespace engine
