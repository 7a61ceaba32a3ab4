#include "engine/render/RenderSystem.h"

#include "engine/render/PngFile.h"
#include "engine/render/TouchQueue.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(&RenderSystem::Install(engine), &render);
    ColourProvider top({ 0, 0, 1, 1 }, 10);
    ColourProvider bottom({ 1, 0, 0, 1 }, -5);
    ColourProvider sameAsTop({ 0, 1, 0, 1 }, 10);
    render.Register(top);
    render.Register(bottom);
    render.Register(sameAsTop);
    render.Register(top);

    std::vector<DrawCommand> frame = render.CollectFrame();
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0].vertices[0].color, bottom.color);
    EXPECT_EQ(frame[1].vertices[0].color, top.color);
    EXPECT_EQ(frame[2].vertices[0].color, sameAsTop.color);

    render.Unregister(sameAsTop);
    engine.RunFrames(3);
    EXPECT_EQ(render.FramesDrawn(), 3);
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
    ASSERT_TRUE(render.Screenshot(folder.path / "frame.png"));

    auto image = PngFile::Read(folder.path / "frame.png");
    ASSERT_TRUE(image);
    auto pixel = [&](int x, int y) {
        size_t at = (static_cast<size_t>(y) * image->width + x) * 4;
        return std::vector<uint8_t>(image->rgba.begin() + at, image->rgba.begin() + at + 4);
    };
    EXPECT_EQ(pixel(540, 120), (std::vector<uint8_t> { 255, 255, 0, 255 }));
    Color clear = render.clearColor;
    EXPECT_EQ(pixel(540, 500)[1], static_cast<uint8_t>(clear.g * 255 + 0.5f)) << "the table's dark green";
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
    EXPECT_TRUE(queue.Empty());
    EXPECT_TRUE(queue.Drain().empty());
}

} // namespace
} // namespace engine
