#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace stats {

// What the server records about one report.
struct EventRecord {
    std::string kind; // "gamestart" or "pass"
    std::string deviceId;
    int64_t gameId = 0;
    std::string data;
    std::optional<int64_t> eventCount; // level passes only
    bool accepted = false; // false: the device was not registered and the report was refused
};

// How many of one kind ("device" for registrations, "gamestart", "pass") fell in one time bucket; a
// bucket is the time in seconds divided by the bucket's width.
struct BucketCount {
    int64_t bucket = 0;
    std::string kind;
    int64_t count = 0;
};

// Seconds since 1970 by the wall clock; tests give one of their own.
using WallClock = std::function<int64_t()>;

struct StoreSettings {
    WallClock clock;
    // A store on a server keeps reconnecting this long after it lost its connection before it gives up
    // on the request that found it lost.
    std::chrono::milliseconds retryFor { 5000 };
};

// Where the registered devices and every report received are kept: a SQLite file, or a PostgreSQL
// database for a "postgresql://" address. Safe to use from the server's worker threads; every record
// is committed, and durable, when the call that made it returns true.
class StatsStore {
public:
    [[nodiscard]] static std::unique_ptr<StatsStore> Open(
        const std::string& where, const StoreSettings& settings, std::string& error);
    [[nodiscard]] static bool IsServerAddress(const std::string& where);
    virtual ~StatsStore() = default;
    StatsStore(const StatsStore&) = delete;
    StatsStore& operator=(const StatsStore&) = delete;

    // Whether the device is registered; nothing when the store could not be asked.
    [[nodiscard]] virtual std::optional<bool> FindDevice(const std::string& deviceId) = 0;
    [[nodiscard]] bool IsRegistered(const std::string& deviceId)
    {
        return FindDevice(deviceId).value_or(false);
    }
    // True when the device is known afterwards (registering twice is not an error).
    virtual bool Register(const std::string& deviceId) = 0;
    // True once the report is durable. Reports that arrive while a commit is under way wait and go in
    // the next one together, so that the cost of a durable commit is shared rather than paid by each.
    bool Record(const EventRecord& event);
    // Reports waiting for the commit under way to end, to go in the next one.
    [[nodiscard]] size_t QueuedReports();

    // True when every commit is durable before the call that made it returns.
    [[nodiscard]] virtual bool IsDurable() = 0;
    [[nodiscard]] virtual int64_t DeviceCount() = 0;
    [[nodiscard]] virtual int64_t EventCount(const std::string& kind) = 0;
    // Registrations and accepted reports from `since` on, per bucket of `width` seconds; nothing when
    // the store could not be asked.
    [[nodiscard]] virtual std::optional<std::vector<BucketCount>> CountSince(int64_t width, int64_t since)
        = 0;
    // What the log may show of where the store is, never a password.
    [[nodiscard]] virtual std::string Describe() const = 0;

protected:
    explicit StatsStore(WallClock clock);
    [[nodiscard]] int64_t Now() const { return clock(); }

    struct Pending {
        const EventRecord& event;
        bool stored = false;
        bool done = false;
    };
    // Stores every report of the batch in one durable commit and sets each one's stored.
    virtual void CommitTogether(const std::vector<Pending*>& batch) = 0;

private:
    WallClock clock;
    std::mutex queueMutex;
    std::condition_variable committed;
    std::vector<Pending*> queue;
    bool committing = false;
};

} // namespace stats
