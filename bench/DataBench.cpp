#include "data/DataManager.h"
#include "data/RewardLedger.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <unistd.h>

// The cost of one balance change as the game makes it (write, durable flush, event), of paying at
// start-up the rewards a killed game left pending, and of the main reward draw. Run from the build tree so
// the store lands on a real disk, not a memory /tmp.
namespace {

std::filesystem::path ShippedAssets()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

// Runs body on an engine whose store is a real store file in a folder of its own, removed after.
template <class Body> void OnStoreFile(benchmark::State& state, const char* name, Body body)
{
    auto folder = std::filesystem::current_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        engine::Engine engine;
        std::string error;
        auto store = engine::SqliteStore::Open(folder / "prefs.db", &error);
        if (store) {
            engine::PlayerPrefs::Install(engine, std::move(store));
            body();
        } else {
            state.SkipWithError(error.c_str());
        }
    }
    std::filesystem::remove_all(folder);
}

void SaveManager_DurableGoldWrite(benchmark::State& state)
{
    OnStoreFile(state, "bench-data", [&] {
        int gold = 0;
        for (auto _ : state)
            SaveManager::Gold(++gold);
    });
}
BENCHMARK(SaveManager_DurableGoldWrite)->Unit(benchmark::kMicrosecond);

void SaveManager_MemoryGoldWrite(benchmark::State& state)
{
    engine::Engine engine;
    engine::PlayerPrefs::Install(engine, std::make_unique<engine::MemoryStore>());
    int gold = 0;
    for (auto _ : state)
        SaveManager::Gold(++gold);
}
BENCHMARK(SaveManager_MemoryGoldWrite);

// Start-up pays every reward a killed game left pending, on the real store file: the list is parsed
// once and paid in one durable commit, so even 10,000 of them (far more than a game leaves) are quick.
void RewardLedger_SettleAtStartUp(benchmark::State& state)
{
    OnStoreFile(state, "bench-ledger", [&] {
        std::string list = "[";
        for (int ticket = 1; ticket <= state.range(0); ++ticket)
            list += fmt::format(
                R"({}{{"num":1,"ticket":{},"type":{}}})", ticket > 1 ? "," : "", ticket, ticket % 4);
        list += "]";
        for (auto _ : state) {
            state.PauseTiming();
            SaveManager::PendingCredits(list);
            RewardLedger::ResetForTests();
            state.ResumeTiming();
            RewardLedger::SettleAll();
        }
        if (!SaveManager::PendingCredits().empty())
            state.SkipWithError("the pending rewards were not all paid");
    });
}
BENCHMARK(RewardLedger_SettleAtStartUp)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void DataManager_GetMainReward(benchmark::State& state)
{
    engine::Engine engine;
    engine::PlayerPrefs::Install(engine, std::make_unique<engine::MemoryStore>());
    engine::Random::InitState(1);
    engine::Resources::SetRoot(ShippedAssets());
    if (auto error = TableManager::Instance().Init()) {
        state.SkipWithError(error->c_str());
        return;
    }
    SaveManager::Cash(12000);
    for (auto _ : state)
        benchmark::DoNotOptimize(DataManager::Instance().GetMainReward());
    TableManager::ResetForTests();
    DataManager::ResetForTests();
}
BENCHMARK(DataManager_GetMainReward);

} // namespace
