/*
 * Declares the SQLite form of the store, which callers obtain through Open and use through the
 * StatsStore interface. The base class queues reports and hands them to CommitTogether; the other
 * overrides go to the database directly.
 */
#pragma once

#include "tools/stats-server/StatsStore.h"

#include <filesystem>

// Declared here so that users of this header do not need sqlite3.h.
struct sqlite3;
struct sqlite3_stmt;

namespace stats {

// The store in one SQLite file on this machine, for a desk or a test: nothing to install.
class SqliteStore final : public StatsStore {
public:
    [[nodiscard]] static std::unique_ptr<StatsStore> Open(
        const std::filesystem::path& file, const StoreSettings& settings, std::string& error);
    ~SqliteStore() override;

    [[nodiscard]] std::optional<bool> FindDevice(const std::string& deviceId) override;
    bool Register(const std::string& deviceId) override;
    [[nodiscard]] bool IsDurable() override;
    [[nodiscard]] int64_t DeviceCount() override;
    [[nodiscard]] int64_t EventCount(const std::string& kind) override;
    [[nodiscard]] std::optional<std::vector<BucketCount>> CountSince(int64_t width, int64_t since) override;
    [[nodiscard]] std::string Describe() const override;

private:
    SqliteStore(sqlite3* db, std::filesystem::path file, WallClock clock);
    bool Prepare(std::string& error);
    [[nodiscard]] int64_t CountOf(sqlite3_stmt* statement, const std::string* text);
    void Fail(const char* what);
    void CommitTogether(const std::vector<Pending*>& batch) override;

    std::filesystem::path file;
    // Guards db and the statements below, whose bindings and position are shared by all threads.
    std::mutex mutex;
    sqlite3* db = nullptr;
    // Filled once by Prepare and finalized by the destructor before db is closed.
    sqlite3_stmt* findDevice = nullptr;
    sqlite3_stmt* insertDevice = nullptr;
    sqlite3_stmt* insertEvent = nullptr;
    sqlite3_stmt* countDevices = nullptr;
    sqlite3_stmt* countEvents = nullptr;
    sqlite3_stmt* countSince = nullptr;
};

} // namespace stats
