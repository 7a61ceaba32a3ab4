#pragma once

#include "table/TableModel.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Looks for winnable deals on a worker thread: it tries seed after seed from the first one it is
// given and keeps up to kReady of those the solver proves won, so several deals in a row each find
// one ready, and looks for more whenever the main thread takes one. It touches nothing but its own
// fields, so the game's objects may come and go meanwhile.
class WinnableDealSearch {
public:
    // Enough to decide nearly every deal at once; a deal it cannot decide gives up within a second.
    static constexpr size_t kNodesPerDeal = 600'000;
    static constexpr size_t kReady = 3;

    explicit WinnableDealSearch(uint32_t firstSeed, size_t nodesPerDeal = kNodesPerDeal);
    // Stops the search in the deal it is working on and waits for the worker to end.
    ~WinnableDealSearch();
    WinnableDealSearch(const WinnableDealSearch&) = delete;
    WinnableDealSearch& operator=(const WinnableDealSearch&) = delete;

    // The oldest proved seed kept, once there is one; the worker then looks for another.
    [[nodiscard]] std::optional<uint32_t> TakeProved();
    [[nodiscard]] bool HasProved() const;
    // Proved seeds kept and not yet taken, at most kReady.
    [[nodiscard]] size_t Ready() const;
    // Seeds tried so far, the proved ones included.
    [[nodiscard]] size_t Tried() const;

    // The deck order of a seed: the table's shuffle drawn from a generator seeded with it, so a seed
    // deals what the game deals when its generator starts from that seed.
    [[nodiscard]] static std::vector<size_t> DeckOrderOf(uint32_t seed);
    // The table as that seed deals it.
    [[nodiscard]] static TableModel DealOf(uint32_t seed);

private:
    void Work();

    const size_t nodesPerDeal;
    mutable std::mutex mutex;
    std::condition_variable taken;
    std::deque<uint32_t> proved;
    uint32_t nextSeed;
    size_t tried = 0;
    std::atomic<bool> stop { false };
    std::thread worker;
};
