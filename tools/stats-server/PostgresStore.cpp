/*
 * Keeps devices and events in PostgreSQL through libpq and rides out lost connections by
 * connecting again. Open checks or creates the tables in one transaction under a lock. Single
 * statements go through Query, which borrows a pooled connection, repeats the statement if the
 * connection was lost, and gives the connection or its slot back. Batches of events go through
 * CommitTogether on a connection of their own; it runs CommitOnce and, after a loss, asks the
 * server what became of the transaction before trying again, so that a commit already made is not
 * repeated.
 */
#include "tools/stats-server/PostgresStore.h"

#include <algorithm>
#include <iostream>
#include <libpq-fe.h>
#include <thread>

namespace stats {

namespace {

using Clock = std::chrono::steady_clock;
using Rows = PostgresStore::Rows;
using Params = PostgresStore::Params;

// The layout below; a database of a later layout is left alone rather than written in this one.
constexpr int kSchemaVersion = 1;

// Run only when stats_schema is absent, inside Open's transaction. event_count may be null because
// an event need not carry a count. The two time indexes fit the ranges that CountSince asks for.
constexpr const char* kSchema = R"sql(
CREATE TABLE stats_schema (version integer NOT NULL);
CREATE TABLE IF NOT EXISTS devices (
    device_id text PRIMARY KEY,
    registered_at bigint NOT NULL
);
CREATE TABLE IF NOT EXISTS events (
    id bigserial PRIMARY KEY,
    received_at bigint NOT NULL,
    kind text NOT NULL,
    device_id text NOT NULL,
    game_id bigint NOT NULL,
    data text NOT NULL,
    event_count bigint,
    accepted boolean NOT NULL
);
CREATE INDEX IF NOT EXISTS events_received_at ON events (received_at);
CREATE INDEX IF NOT EXISTS devices_registered_at ON devices (registered_at);
)sql";

// Servers that start together on an empty database take turns to lay out its tables.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7070033)";

// One batch's rows per statement stay well below the protocol's 65535 parameters.
constexpr size_t kRowsPerInsert = 1000;
// Must equal the number of columns named in InsertStatement and of values CommitOnce appends per
// event; a full statement then has 1000 * 7 = 7000 parameters.
constexpr int kEventColumns = 7;

struct Reply {
    bool ok = false;
    // The connection is gone: the statement may be tried again on a new one.
    bool lost = false;
    std::string error;
    Rows rows;
};

// Decides whether a failed statement may be tried on a new connection. The error code is looked at
// as well because the server's word that it is shutting down can arrive while libpq still reports
// the connection as good.
bool IsLost(PGconn* conn, const PGresult* result)
{
    if (PQstatus(conn) == CONNECTION_BAD)
        return true;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // Class 08 is a broken connection; 57P01-57P03 a server shutting down, crashed or starting up.
    std::string code = state ? state : "";
    return code.starts_with("08") || code == "57P01" || code == "57P02" || code == "57P03";
}

Reply Exec(PGconn* conn, const std::string& sql, const Params& params)
{
    std::vector<const char*> values;
    values.reserve(params.size());
    // The pointers refer into params, which must stay unchanged until the statement has run; a
    // null pointer sends SQL NULL.
    for (const auto& param : params)
        values.push_back(param ? param->c_str() : nullptr);
    PGresult* result = PQexecParams(
        conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    Reply reply;
    // libpq returns a null result when it could not send the command or ran out of memory; that
    // counts as a failure, and the message then comes from the connection.
    ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    reply.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (reply.ok && status == PGRES_TUPLES_OK) {
        int columns = PQnfields(result);
        for (int row = 0; row < PQntuples(result); ++row) {
            auto& line = reply.rows.emplace_back();
            for (int column = 0; column < columns; ++column) {
                if (PQgetisnull(result, row, column))
                    line.emplace_back();
                else
                    line.emplace_back(PQgetvalue(result, row, column));
            }
        }
    }
    if (!reply.ok) {
        reply.lost = IsLost(conn, result);
        const char* message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
        reply.error = message && *message ? message : PQerrorMessage(conn);
        while (!reply.error.empty() && (reply.error.back() == '\n' || reply.error.back() == ' '))
            reply.error.pop_back();
    }
    PQclear(result);
    return reply;
}

std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// user@host:port/database from the address, so that a log line or an error can say where the store
// is without ever showing its password.
std::optional<std::string> ShownAddress(const std::string& address)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(address.c_str(), &error);
    PQfreemem(error);
    if (!options)
        return std::nullopt;
    std::string user, host, port, database;
    // The list ends with a null keyword. The password is not among the parts picked out. hostaddr
    // is used only while host is empty.
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        std::string keyword = option->keyword;
        std::string value = option->val ? option->val : "";
        if (keyword == "user")
            user = value;
        else if (keyword == "host" || (keyword == "hostaddr" && host.empty()))
            host = value;
        else if (keyword == "port")
            port = value;
        else if (keyword == "dbname")
            database = value;
    }
    PQconninfoFree(options);
    return "PostgreSQL " + (user.empty() ? "" : user + "@") + (host.empty() ? "localhost" : host)
        + (port.empty() ? "" : ":" + port) + "/" + database;
}

// Numbers the placeholders row by row: with 2 rows, the second begins at 1 * 7 + 0 + 1 = $8 and
// ends at $14. rows must be at least 1, or nothing would follow VALUES.
std::string InsertStatement(size_t rows)
{
    std::string sql
        = "INSERT INTO events (received_at, kind, device_id, game_id, data, event_count, accepted)"
          " VALUES ";
    for (size_t row = 0; row < rows; ++row) {
        sql += row ? ",(" : "(";
        for (int column = 0; column < kEventColumns; ++column) {
            sql += (column ? ",$" : "$") + std::to_string(row * kEventColumns + column + 1);
        }
        sql += ")";
    }
    return sql;
}

} // namespace

std::unique_ptr<StatsStore> PostgresStore::Open(
    const std::string& address, const StoreSettings& settings, std::string& error)
{
    auto shown = ShownAddress(address);
    if (!shown) {
        error = "the PostgreSQL address given to --db is not a valid connection address";
        return nullptr;
    }
    // From here on an early return destroys the store, whose destructor closes the connection; the
    // server then rolls back a transaction still open and frees its lock.
    std::unique_ptr<PostgresStore> store(new PostgresStore(address, *shown, settings));
    std::string failure;
    store->commitConnection = store->Connect(failure);
    if (!store->commitConnection) {
        error = "cannot connect to " + *shown + ": " + failure;
        return nullptr;
    }
    PGconn* conn = store->commitConnection;
    auto fail = [&](const std::string& what, const Reply& reply) {
        error = "the database " + *shown + " is not usable: " + what + ": " + OneLine(reply.error);
        return nullptr;
    };
    Reply begun = Exec(conn, "BEGIN", {});
    if (!begun.ok)
        return fail("cannot begin", begun);
    Reply locked = Exec(conn, kSchemaLock, {});
    if (!locked.ok)
        return fail("cannot lock the schema", locked);
    // to_regclass gives NULL for a table that does not exist, so the answer is a plain t or f. It
    // is asked after the lock is taken, so that a server that had to wait finds the tables the
    // first one made.
    Reply present = Exec(conn, "SELECT to_regclass('stats_schema') IS NOT NULL", {});
    if (!present.ok || present.rows.empty())
        return fail("cannot read the schema", present);
    if (present.rows[0][0] == "t") {
        Reply version = Exec(conn, "SELECT max(version) FROM stats_schema", {});
        if (!version.ok || version.rows.empty())
            return fail("cannot read the schema's version", version);
        // The maximum of an empty table is NULL and counts as version 0. Versions up to
        // kSchemaVersion are accepted.
        int found = version.rows[0][0] ? std::stoi(*version.rows[0][0]) : 0;
        if (found > kSchemaVersion) {
            error = "the database " + *shown + " has the layout of a later server (version "
                + std::to_string(found) + ", this one knows " + std::to_string(kSchemaVersion) + ")";
            return nullptr;
        }
    } else {
        // PQexec is used because the script holds several statements, which PQexecParams does not
        // accept.
        PGresult* made = PQexec(conn, kSchema);
        bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
        Reply schema { .ok = ok, .lost = false, .error = ok ? "" : PQresultErrorMessage(made), .rows = {} };
        PQclear(made);
        if (!ok)
            return fail("cannot create the tables", schema);
        // Written in the transaction that makes the tables, so other servers do not see the layout
        // without its version.
        Reply version = Exec(
            conn, "INSERT INTO stats_schema (version) VALUES ($1)", { std::to_string(kSchemaVersion) });
        if (!version.ok)
            return fail("cannot record the schema's version", version);
    }
    Reply done = Exec(conn, "COMMIT", {});
    if (!done.ok)
        return fail("cannot commit the schema", done);
    return store;
}

PostgresStore::PostgresStore(std::string address, std::string shownAddress, const StoreSettings& settings)
    : StatsStore(settings.clock)
    , address(std::move(address))
    , shownAddress(std::move(shownAddress))
    , retryFor(settings.retryFor)
{
}

// Closes the commit connection and the idle ones. A connection on loan to Query is in neither
// place, so calls must have returned before the store is destroyed.
PostgresStore::~PostgresStore()
{
    PQfinish(commitConnection);
    for (PGconn* conn : idle)
        PQfinish(conn);
}

void PostgresStore::Log(const std::string& line) const
{
    std::cerr << ("stats-server: " + line + "\n");
}

PGconn* PostgresStore::Connect(std::string& error) const
{
    // The address comes last, so that what it says wins over the defaults before it.
    const char* keywords[] = { "connect_timeout", "fallback_application_name", "dbname", nullptr };
    const char* values[] = { "5", "stats-server", address.c_str(), nullptr };
    // The last argument lets libpq expand the dbname value as a whole connection string or URI.
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    if (!conn) {
        error = "out of memory";
        return nullptr;
    }
    if (PQstatus(conn) != CONNECTION_OK) {
        error = OneLine(PQerrorMessage(conn));
        PQfinish(conn);
        return nullptr;
    }
    // A report is answered only after its commit is flushed, whatever the database's default says.
    Reply set = Exec(conn, "SET synchronous_commit TO on", {});
    if (!set.ok) {
        error = OneLine(set.error);
        PQfinish(conn);
        return nullptr;
    }
    return conn;
}

// Replaces a broken connection in place and leaves conn null on failure. At least one attempt is
// made even if the deadline has passed, and the loss is logged once, however many attempts follow.
bool PostgresStore::Reconnect(PGconn*& conn, Clock::time_point deadline)
{
    if (conn && PQstatus(conn) == CONNECTION_OK)
        return true;
    auto wait = std::chrono::milliseconds(50);
    bool logged = false;
    for (;;) {
        PQfinish(conn);
        std::string error;
        conn = Connect(error);
        if (conn) {
            if (logged)
                Log("connected again to " + shownAddress);
            return true;
        }
        if (!logged) {
            Log("lost the connection to " + shownAddress + ", trying again: " + error);
            logged = true;
        }
        auto now = Clock::now();
        if (now >= deadline) {
            Log("gave up reconnecting to " + shownAddress + ": " + error);
            return false;
        }
        // The pauses double from 50 ms to 100, 200, 400 and 800, then stay at 1000. A pause is cut
        // to the time left, so that a final attempt is made at the deadline.
        std::this_thread::sleep_for(std::min<Clock::duration>(wait, deadline - now));
        wait = std::min(wait * 2, std::chrono::milliseconds(1000));
    }
}

// Lends a connection, blocking while all kPoolSize slots are in use. A null return is permission
// to open one: the slot is already counted in opened and must come back through GiveBack either
// way.
PGconn* PostgresStore::TakeConnection()
{
    std::unique_lock lock(poolMutex);
    poolFreed.wait(lock, [this] { return !idle.empty() || opened < kPoolSize; });
    if (idle.empty()) {
        ++opened;
        return nullptr;
    }
    PGconn* conn = idle.back();
    idle.pop_back();
    return conn;
}

// Null returns the slot alone, so that a later caller may open a fresh connection. Either way
// there is room for one more caller, hence a single wake-up.
void PostgresStore::GiveBack(PGconn* conn)
{
    std::lock_guard lock(poolMutex);
    if (conn)
        idle.push_back(conn);
    else
        --opened;
    poolFreed.notify_one();
}

// Returns nullopt when the server refuses the statement or no connection can be had in time. A
// statement may have taken effect just before the connection went, so what is passed here must
// bear being run twice.
std::optional<Rows> PostgresStore::Query(const char* what, const std::string& sql, const Params& params)
{
    PGconn* conn = TakeConnection();
    std::optional<Clock::time_point> deadline;
    for (;;) {
        if (!conn || PQstatus(conn) != CONNECTION_OK) {
            // Set at the first need to connect and kept for the rest of the call, so a second loss
            // does not start the time anew.
            if (!deadline)
                deadline = Clock::now() + retryFor;
            if (!Reconnect(conn, *deadline)) {
                PQfinish(conn);
                GiveBack(nullptr);
                return std::nullopt;
            }
        }
        Reply reply = Exec(conn, sql, params);
        if (reply.ok) {
            GiveBack(conn);
            return std::move(reply.rows);
        }
        if (reply.lost) {
            PQfinish(conn);
            conn = nullptr;
            continue;
        }
        Log(std::string("could not ") + what + ": " + OneLine(reply.error));
        GiveBack(conn);
        return std::nullopt;
    }
}

std::optional<bool> PostgresStore::FindDevice(const std::string& deviceId)
{
    auto rows = Query("look up a device", "SELECT 1 FROM devices WHERE device_id = $1", { deviceId });
    if (!rows)
        return std::nullopt;
    return !rows->empty();
}

bool PostgresStore::Register(const std::string& deviceId)
{
    // A device already there keeps its first registered_at and still counts as success, so a
    // repeat by Query changes nothing.
    return Query("register a device",
        "INSERT INTO devices (device_id, registered_at) VALUES ($1, $2) ON CONFLICT (device_id) DO NOTHING",
        { deviceId, std::to_string(Now()) })
        .has_value();
}

// Tries the whole batch as one transaction. Lost tells the caller to connect again and, if xid was
// filled, to ask about it; Failed is final.
PostgresStore::Outcome PostgresStore::CommitOnce(
    PGconn* conn, const std::vector<Pending*>& batch, std::string& xid)
{
    // With the connection gone there is nothing to roll back on it; otherwise the rollback readies
    // the connection for the next batch.
    auto failed = [&](const char* what, const Reply& reply) {
        if (reply.lost)
            return Outcome::Lost;
        Log(std::string("could not ") + what + ": " + OneLine(reply.error));
        Exec(conn, "ROLLBACK", {});
        return Outcome::Failed;
    };
    Reply begun = Exec(conn, "BEGIN", {});
    if (!begun.ok)
        return failed("begin a commit", begun);
    // Kept so that, should the connection go while the commit is on its way, its fate can be asked.
    Reply id = Exec(conn, "SELECT txid_current()", {});
    if (!id.ok || id.rows.empty() || !id.rows[0][0])
        return failed("number the commit", id);
    xid = *id.rows[0][0];
    const std::string now = std::to_string(Now());
    // 2500 events make statements of 1000, 1000 and 500 rows in the same transaction, so either
    // all are stored or none.
    for (size_t first = 0; first < batch.size(); first += kRowsPerInsert) {
        size_t count = std::min(kRowsPerInsert, batch.size() - first);
        Params params;
        params.reserve(count * kEventColumns);
        for (size_t i = first; i < first + count; ++i) {
            const EventRecord& event = batch[i]->event;
            // The order must follow the column list in InsertStatement, since only its position
            // ties a value to a column.
            params.emplace_back(now);
            params.emplace_back(event.kind);
            params.emplace_back(event.deviceId);
            params.emplace_back(std::to_string(event.gameId));
            params.emplace_back(event.data);
            params.emplace_back(
                event.eventCount ? std::optional(std::to_string(*event.eventCount)) : std::nullopt);
            params.emplace_back(event.accepted ? "true" : "false");
        }
        Reply inserted = Exec(conn, InsertStatement(count), params);
        if (!inserted.ok)
            return failed("record the events", inserted);
    }
    Reply done = Exec(conn, "COMMIT", {});
    if (!done.ok)
        return failed("commit the events", done);
    return Outcome::Done;
}

// Sets stored on each entry of the batch before it returns; false also covers a commit whose
// outcome could not be learned. It uses commitConnection without a lock, so two calls must not
// overlap.
void PostgresStore::CommitTogether(const std::vector<Pending*>& batch)
{
    auto settle = [&](bool stored) {
        for (Pending* pending : batch)
            pending->stored = stored;
    };
    std::optional<Clock::time_point> deadline;
    std::string xid;
    for (;;) {
        if (PQstatus(commitConnection) != CONNECTION_OK) {
            if (!deadline)
                deadline = Clock::now() + retryFor;
            if (!Reconnect(commitConnection, *deadline))
                return settle(false);
        }
        if (!xid.empty()) {
            // The connection went during an earlier try: that commit may have been made.
            Reply fate = Exec(commitConnection, "SELECT txid_status($1::bigint)", { xid });
            if (fate.lost) {
                PQfinish(commitConnection);
                commitConnection = nullptr;
                continue;
            }
            if (!fate.ok || fate.rows.empty()) {
                Log("could not learn the fate of a commit: " + OneLine(fate.error));
                return settle(false);
            }
            const auto& status = fate.rows[0][0];
            if (status == "committed")
                return settle(true);
            // The server may not have noticed yet that the old connection is gone, so its
            // transaction can still be open; asking again every 20 ms waits for the outcome.
            if (status == "in progress") {
                // A filled xid means an earlier try ended as Lost, which set the deadline, so it
                // has a value here.
                if (Clock::now() >= *deadline)
                    return settle(false);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            // Not made: it may be made again, while there is time.
            xid.clear();
            if (Clock::now() >= *deadline)
                return settle(false);
        }
        switch (CommitOnce(commitConnection, batch, xid)) {
        case Outcome::Done:
            return settle(true);
        case Outcome::Failed:
            return settle(false);
        case Outcome::Lost:
            PQfinish(commitConnection);
            commitConnection = nullptr;
            if (!deadline)
                deadline = Clock::now() + retryFor;
            // With xid known the loop goes round again even past the deadline: Reconnect still
            // makes one attempt, and the commit may prove to have been made. Without it no COMMIT
            // was sent, so the batch is surely not stored.
            if (Clock::now() >= *deadline && xid.empty())
                return settle(false);
            break;
        }
    }
}

bool PostgresStore::IsDurable()
{
    // Connect turns synchronous_commit on for each connection, so this reads the session's value,
    // while fsync is the server's own. If either query fails the answer is false.
    auto commit = Query("read the settings", "SHOW synchronous_commit", {});
    auto flush = Query("read the settings", "SHOW fsync", {});
    return commit && flush && !commit->empty() && !flush->empty() && (*commit)[0][0] == "on"
        && (*flush)[0][0] == "on";
}

int64_t PostgresStore::DeviceCount()
{
    auto rows = Query("count the devices", "SELECT COUNT(*) FROM devices", {});
    // -1 stands for a count that could not be read, as distinct from a real 0.
    return rows && !rows->empty() && (*rows)[0][0] ? std::stoll(*(*rows)[0][0]) : -1;
}

int64_t PostgresStore::EventCount(const std::string& kind)
{
    auto rows = Query("count the records", "SELECT COUNT(*) FROM events WHERE kind = $1", { kind });
    return rows && !rows->empty() && (*rows)[0][0] ? std::stoll(*(*rows)[0][0]) : -1;
}

std::optional<std::vector<BucketCount>> PostgresStore::CountSince(int64_t width, int64_t since)
{
    // Integer division numbers the buckets: with width 3600 a time of 7250 falls in bucket 2,
    // which starts at 7200. A bucket without rows is absent, and the earliest is cut short unless
    // since is a multiple of width. Events not accepted are left out.
    auto rows = Query("count the records",
        "SELECT registered_at / $1::bigint, 'device', COUNT(*) FROM devices WHERE registered_at >= $2::bigint"
        " GROUP BY 1 UNION ALL SELECT received_at / $1::bigint, kind, COUNT(*) FROM events"
        " WHERE accepted AND received_at >= $2::bigint GROUP BY 1, 2",
        { std::to_string(width), std::to_string(since) });
    if (!rows)
        return std::nullopt;
    std::vector<BucketCount> counts;
    for (const auto& row : *rows) {
        if (row.size() == 3 && row[0] && row[1] && row[2])
            counts.push_back(
                { .bucket = std::stoll(*row[0]), .kind = *row[1], .count = std::stoll(*row[2]) });
    }
    return counts;
}

} // namespace stats
