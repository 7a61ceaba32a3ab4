/*
 * Runs a producer on its own thread and hands its results to the main thread through a small queue
 * guarded by one mutex. Work deals a seed, lets the solver judge it and queues the seed when it is
 * won; TakeProved pops the oldest and wakes a worker that had stopped at a full queue. Deals cross
 * between the threads as seeds, since DeckOrderOf rebuilds the same order from one.
 */
#include "table/WinnableDealSearch.h"

#include "table/Solver.h"
#include "table/TableModel.h"

#include <random>

WinnableDealSearch::WinnableDealSearch(uint32_t firstSeed, size_t nodesPerDeal)
    : nodesPerDeal(nodesPerDeal)
    , nextSeed(firstSeed)
{
    worker = std::thread([this] { Work(); });
}

WinnableDealSearch::~WinnableDealSearch()
{
    {
        // Although stop is atomic, it is set under the mutex so that the worker cannot test its
        // wait condition, miss this change and then sleep through the notification.
        std::lock_guard lock(mutex);
        stop = true;
    }
    taken.notify_all();
    worker.join();
}

std::optional<uint32_t> WinnableDealSearch::TakeProved()
{
    std::optional<uint32_t> seed;
    {
        std::lock_guard lock(mutex);
        if (proved.empty())
            return std::nullopt;
        seed = proved.front();
        proved.pop_front();
    }
    taken.notify_all();
    return seed;
}

bool WinnableDealSearch::HasProved() const
{
    std::lock_guard lock(mutex);
    return !proved.empty();
}

size_t WinnableDealSearch::Ready() const
{
    std::lock_guard lock(mutex);
    return proved.size();
}

size_t WinnableDealSearch::Tried() const
{
    std::lock_guard lock(mutex);
    return tried;
}

std::vector<size_t> WinnableDealSearch::DeckOrderOf(uint32_t seed)
{
    std::mt19937 generator(seed);
    return TableModel::ShuffleOrder(TableModel::kDeckSize, generator);
}

TableModel WinnableDealSearch::DealOf(uint32_t seed)
{
    std::vector<CardFace> deck = TableModel::NewDeck();
    std::vector<CardFace> shuffled;
    for (size_t i : DeckOrderOf(seed))
        shuffled.push_back(deck[i]);
    TableModel deal;
    deal.Deal(shuffled);
    return deal;
}

void WinnableDealSearch::Work()
{
    std::unique_lock lock(mutex);
    while (!stop) {
        if (proved.size() >= kReady) {
            taken.wait(lock, [this] { return stop || proved.size() < kReady; });
            continue;
        }
        uint32_t seed = nextSeed++;
        // Solving runs unlocked so that TakeProved and the counters need not wait for a whole
        // deal.
        lock.unlock();
        TableModel deal = DealOf(seed);
        SolverBudget budget;
        budget.nodes = nodesPerDeal;
        budget.stop = &stop;
        SolverVerdict verdict = Solver::Solve(deal, budget).verdict;
        lock.lock();
        ++tried;
        if (verdict == SolverVerdict::Won && !stop)
            proved.push_back(seed);
    }
}
