/*
 * Keeps devices and reports in one SQLite file, through a single connection and statements
 * prepared once. Opening creates the file, compares its layout number, runs the schema and only
 * then prepares the statements, which need the tables to exist. From then until destruction the
 * database is used under one mutex, because a prepared statement carries its bindings and position
 * between calls. Reports come in batches from the base class's Record and share one transaction. A
 * failed call returns nullopt, false or -1.
 */
#include "tools/stats-server/SqliteStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace stats {

namespace {

// Runs at every start, so each CREATE is conditional. WAL mode stays with the file, but
// synchronous belongs to the connection and has to be set on each open. events has no foreign key
// to devices, so a refused report from an unknown device can be stored too.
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
CREATE INDEX IF NOT EXISTS events_received_at ON events (received_at);
CREATE INDEX IF NOT EXISTS devices_registered_at ON devices (registered_at);
)sql";

// The layout above; a file of a later layout is left alone rather than written in this one. Files of
// the first server carry 0 and have the same tables, which the statements above complete.
constexpr int kSchemaVersion = 1;

void BindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive this call.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets on every way out, so a failed step never leaves a statement holding a read lock.
struct Step {
    sqlite3_stmt* statement;
    ~Step()
    {
        // A reset alone keeps the bound values, so they are cleared separately. Step is declared
        // after the lock wherever it is used, so both calls run with the mutex still held.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    int Run() { return sqlite3_step(statement); }
};

} // namespace

std::unique_ptr<StatsStore> SqliteStore::Open(
    const std::filesystem::path& file, const StoreSettings& settings, std::string& error)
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
        // A failed open can still hand back a handle, which carries the message and has to be
        // closed; closing null does nothing.
        error = "cannot open the database '" + file.string()
            + "': " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    // From here the store owns the connection, so each early return below closes it through the
    // destructor.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, file, settings.clock));
    // A new database reads 0. The number is compared before the schema runs, so that a file of
    // version 2 is refused with its tables untouched.
    int version = 0;
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK
        && sqlite3_step(read) == SQLITE_ROW)
        version = sqlite3_column_int(read, 0);
    sqlite3_finalize(read);
    if (version > kSchemaVersion) {
        error = "the database '" + file.string() + "' has the layout of a later server (version "
            + std::to_string(version) + ", this one knows " + std::to_string(kSchemaVersion) + ")";
        return nullptr;
    }
    // sqlite3_exec stops at the first error, so the number, coming last, is written only when
    // everything before it succeeded.
    const std::string schema = kSchema + ("PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";");
    char* message = nullptr;
    if (sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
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

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path file, WallClock clock)
    : StatsStore(std::move(clock))
    , file(std::move(file))
    , db(db)
{
}

SqliteStore::~SqliteStore()
{
    // The statements go first, since sqlite3_close refuses while one is left. Finalizing a slot
    // that is still null does nothing.
    for (sqlite3_stmt* statement :
        { findDevice, insertDevice, insertEvent, countDevices, countEvents, countSince })
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

// On failure the statements prepared so far stay in their members, and the destructor finalizes
// them.
bool SqliteStore::Prepare(std::string& error)
{
    struct Entry {
        sqlite3_stmt** slot;
        const char* sql;
    };
    // countEvents includes refused reports, while countSince takes accepted ones only. In
    // countSince ?1 is the bucket width and ?2 the earliest time: with a width of 60, a report
    // received at 125 falls in bucket 125 / 60 = 2.
    const Entry entries[] = {
        { &findDevice, "SELECT 1 FROM devices WHERE device_id = ?1" },
        { &insertDevice, "INSERT OR IGNORE INTO devices (device_id, registered_at) VALUES (?1, ?2)" },
        { &insertEvent,
            "INSERT INTO events (received_at, kind, device_id, game_id, data, event_count, accepted)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)" },
        { &countDevices, "SELECT COUNT(*) FROM devices" },
        { &countEvents, "SELECT COUNT(*) FROM events WHERE kind = ?1" },
        { &countSince,
            "SELECT registered_at / ?1, 'device', COUNT(*) FROM devices WHERE registered_at >= ?2"
            " GROUP BY 1 UNION ALL SELECT received_at / ?1, kind, COUNT(*) FROM events"
            " WHERE accepted = 1 AND received_at >= ?2 GROUP BY 1, 2" },
    };
    for (const Entry& entry : entries) {
        if (sqlite3_prepare_v2(db, entry.sql, -1, entry.slot, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

void SqliteStore::Fail(const char* what)
{
    std::cerr << "stats-server: could not " << what << ": " << sqlite3_errmsg(db) << '\n';
}

std::optional<bool> SqliteStore::FindDevice(const std::string& deviceId)
{
    std::lock_guard lock(mutex);
    Step step { findDevice };
    BindText(findDevice, 1, deviceId);
    // A row means the device exists and SQLITE_DONE that it does not; any other code is a failure
    // and must not pass for "not registered".
    int code = step.Run();
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Fail("look up a device");
        return std::nullopt;
    }
    return code == SQLITE_ROW;
}

bool SqliteStore::Register(const std::string& deviceId)
{
    std::lock_guard lock(mutex);
    Step step { insertDevice };
    BindText(insertDevice, 1, deviceId);
    sqlite3_bind_int64(insertDevice, 2, Now());
    // OR IGNORE ends in SQLITE_DONE for a known device too, so registering again succeeds and
    // keeps the first registered_at.
    if (step.Run() != SQLITE_DONE) {
        Fail("register a device");
        return false;
    }
    return true;
}

// Gives each report its own result within one transaction: if only the second of three inserts
// fails and the commit succeeds, stored becomes true, false, true. If BEGIN or COMMIT fails, it is
// false for all three.
void SqliteStore::CommitTogether(const std::vector<Pending*>& batch)
{
    std::lock_guard lock(mutex);
    // IMMEDIATE takes the write lock here, so any wait for another writer comes before the first
    // insert.
    bool open = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!open)
        Fail("begin a commit");
    std::vector<bool> inserted(batch.size(), false);
    for (size_t i = 0; i < batch.size() && open; ++i) {
        const EventRecord& event = batch[i]->event;
        Step step { insertEvent };
        sqlite3_bind_int64(insertEvent, 1, Now());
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
        // Ends a transaction the failed COMMIT left open, which would make the next BEGIN fail.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    for (size_t i = 0; i < batch.size(); ++i)
        batch[i]->stored = durable && inserted[i];
}

// Binds text only for a statement that takes a parameter. A failure gives -1, since 0 is a valid
// count.
int64_t SqliteStore::CountOf(sqlite3_stmt* statement, const std::string* text)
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

bool SqliteStore::IsDurable()
{
    std::lock_guard lock(mutex);
    // SQLite answers with the mode in use, which may differ from the one the schema asked for. A
    // failed query yields no text and so counts as not durable.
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

int64_t SqliteStore::DeviceCount()
{
    return CountOf(countDevices, nullptr);
}

int64_t SqliteStore::EventCount(const std::string& kind)
{
    return CountOf(countEvents, &kind);
}

std::optional<std::vector<BucketCount>> SqliteStore::CountSince(int64_t width, int64_t since)
{
    std::lock_guard lock(mutex);
    Step step { countSince };
    sqlite3_bind_int64(countSince, 1, width);
    sqlite3_bind_int64(countSince, 2, since);
    std::vector<BucketCount> counts;
    int code = SQLITE_ROW;
    while ((code = step.Run()) == SQLITE_ROW) {
        const unsigned char* kind = sqlite3_column_text(countSince, 1);
        counts.push_back({ .bucket = sqlite3_column_int64(countSince, 0),
            .kind = kind ? reinterpret_cast<const char*>(kind) : "",
            .count = sqlite3_column_int64(countSince, 2) });
    }
    // Rows read before a failure are dropped, since a partial count would look like a complete
    // one.
    if (code != SQLITE_DONE) {
        Fail("count the records");
        return std::nullopt;
    }
    return counts;
}

std::string SqliteStore::Describe() const
{
    return "SQLite file " + file.string();
}

} // namespace stats
