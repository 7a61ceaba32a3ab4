/*
 * Chooses the store by the form of its address and groups reports into shared commits. Each thread
 * that calls Record queues its report, then either waits or becomes the one that commits for
 * everyone queued. The storing itself is left to CommitTogether of the chosen store.
 */
#include "tools/stats-server/StatsStore.h"

#ifndef LK_STATS_WITHOUT_POSTGRES
#include "tools/stats-server/PostgresStore.h"
#endif
#include "tools/stats-server/SqliteStore.h"

#include <chrono>

namespace stats {

namespace {

int64_t SystemSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

bool StatsStore::IsServerAddress(const std::string& where)
{
    return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

std::unique_ptr<StatsStore> StatsStore::Open(
    const std::string& where, const StoreSettings& settings, std::string& error)
{
    StoreSettings chosen = settings;
    if (!chosen.clock)
        chosen.clock = SystemSeconds;
    if (IsServerAddress(where)) {
#ifdef LK_STATS_WITHOUT_POSTGRES
        error = "this stats server was built without PostgreSQL; give --db a SQLite file";
        return nullptr;
#else
        return PostgresStore::Open(where, chosen, error);
#endif
    }
    return SqliteStore::Open(where, chosen, error);
}

StatsStore::StatsStore(WallClock clock)
    : clock(std::move(clock))
{
}

bool StatsStore::Record(const EventRecord& event)
{
    // The queue holds pointers to this local, which is valid because Record does not return before
    // done is set.
    Pending mine { event };
    std::unique_lock lock(queueMutex);
    queue.push_back(&mine);
    // The first waiter with no commit under way commits everything queued, its own record included.
    while (!mine.done) {
        if (committing) {
            committed.wait(lock);
            continue;
        }
        committing = true;
        std::vector<Pending*> batch;
        batch.swap(queue);
        // Unlocked during the slow commit so that others can queue. If B and C arrive while A
        // commits, one of them wakes and commits both.
        lock.unlock();
        CommitTogether(batch);
        lock.lock();
        for (Pending* pending : batch)
            pending->done = true;
        committing = false;
        committed.notify_all();
    }
    return mine.stored;
}

size_t StatsStore::QueuedReports()
{
    std::lock_guard lock(queueMutex);
    return committing ? queue.size() : 0;
}

} // namespace stats
