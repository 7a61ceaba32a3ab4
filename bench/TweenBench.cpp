#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

using namespace engine;

// A thousand cards and icons in flight at once, advanced by one frame; the setup is not measured.
static void BM_AdvanceThousandMoves(benchmark::State& state)
{
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* card = GameObject::Create("card");
        int column = i % 7;
        int row = i / 7;
        card->transform().SetPosition({ static_cast<float>(column), static_cast<float>(row), 0 });
        // Long and endless, so none finishes while the benchmark runs.
        Tweens::Move(card->transform(), { 5, -5, 0 }, 1000.0f).SetLoops(-1, LoopType::Yoyo);
    }
    TweenRunner& runner = TweenRunner::Get();
    runner.Advance(1.0f / 60, 1.0f / 60);
    for (auto _ : state)
        runner.Advance(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AdvanceThousandMoves)->Arg(1000)->Unit(benchmark::kMicrosecond);
