/*
 * Times the software renderer on a made-up card table, without a game or a window behind it. The
 * helpers paint a card texture in memory and turn cards and text into draw commands. Two
 * benchmarks build that command list once, before the timed loop, and replay it in every
 * iteration, so glyph lookup and quad building stay out of the figures. The commands point at the
 * card texture and the font atlas rather than owning them, so both must outlive the list. A third
 * benchmark submits no commands and gives the cost of starting a frame as a floor.
 */
#include "engine/render/Fonts.h"
#include "engine/render/SoftwareRenderer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// A card face: opaque white with a coloured band and transparent rounded corners.
Texture CardTexture(int width, int height)
{
    Texture texture;
    texture.width = width;
    texture.height = height;
    // Widening before the multiplication keeps the byte count out of int arithmetic; a 140x190
    // card takes 106400 bytes.
    texture.rgba.resize(static_cast<size_t>(width) * height * 4);
    const int radius = 12;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // How far the pixel lies beyond the nearest corner's centre, and 0 along the straight
            // edges. With radius 12, pixel (3, 3) gives 9 and 9, and 162 > 144 leaves it
            // transparent; (4, 4) gives 128 and is opaque.
            int dx = std::max({ radius - x, x - (width - 1 - radius), 0 });
            int dy = std::max({ radius - y, y - (height - 1 - radius), 0 });
            bool inside = dx * dx + dy * dy <= radius * radius;
            uint8_t* p = &texture.rgba[(static_cast<size_t>(y) * width + x) * 4];
            bool band = y > height / 3 && y < height / 2;
            p[0] = band ? 200 : 250;
            p[1] = band ? 30 : 250;
            p[2] = band ? 40 : 245;
            p[3] = inside ? 255 : 0;
        }
    }
    return texture;
}

void AddQuad(DrawCommand& command, Rect r, Rect uv, Color color)
{
    // Taken before the vertices are added, so that the indices name this quad's own corners: a
    // second quad in the same command gets 4, 5, 6 and 4, 6, 7.
    auto base = static_cast<uint32_t>(command.vertices.size());
    command.vertices.push_back({ { r.x, r.y }, color, { uv.x, uv.y } });
    command.vertices.push_back({ { r.x + r.width, r.y }, color, { uv.x + uv.width, uv.y } });
    command.vertices.push_back(
        { { r.x + r.width, r.y + r.height }, color, { uv.x + uv.width, uv.y + uv.height } });
    command.vertices.push_back({ { r.x, r.y + r.height }, color, { uv.x, uv.y + uv.height } });
    command.indices.insert(command.indices.end(), { base, base + 1, base + 2, base, base + 2, base + 3 });
}

// Lays the text out as one command with a quad per glyph. A character the font lacks is skipped
// and leaves no gap, since the pen moves only after a drawn glyph.
DrawCommand Label(Font& font, const std::u32string& text, Vec2 pen, Color color)
{
    DrawCommand command;
    for (char32_t c : text) {
        const GlyphInfo& glyph = font.Glyph(c);
        if (!glyph.found)
            continue;
        // A command has a single texture, so the label relies on its glyphs sharing one atlas.
        command.texture = glyph.atlas;
        float w = static_cast<float>(glyph.atlas->width);
        float h = static_cast<float>(glyph.atlas->height);
        Vec2 topLeft = pen + glyph.bearing;
        // The atlas rectangle is in pixels; dividing by the atlas size gives the 0 to 1
        // coordinates that the quads use.
        AddQuad(command, { topLeft.x, topLeft.y, glyph.size.x, glyph.size.y },
            { glyph.atlasRect.x / w, glyph.atlasRect.y / h, glyph.atlasRect.width / w,
                glyph.atlasRect.height / h },
            color);
        pen.x += glyph.advance;
    }
    return command;
}

// A busy table: seven columns of overlapping cards, the stock, waste and foundations, and the
// labels of the top bar and the buttons.
std::vector<DrawCommand> TableFrame(const Texture& card)
{
    std::vector<DrawCommand> frame;
    DrawCommand background;
    AddQuad(background, { 0, 0, kReferenceWidth, 260 }, {}, { 0, 0, 0, 0.35f });
    frame.push_back(background);
    int cards = 0;
    for (int column = 0; column < 7 && cards < 60; ++column) {
        for (int row = 0; row < 7 && cards < 52; ++row, ++cards) {
            DrawCommand command;
            command.texture = &card;
            // Rows are 60 apart and cards 190 high, so up to four cards cover a pixel and later
            // rows paint over earlier ones.
            AddQuad(command, { 15.0f + column * 152, 520.0f + row * 60, 140, 190 }, { 0, 0, 1, 1 },
                { 1, 1, 1, 1 });
            frame.push_back(std::move(command));
        }
    }
    // The columns hold 49 cards, so this adds eleven to make sixty, again with a command for each.
    for (; cards < 60; ++cards) {
        DrawCommand command;
        command.texture = &card;
        AddQuad(command, { 15.0f + (cards - 52) * 130, 300, 140, 190 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
        frame.push_back(std::move(command));
    }
    Font& font = Fonts::Get(36);
    for (int i = 0; i < 40; ++i) {
        float x = 20.0f + (i % 4) * 260;
        int row = i / 4;
        float y = 60.0f + static_cast<float>(row) * 170;
        frame.push_back(Label(font, U"Moves 123 \u2660", { x, y }, { 1, 0.95f, 0.6f, 1 }));
    }
    return frame;
}

// The busy table drawn whole at a window's size (540x960, the canvas scaled down as the window
// samples it) and at the canvas's own.
void BM_SoftwareRendererTableFrame(benchmark::State& state)
{
    Texture card = CardTexture(140, 190);
    std::vector<DrawCommand> frame = TableFrame(card);
    SoftwareRenderer renderer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    renderer.sampling = SoftwareRenderer::Sampling::Auto;
    for (auto _ : state) {
        renderer.BeginFrame({ 0.05f, 0.32f, 0.16f, 1 });
        for (const DrawCommand& command : frame)
            renderer.Draw(command);
        renderer.EndFrame();
        benchmark::DoNotOptimize(renderer.Pixels());
    }
}
// Width, then height; the second size has four times the pixels of the first.
BENCHMARK(BM_SoftwareRendererTableFrame)
    ->Args({ 540, 960 })
    ->Args({ 1080, 1920 })
    ->Unit(benchmark::kMillisecond);

// The same table redrawn only where a dragged card left and reached, as a window drawn on the CPU
// does while a card follows the finger.
void BM_SoftwareRendererCardArea(benchmark::State& state)
{
    Texture card = CardTexture(140, 190);
    std::vector<DrawCommand> frame = TableFrame(card);
    SoftwareRenderer renderer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    renderer.sampling = SoftwareRenderer::Sampling::Auto;
    for (auto _ : state) {
        // Asked for again in every iteration, ahead of BeginFrame, because it applies to the next
        // frame. The whole command list is still submitted, so the time includes passing over what
        // lies outside the area.
        renderer.LimitNextFrame({ 400, 700, 170, 220 });
        renderer.BeginFrame({ 0.05f, 0.32f, 0.16f, 1 });
        for (const DrawCommand& command : frame)
            renderer.Draw(command);
        renderer.EndFrame();
        benchmark::DoNotOptimize(renderer.Pixels());
    }
}
BENCHMARK(BM_SoftwareRendererCardArea)
    ->Args({ 540, 960 })
    ->Args({ 1080, 1920 })
    ->Unit(benchmark::kMicrosecond);

// Nothing is drawn and the frame is not ended, which leaves BeginFrame at the renderer's default
// size as the work measured.
void BM_SoftwareRendererClearOnly(benchmark::State& state)
{
    SoftwareRenderer renderer;
    for (auto _ : state) {
        renderer.BeginFrame({ 0.05f, 0.32f, 0.16f, 1 });
        benchmark::DoNotOptimize(renderer.Pixels());
    }
}
BENCHMARK(BM_SoftwareRendererClearOnly)->Unit(benchmark::kMillisecond);

} // namespace
