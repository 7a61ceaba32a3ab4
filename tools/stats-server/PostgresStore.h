#pragma once

#include "tools/stats-server/StatsStore.h"

#include <chrono>

struct pg_conn;

namespace stats {

// The store in a PostgreSQL database, so that several servers can share it and it can grow beyond one
// machine. Every session commits with synchronous_commit on. A lost connection is reopened for a
// bounded time; a request that still finds none fails, and a commit whose fate the loss hid is looked
// up by its transaction id, so that a report is answered as stored exactly when it is.
class PostgresStore final : public StatsStore {
public:
    [[nodiscard]] static std::unique_ptr<StatsStore> Open(
        const std::string& address, const StoreSettings& settings, std::string& error);
    ~PostgresStore() override;

    [[nodiscard]] std::optional<bool> FindDevice(const std::string& deviceId) override;
    bool Register(const std::string& deviceId) override;
    [[nodiscard]] bool IsDurable() override;
    [[nodiscard]] int64_t DeviceCount() override;
    [[nodiscard]] int64_t EventCount(const std::string& kind) override;
    [[nodiscard]] std::optional<std::vector<BucketCount>> CountSince(int64_t width, int64_t since) override;
    [[nodiscard]] std::string Describe() const override { return shownAddress; }

    using Params = std::vector<std::optional<std::string>>;
    using Rows = std::vector<std::vector<std::optional<std::string>>>;

private:
    PostgresStore(std::string address, std::string shownAddress, const StoreSettings& settings);
    void CommitTogether(const std::vector<Pending*>& batch) override;

    enum class Outcome { Done, Lost, Failed };
    // Runs one statement on a connection of the pool, reopening a lost one until the retry time is up.
    // Only for statements that may run twice with the same effect.
    [[nodiscard]] std::optional<Rows> Query(const char* what, const std::string& sql, const Params& params);
    [[nodiscard]] Outcome CommitOnce(pg_conn* conn, const std::vector<Pending*>& batch, std::string& xid);
    [[nodiscard]] pg_conn* Connect(std::string& error) const;
    // A usable connection in the slot, reopened when lost; false once the deadline has passed.
    bool Reconnect(pg_conn*& conn, std::chrono::steady_clock::time_point deadline);
    [[nodiscard]] pg_conn* TakeConnection();
    void GiveBack(pg_conn* conn);
    void Log(const std::string& line) const;

    std::string address;
    std::string shownAddress;
    std::chrono::milliseconds retryFor;

    // Only the thread that commits a batch uses this one.
    pg_conn* commitConnection = nullptr;

    // Lookups, registrations and counts take turns on a few connections of their own.
    static constexpr size_t kPoolSize = 4;
    std::mutex poolMutex;
    std::condition_variable poolFreed;
    std::vector<pg_conn*> idle;
    size_t opened = 0;
};

} // namespace stats
