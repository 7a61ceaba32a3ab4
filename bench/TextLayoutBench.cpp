#include "engine/render/Fonts.h"
#include "engine/ui/TextGenerator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

namespace {

// Fixed-size glyphs, to measure the layout alone without any font library behind it.
class BoxFont final : public engine::Font {
public:
    const engine::GlyphInfo& Glyph(char32_t codepoint) override
    {
        auto [it, added] = glyphs.try_emplace(codepoint);
        // Metrics are filled in only on a codepoint's first request; the returned reference stays
        // valid as the map grows, because unordered_map never moves its elements.
        if (added)
            it->second = { true, { 0, 0, 20, 28 }, { 20, 28 }, { 0, -28 }, 22, &atlas };
        return it->second;
    }
    float Ascent() const override { return 30; }
    float LineHeight() const override { return 36; }
    int PixelSize() const override { return 36; }

private:
    // Each stored glyph points at this member, so a copied font's glyphs would still refer to the
    // original's atlas.
    engine::Texture atlas = [] {
        engine::Texture empty;
        empty.width = 512;
        empty.height = 512;
        return empty;
    }();
    std::unordered_map<char32_t, engine::GlyphInfo> glyphs;
};

// Two different 40-character labels in turn, so every call lays the text out again.
const std::string kTexts[2]
    = { "Moves: 128 Time: 04:37 <b>Best</b> 02:59", "Get 2 keys and open the lucky box today." };

void LayOut(benchmark::State& state, engine::Font& font)
{
    engine::TextGenerator generator;
    engine::TextGenerationSettings settings;
    settings.font = &font;
    settings.fontSize = 36;
    settings.textAnchor = engine::TextAnchor::MiddleCenter;
    settings.generationExtents = { 900, 120 };
    // Laying out both labels before the loop keeps first-time glyph insertion out of the timing.
    generator.Populate(kTexts[0], settings);
    generator.Populate(kTexts[1], settings);
    int i = 0;
    for (auto _ : state) {
        generator.Populate(kTexts[i ^= 1], settings);
        // Stops the compiler from discarding the vertices as unused.
        benchmark::DoNotOptimize(generator.Verts().data());
    }
}

void BM_LayOut40CharLabel_GameFont(benchmark::State& state)
{
    LayOut(state, engine::Fonts::Get(36));
}

void BM_LayOut40CharLabel_FixedBoxFont(benchmark::State& state)
{
    BoxFont font;
    LayOut(state, font);
}

} // namespace

BENCHMARK(BM_LayOut40CharLabel_GameFont)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOut40CharLabel_FixedBoxFont)->Unit(benchmark::kMicrosecond);
