#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TouchQueue.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UISystem.h"
#include "scenes/TableBuilder.h"
#include "table/CardController.h"
#include "table/Solver.h"
#include "table/TableModel.h"
#include "table/WinnableDealSearch.h"
#include "table/WinnableDeals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <vector>

// The solver over a thousand shuffled deals at the worker's budget, and the table's frames while the
// worker looks for winnable deals. Run from the build tree, so the generated card art under ./assets
// is found.
namespace {

// A budget of that many positions.
SolverBudget Nodes(size_t nodes)
{
    SolverBudget budget;
    budget.nodes = nodes;
    return budget;
}

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    size_t index
        = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[index];
}

void Solve_ThousandDeals(benchmark::State& state)
{
    constexpr uint32_t kDeals = 1000;
    for (auto _ : state) {
        size_t won = 0;
        size_t lost = 0;
        size_t nodes = 0;
        std::vector<double> times;
        for (uint32_t seed = 1; seed <= kDeals; ++seed) {
            TableModel deal = WinnableDealSearch::DealOf(seed);
            Clock::time_point start = Clock::now();
            SolverResult result = Solver::Solve(deal, Nodes(WinnableDealSearch::kNodesPerDeal));
            times.push_back(Milliseconds(Clock::now() - start));
            won += result.verdict == SolverVerdict::Won;
            lost += result.verdict == SolverVerdict::Lost;
            nodes += result.nodes;
        }
        state.counters["won_pct"] = 100.0 * static_cast<double>(won) / kDeals;
        state.counters["lost_pct"] = 100.0 * static_cast<double>(lost) / kDeals;
        state.counters["undecided_pct"] = 100.0 * static_cast<double>(kDeals - won - lost) / kDeals;
        state.counters["median_ms"] = Percentile(times, 0.5);
        state.counters["p99_ms"] = Percentile(times, 0.99);
        state.counters["max_ms"] = Percentile(times, 1.0);
        double seconds = 0;
        for (double ms : times)
            seconds += ms / 1000;
        state.counters["nodes_per_s"] = static_cast<double>(nodes) / seconds;
        // The process's peak so far, which the search of the largest deal sets: one deal's search at a
        // time holds its tables.
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
    }
}
BENCHMARK(Solve_ThousandDeals)->Iterations(1)->Unit(benchmark::kSecond);

// A headless game with the table alone, as GameHost builds it.
struct Game {
    engine::Engine engine;

    explicit Game(bool winnableDeals)
    {
        engine::Resources::SetRoot(std::filesystem::current_path() / "assets");
        engine::PlayerPrefs::Install(engine, std::make_unique<engine::MemoryStore>());
        engine::RenderSystem::Install(engine);
        engine::TouchQueue::Install(engine);
        engine::Input::Install(engine);
        engine::UISystem::Install(engine);
        engine.AddSystem(std::make_unique<engine::Physics2D>());
        static_cast<void>(engine::TweenRunner::Get());
        engine::Audio::Install(engine, engine::Audio::Options { .silent = true });
        engine::Random::InitState(20261230);
        engine.Scenes().Register("Table", [](engine::Scene&) {
            engine::GameObject* camera = engine::GameObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<engine::Camera>();
            scenes::BuildTable(engine::GameObject::Create("Game")->transform());
        });
        WinnableDeals::Of(engine).SetOn(winnableDeals);
    }
};

// Deals one game after another, with the switch on (1) each as soon as the worker has its next deal
// ready, and times every frame of the main thread meanwhile, the deals' own frames included; with the
// switch off (0) the same deals without waiting, for comparison.
void Frames_WhileWinnableDealsArePicked(benchmark::State& state)
{
    bool on = state.range(0) == 1;
    Game game(on);
    WinnableDeals& deals = WinnableDeals::Of(game.engine);
    // The first deal loads the card art, which is no part of picking a deal.
    game.engine.Scenes().LoadScene("Table");
    game.engine.RunFrames(30);
    std::vector<double> frames;
    size_t proved = 0;
    for (auto _ : state) {
        for (int deal = 0; deal < 20; ++deal) {
            while (on && !deals.IsReady()) {
                Clock::time_point start = Clock::now();
                game.engine.Step();
                frames.push_back(Milliseconds(Clock::now() - start));
            }
            game.engine.Scenes().LoadScene("Table");
            for (int i = 0; i < 30; ++i) {
                Clock::time_point start = Clock::now();
                game.engine.Step();
                frames.push_back(Milliseconds(Clock::now() - start));
            }
            proved += deals.DealtSeed().has_value();
        }
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["proved_deals"] = static_cast<double>(proved);
    state.counters["median_frame_ms"] = Percentile(frames, 0.5);
    state.counters["p99_frame_ms"] = Percentile(frames, 0.99);
    state.counters["max_frame_ms"] = Percentile(frames, 1.0);
    state.counters["frames_over_16ms"]
        = static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16; }));
}
BENCHMARK(Frames_WhileWinnableDealsArePicked)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
