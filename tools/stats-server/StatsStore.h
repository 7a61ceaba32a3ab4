#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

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

// The server's SQLite file: the registered devices and every report received. Safe to use from the
// server's worker threads; every record is committed, and on disk, when the call that made it returns.
class StatsStore {
public:
    [[nodiscard]] static std::unique_ptr<StatsStore> Open(
        const std::filesystem::path& file, std::string& error);
    ~StatsStore();
    StatsStore(const StatsStore&) = delete;
    StatsStore& operator=(const StatsStore&) = delete;

    [[nodiscard]] bool IsRegistered(const std::string& deviceId);
    // True when the device is known afterwards (registering twice is not an error).
    bool Register(const std::string& deviceId);
    bool Record(const EventRecord& event);

    // True when every commit is on disk before the call that made it returns.
    [[nodiscard]] bool IsDurable();
    [[nodiscard]] int64_t DeviceCount();
    [[nodiscard]] int64_t EventCount(const std::string& kind);

private:
    explicit StatsStore(sqlite3* db);
    bool Prepare(std::string& error);
    [[nodiscard]] int64_t CountOf(sqlite3_stmt* statement, const std::string* text);
    void Fail(const char* what);

    struct Pending;
    void CommitTogether(const std::vector<Pending*>& batch);

    // Reports that arrive while a commit is on its way to the disk wait and go in the next one together,
    // so that the cost of a durable commit is shared rather than paid by each report in turn.
    std::mutex queueMutex;
    std::condition_variable committed;
    std::vector<Pending*> queue;
    bool committing = false;

    std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* findDevice = nullptr;
    sqlite3_stmt* insertDevice = nullptr;
    sqlite3_stmt* insertEvent = nullptr;
    sqlite3_stmt* countDevices = nullptr;
    sqlite3_stmt* countEvents = nullptr;
};

} // namespace stats
