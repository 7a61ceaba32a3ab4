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
#include "table/Card.h"
#include "table/CardController.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

// The table's hot paths: the hint search after every move, a whole frame while a run is dragged, and a
// whole game from the deal to the victory panel by the automatic finish.
// The art comes from the build's assets folder wherever the program is started; without it the table
// would draw placeholders and the figures would mean nothing, so the program stops instead.
namespace {

const std::filesystem::path& BuildAssets()
{
    static const std::filesystem::path assets = [] {
        std::filesystem::path root = LK_ASSETS_DIR;
        if (!std::filesystem::is_regular_file(root / "art-manifest.txt")) {
            std::fprintf(stderr,
                "bench_Table: no generated art in %s; build the assets_art target (or the whole build) "
                "first\n",
                root.c_str());
            std::exit(1);
        }
        return root;
    }();
    return assets;
}

// A headless game with the table dealt from a fixed seed, as GameHost builds it.
struct Game {
    engine::Engine engine;

    explicit Game(uint32_t seed, int dealFrames = 120)
    {
        engine::Resources::SetRoot(BuildAssets());
        engine::PlayerPrefs::Install(engine, std::make_unique<engine::MemoryStore>());
        engine::RenderSystem::Install(engine);
        engine::TouchQueue::Install(engine);
        engine::Input::Install(engine);
        engine::UISystem::Install(engine);
        engine.AddSystem(std::make_unique<engine::Physics2D>());
        static_cast<void>(engine::TweenRunner::Get());
        engine::Audio::Install(engine, engine::Audio::Options { .silent = true });
        engine::Random::InitState(seed);
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        scenes::BuildTable(engine::GameObject::Create("Game")->transform());
        engine.RunFrames(dealFrames);
    }

    CardController& Table() { return *CardController::instance.get(); }

    // Plays the prepared moves, drawing when there is none, to reach a table in the middle of a game.
    void PlayTo(int steps)
    {
        CardController& t = Table();
        for (int s = 0; s < steps; ++s) {
            t.HintFunction();
            const Hint* single = nullptr;
            for (const Hint& hint : t.PreparedHints().exposed)
                if (hint.to
                    && (hint.to->kind == PileKind::Foundation || hint.card.pile.kind != PileKind::Foundation))
                    single = &hint;
            Card* card
                = single ? t.ViewOf(t.Model().At(single->card.pile).cards[single->card.index]) : nullptr;
            if (card && single->to->kind == PileKind::Foundation)
                card->AddToTarget({}, single->to->index);
            else if (card)
                card->AddToHorizontal({}, single->to->index);
            else
                t.NextCard_function();
            engine.RunFrames(3);
        }
        t.HintFunction();
        engine.RunFrames(60);
    }
};

void HintFunction_MidGame(benchmark::State& state)
{
    Game game(20260101);
    game.PlayTo(40);
    CardController& table = game.Table();
    for (auto _ : state) {
        table.HintFunction();
        benchmark::DoNotOptimize(table.PreparedHints().exposed.data());
    }
    state.counters["exposed"] = static_cast<double>(table.PreparedHints().exposed.size());
    state.counters["runHeads"] = static_cast<double>(table.PreparedHints().runs.size());
}
BENCHMARK(HintFunction_MidGame)->Unit(benchmark::kMicrosecond);

void Frame_DraggingARun(benchmark::State& state)
{
    Game game(20260101);
    game.PlayTo(40);
    CardController& table = game.Table();
    // The longest run on the table: the deepest face-up card of the fullest column.
    Card* head = nullptr;
    size_t runLength = 0;
    for (auto& column : table.horizontal) {
        size_t firstUp = 0;
        while (firstUp < column.size() && column[firstUp]->isBack)
            ++firstUp;
        if (column.size() - firstUp > runLength) {
            runLength = column.size() - firstUp;
            head = column[firstUp];
        }
    }
    if (!head) {
        state.SkipWithError("no face-up card in the columns");
        return;
    }
    engine::Vec3 start = engine::Camera::MainWorldToScreen(head->transform().Position());
    auto& queue = engine::TouchQueue::Install(game.engine);
    queue.Push({ engine::TouchEvent::Phase::Down, { start.x, start.y - 90 } });
    game.engine.Step();
    float offset = 0;
    for (auto _ : state) {
        offset = offset > 300 ? 0 : offset + 7;
        queue.Push({ engine::TouchEvent::Phase::Move, { start.x + offset, start.y + 200 - offset } });
        game.engine.Step();
    }
    state.counters["runLength"] = static_cast<double>(runLength);
    state.counters["dragging"] = table.isclicked || head->isclicked ? 1 : 0;
}
BENCHMARK(Frame_DraggingARun)->Unit(benchmark::kMicrosecond);

// Deal, automatic finish, win and celebration, as fast as the frames can be stepped; each game is a
// fresh engine and store, so every finish is the device's free one.
void WholeGame_AutoFinishedToVictory(benchmark::State& state)
{
    uint32_t seed = 1;
    int64_t frames = 0;
    for (auto _ : state) {
        Game game(seed++, 1);
        CardController& table = game.Table();
        bool victory = false;
        table.PanelVictory = [&victory](bool shown) { victory = victory || shown; };
        table.OnAutoCompleteBtn();
        int n = 0;
        for (; n < 2000 && !victory; ++n)
            game.engine.Step();
        if (!victory) {
            state.SkipWithError("the finish did not reach the victory panel");
            return;
        }
        frames += n + 1;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["games/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/game"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(WholeGame_AutoFinishedToVictory)->Unit(benchmark::kMillisecond);

} // namespace
