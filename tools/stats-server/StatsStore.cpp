#include "tools/stats-server/StatsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace stats {

namespace {

constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
CREATE TABLE IF NOT EXISTS devices (
    device_id TEXT PRIMARY KEY NOT NULL,
    registered_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    received_at INTEGER NOT NULL,
    kind TEXT NOT NULL,
    device_id TEXT NOT NULL,
    game_id INTEGER NOT NULL,
    data TEXT NOT NULL,
    event_count INTEGER,
    accepted INTEGER NOT NULL
);
)sql";

int64_t NowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets on every way out, so a failed step never leaves a statement holding a read lock.
struct Step {
    sqlite3_stmt* statement;
    ~Step()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    int Run() { return sqlite3_step(statement); }
};

} // namespace

std::unique_ptr<StatsStore> StatsStore::Open(const std::filesystem::path& file, std::string& error)
{
    // Created here rather than by SQLite, which would make it readable by everyone; its log and index
    // files take the same mode. An existing file keeps the mode its owner gave it.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != EEXIST) {
        error = "cannot create the database '" + file.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(
        file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (code != SQLITE_OK) {
        error = "cannot open the database '" + file.string()
            + "': " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    std::unique_ptr<StatsStore> store(new StatsStore(db));
    char* message = nullptr;
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        error
            = "the database '" + file.string() + "' is not usable: " + (message ? message : "unknown error");
        sqlite3_free(message);
        return nullptr;
    }
    if (!store->Prepare(error)) {
        error = "the database '" + file.string() + "' is not usable: " + error;
        return nullptr;
    }
    return store;
}

StatsStore::StatsStore(sqlite3* db)
    : db(db)
{
}

StatsStore::~StatsStore()
{
    for (sqlite3_stmt* statement : { findDevice, insertDevice, insertEvent, countDevices, countEvents })
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

bool StatsStore::Prepare(std::string& error)
{
    struct Entry {
        sqlite3_stmt** slot;
        const char* sql;
    };
    const Entry entries[] = {
        { &findDevice, "SELECT 1 FROM devices WHERE device_id = ?1" },
        { &insertDevice, "INSERT OR IGNORE INTO devices (device_id, registered_at) VALUES (?1, ?2)" },
        { &insertEvent,
            "INSERT INTO events (received_at, kind, device_id, game_id, data, event_count, accepted)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)" },
        { &countDevices, "SELECT COUNT(*) FROM devices" },
        { &countEvents, "SELECT COUNT(*) FROM events WHERE kind = ?1" },
    };
    for (const Entry& entry : entries) {
        if (sqlite3_prepare_v2(db, entry.sql, -1, entry.slot, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

void StatsStore::Fail(const char* what)
{
    std::cerr << "stats-server: could not " << what << ": " << sqlite3_errmsg(db) << '\n';
}

bool StatsStore::IsRegistered(const std::string& deviceId)
{
    std::lock_guard lock(mutex);
    Step step { findDevice };
    BindText(findDevice, 1, deviceId);
    int code = step.Run();
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        Fail("look up a device");
    return code == SQLITE_ROW;
}

bool StatsStore::Register(const std::string& deviceId)
{
    std::lock_guard lock(mutex);
    Step step { insertDevice };
    BindText(insertDevice, 1, deviceId);
    sqlite3_bind_int64(insertDevice, 2, NowSeconds());
    if (step.Run() != SQLITE_DONE) {
        Fail("register a device");
        return false;
    }
    return true;
}

struct StatsStore::Pending {
    const EventRecord& event;
    bool done = false;
    bool stored = false;
};

bool StatsStore::Record(const EventRecord& event)
{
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
        lock.unlock();
        CommitTogether(batch);
        lock.lock();
        committing = false;
        committed.notify_all();
    }
    return mine.stored;
}

void StatsStore::CommitTogether(const std::vector<Pending*>& batch)
{
    std::lock_guard lock(mutex);
    bool open = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!open)
        Fail("begin a commit");
    std::vector<bool> inserted(batch.size(), false);
    for (size_t i = 0; i < batch.size() && open; ++i) {
        const EventRecord& event = batch[i]->event;
        Step step { insertEvent };
        sqlite3_bind_int64(insertEvent, 1, NowSeconds());
        BindText(insertEvent, 2, event.kind);
        BindText(insertEvent, 3, event.deviceId);
        sqlite3_bind_int64(insertEvent, 4, event.gameId);
        BindText(insertEvent, 5, event.data);
        if (event.eventCount)
            sqlite3_bind_int64(insertEvent, 6, *event.eventCount);
        else
            sqlite3_bind_null(insertEvent, 6);
        sqlite3_bind_int(insertEvent, 7, event.accepted ? 1 : 0);
        inserted[i] = step.Run() == SQLITE_DONE;
        if (!inserted[i])
            Fail("record an event");
    }
    bool durable = open && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (open && !durable) {
        Fail("commit the events");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    std::lock_guard queued(queueMutex);
    for (size_t i = 0; i < batch.size(); ++i) {
        batch[i]->stored = durable && inserted[i];
        batch[i]->done = true;
    }
}

int64_t StatsStore::CountOf(sqlite3_stmt* statement, const std::string* text)
{
    std::lock_guard lock(mutex);
    Step step { statement };
    if (text)
        BindText(statement, 1, *text);
    if (step.Run() != SQLITE_ROW) {
        Fail("count the records");
        return -1;
    }
    return sqlite3_column_int64(statement, 0);
}

bool StatsStore::IsDurable()
{
    std::lock_guard lock(mutex);
    auto single = [this](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(statement, 0))
                value = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(statement);
        return value;
    };
    // FULL (2) syncs the log on every commit; NORMAL would leave the last commits to the next checkpoint.
    return single("PRAGMA journal_mode") == "wal" && single("PRAGMA synchronous") == "2";
}

int64_t StatsStore::DeviceCount()
{
    return CountOf(countDevices, nullptr);
}

int64_t StatsStore::EventCount(const std::string& kind)
{
    return CountOf(countEvents, &kind);
}

} // namespace stats
