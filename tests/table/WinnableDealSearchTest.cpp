#include "table/WinnableDealSearch.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "table/Solver.h"
#include "table/TableModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace {

// A budget of that many positions.
SolverBudget Nodes(size_t nodes)
{
    SolverBudget budget;
    budget.nodes = nodes;
    return budget;
}

// Waits for the worker without measuring it: the test only needs its answer, however long it takes.
std::optional<uint32_t> WaitForProved(WinnableDealSearch& search)
{
    for (int i = 0; i < 600'000; ++i) {
        if (std::optional<uint32_t> seed = search.TakeProved())
            return seed;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

TEST(WinnableDealSearch, DeckOrderOf_IsTheTablesShuffleFromThatSeed)
{
    engine::Engine engine;
    for (uint32_t seed : { 0U, 3U, 11U, 4'000'000'000U }) {
        engine::Random::InitState(seed);
        EXPECT_EQ(WinnableDealSearch::DeckOrderOf(seed), TableModel::ShuffleOrder(TableModel::kDeckSize))
            << "seed " << seed;
    }
}

TEST(WinnableDealSearch, HandsBackSeedsTheSolverProvesOneAtATime)
{
    WinnableDealSearch search(40, 100'000);
    std::vector<uint32_t> proved;
    for (int i = 0; i < 3; ++i) {
        std::optional<uint32_t> seed = WaitForProved(search);
        ASSERT_TRUE(seed);
        proved.push_back(*seed);
    }
    // Seeds are tried in order, so each proved one lies past the one before.
    EXPECT_GE(proved[0], 40U);
    EXPECT_LT(proved[0], proved[1]);
    EXPECT_LT(proved[1], proved[2]);
    for (uint32_t seed : proved) {
        TableModel deal = WinnableDealSearch::DealOf(seed);
        EXPECT_EQ(Solver::Solve(deal, Nodes(100'000)).verdict, SolverVerdict::Won) << "seed " << seed;
    }
}

// Several deals in a row each find one ready: the worker keeps a few proved seeds, and no more.
TEST(WinnableDealSearch, KeepsSeveralProvedSeedsReadyAndNoMore)
{
    WinnableDealSearch search(7, 100'000);
    for (int i = 0; i < 600'000 && search.Ready() < WinnableDealSearch::kReady; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(search.Ready(), WinnableDealSearch::kReady);
    size_t tried = search.Tried();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(search.Ready(), WinnableDealSearch::kReady);
    EXPECT_EQ(search.Tried(), tried) << "a full store of proved seeds stops the search";
    std::optional<uint32_t> last;
    for (size_t i = 0; i < WinnableDealSearch::kReady; ++i) {
        std::optional<uint32_t> seed = search.TakeProved();
        ASSERT_TRUE(seed);
        if (last) {
            EXPECT_LT(*last, *seed) << "handed out oldest first";
        }
        last = seed;
    }
}

TEST(WinnableDealSearch, EndsWhileSolvingOrWaitingWithoutLeavingItsWorker)
{
    // One ends in its first deal, one while its proved seed waits to be taken.
    {
        WinnableDealSearch search(52, 10'000'000);
    }
    WinnableDealSearch waiting(1, 100'000);
    ASSERT_TRUE(WaitForProved(waiting));
    for (int i = 0; i < 100'000 && !waiting.HasProved(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(waiting.HasProved());
    EXPECT_GE(waiting.Tried(), 2U);
}

} // namespace
