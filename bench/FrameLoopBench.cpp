#include "HeadlessGame.h"
#include "app/AutomationDriver.h"
#include "app/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprites.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class Spinner : public engine::Component {
protected:
    void Update() override
    {
        engine::Vec3 e = transform().LocalEulerAngles();
        e.z += 90.0f * engine::Time::DeltaTime();
        transform().SetLocalEulerAngles(e);
    }
};

// One frame of the loop with 500 objects carrying one component each.
void FrameLoop_500Objects(benchmark::State& state)
{
    engine::Engine engine;
    for (int i = 0; i < 500; ++i)
        engine::GameObject::Create("object" + std::to_string(i))->AddComponent<Spinner>();
    engine.Step();
    for (auto _ : state)
        engine.Step();
}
BENCHMARK(FrameLoop_500Objects)->Unit(benchmark::kMicrosecond);

std::unique_ptr<app::GameHost> StartedGame(benchmark::State& state)
{
    return StartHeadlessGame(state);
}

// The game settled on a dealt table with nothing moving but the balloon.
std::unique_ptr<app::GameHost> SettledGame(benchmark::State& state)
{
    auto host = StartedGame(state);
    if (!host)
        return nullptr;
    for (const char* line : { R"({"op":"set_store","key":"SO_PrivacyPanel_Key","int":1})",
             R"({"op":"set_store","key":"SO_GuidePanel_Key","int":1})", R"({"op":"wait","s":12})" })
        static_cast<void>(host->Driver().Execute(line));
    return host;
}

// An idle headless frame of the game: what every automation command that waits pays per frame.
void FrameLoop_IdleGameHeadless(benchmark::State& state)
{
    auto host = SettledGame(state);
    if (!host)
        return;
    for (auto _ : state)
        host->Engine().Step();
}
BENCHMARK(FrameLoop_IdleGameHeadless)->Unit(benchmark::kMicrosecond);

// Shows frames on a software target the way a window does: it keeps the last one shown.
class KeptFrame final : public engine::Renderer {
public:
    KeptFrame(int width, int height)
        : target(width, height)
    {
        target.sampling = engine::SoftwareRenderer::Sampling::Auto;
        target.keepsLowerLayers = true;
    }
    void BeginFrame(engine::Color clear) override { target.BeginFrame(clear); }
    void Draw(const engine::DrawCommand& command) override { target.Draw(command); }
    void EndFrame() override
    {
        target.EndFrame();
        ++frames;
    }
    [[nodiscard]] bool StillShowsLastFrame() const override { return frames > 0; }
    void LimitNextFrame(const engine::Rect& area) override { target.LimitNextFrame(area); }
    void SameCommandsBelow(size_t count) override { target.SameCommandsBelow(count); }

    engine::SoftwareRenderer target;
    int64_t frames = 0;
};

// An idle frame of the game in a 540x960 window drawn on the CPU: the frame runs, its picture is
// collected, and only the floating balloon is drawn again, over the kept picture of the table.
void FrameLoop_IdleGameWindow(benchmark::State& state)
{
    auto host = SettledGame(state);
    if (!host)
        return;
    auto& render = engine::RenderSystem::Install(host->Engine());
    auto kept = std::make_unique<KeptFrame>(540, 960);
    KeptFrame& target = *kept;
    render.SetRenderer(std::move(kept));
    host->Engine().Step();
    int64_t before = target.frames;
    for (auto _ : state)
        host->Engine().Step();
    state.counters["drawn"] = static_cast<double>(target.frames - before);
}
BENCHMARK(FrameLoop_IdleGameWindow)->Unit(benchmark::kMicrosecond);

// Takes the frames a window would show and draws nothing, so what is left is the engine's own work
// per frame: the update, the contacts, the UI walk and meshes, and telling what changed.
class UndrawnFrame final : public engine::Renderer {
public:
    void BeginFrame(engine::Color /*clear*/) override { }
    void Draw(const engine::DrawCommand& /*command*/) override { }
    void EndFrame() override { ++frames; }
    [[nodiscard]] bool StillShowsLastFrame() const override { return frames > 0; }

    int64_t frames = 0;
};

// A frame of the settled game with the balloon floating over the table, undrawn: what every frame of
// the balloon and of a drag pays before the rasteriser starts.
void FrameLoop_BalloonFrameUndrawn(benchmark::State& state)
{
    auto host = SettledGame(state);
    if (!host)
        return;
    auto& render = engine::RenderSystem::Install(host->Engine());
    auto undrawn = std::make_unique<UndrawnFrame>();
    UndrawnFrame& target = *undrawn;
    render.SetRenderer(std::move(undrawn));
    host->Engine().Step();
    int64_t before = target.frames;
    for (auto _ : state)
        host->Engine().Step();
    state.counters["changed"] = static_cast<double>(target.frames - before);
}
BENCHMARK(FrameLoop_BalloonFrameUndrawn)->Unit(benchmark::kMicrosecond);

// A frame of the game in that window while a card is dragged around: the frame runs and the
// part of the picture the card left and reached is drawn again.
void FrameLoop_DragGameWindow(benchmark::State& state)
{
    auto host = SettledGame(state);
    if (!host)
        return;
    auto& render = engine::RenderSystem::Install(host->Engine());
    auto kept = std::make_unique<KeptFrame>(540, 960);
    KeptFrame& target = *kept;
    render.SetRenderer(std::move(kept));
    auto snapshot = nlohmann::json::parse(host->Driver().Execute(R"({"op":"state"})"));
    auto point = snapshot["table"]["columns"][6].back()["screen"];
    float x = point[0].get<float>();
    float y = point[1].get<float>();
    auto touch = [&](const char* phase, float px, float py) {
        nlohmann::json line = { { "op", "touch" }, { "phase", phase }, { "x", px }, { "y", py } };
        static_cast<void>(host->Driver().Execute(line.dump()));
    };
    touch("down", x, y);
    host->Engine().Step();
    int step = 0;
    for (auto _ : state) {
        float angle = static_cast<float>(step++) * 0.06f;
        touch("move", x - 120 + 120 * std::cos(angle), y + 120 * std::sin(angle));
        host->Engine().Step();
    }
    touch("up", x, y);
    host->Engine().Step();
    state.counters["drawn"] = static_cast<double>(target.frames);
}
BENCHMARK(FrameLoop_DragGameWindow)->Unit(benchmark::kMicrosecond);

// From nothing to the first frame of a 540x960 window drawn on the CPU: the game built with its
// pictures decoded when first drawn, as the window builds it, and its loading screen drawn whole, the
// table's cloth painted and halved for it. What the player waits for after the program is loaded.
void FrameLoop_FirstWindowFrame(benchmark::State& state)
{
    bool onDemand = engine::Sprites::DecodesOnDemand();
    engine::Sprites::SetDecodeOnDemand(true);
    for (auto _ : state) {
        engine::Sprites::ClearCache();
        auto host = StartedGame(state);
        if (!host)
            break;
        auto kept = std::make_unique<KeptFrame>(540, 960);
        kept->target.releasesPictures = true;
        engine::RenderSystem::Install(host->Engine()).SetRenderer(std::move(kept));
        host->Engine().Step();
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    engine::Sprites::SetDecodeOnDemand(onDemand);
}
BENCHMARK(FrameLoop_FirstWindowFrame)->Unit(benchmark::kMillisecond);

// The settled table drawn whole by the software renderer at a window's size and at the canvas's.
void FrameLoop_GameFrameSoftware(benchmark::State& state)
{
    auto host = SettledGame(state);
    if (!host)
        return;
    auto commands = engine::RenderSystem::Install(host->Engine()).CollectFrame();
    engine::SoftwareRenderer target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    target.sampling = engine::SoftwareRenderer::Sampling::Auto;
    for (auto _ : state) {
        target.BeginFrame({ 0.05f, 0.32f, 0.16f, 1 });
        for (const auto& command : commands)
            target.Draw(command);
        benchmark::DoNotOptimize(target.Pixels());
    }
}
BENCHMARK(FrameLoop_GameFrameSoftware)
    ->Args({ 540, 960 })
    ->Args({ 1080, 1920 })
    ->Unit(benchmark::kMillisecond);

} // namespace
