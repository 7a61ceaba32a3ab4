#pragma once

#include "tools/stats-server/ServerOptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <libpq-fe.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace backendtest {

// The stores every statistics server test runs against. PostgreSQL is a real server that the test
// command starts on loopback and names in LK_TEST_POSTGRES_URL; each test gets a database of its own.
enum class StoreKind { Sqlite, Postgres };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info)
{
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

inline std::optional<std::string> PostgresAdminUrl()
{
    const char* url = std::getenv("LK_TEST_POSTGRES_URL");
    if (!url || !*url)
        return std::nullopt;
    return std::string(url);
}

// The same server address with another database in place of the one after the last slash.
inline std::string WithDatabase(const std::string& url, const std::string& database)
{
    return url.substr(0, url.rfind('/') + 1) + database;
}

// Runs one statement of the test's own on the database at the address; false with the server's
// message in error.
inline bool ExecAt(const std::string& url, const std::string& sql, std::string& error)
{
    PGconn* conn = PQconnectdb(url.c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        PGresult* result = PQexec(conn, sql.c_str());
        ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        if (!ok)
            error = PQresultErrorMessage(result);
        PQclear(result);
    } else {
        error = "cannot connect to the test server";
    }
    PQfinish(conn);
    return ok;
}

// The same as the administrator, on the server's first database.
inline bool AdminExec(const std::string& sql, std::string& error)
{
    auto admin = PostgresAdminUrl();
    if (!admin) {
        error = "LK_TEST_POSTGRES_URL is not set";
        return false;
    }
    return ExecAt(*admin, sql, error);
}

// A database made for one test and dropped after it, or a SQLite file in the test's folder.
class ScratchStore {
public:
    // False with a reason when the store cannot be had; the caller skips or fails on it.
    bool Make(StoreKind kind, const std::filesystem::path& folder, std::string& reason)
    {
        if (kind == StoreKind::Sqlite) {
            where = (folder / "stats.db").string();
            return true;
        }
        auto admin = PostgresAdminUrl();
        if (!admin) {
            reason
                = "LK_TEST_POSTGRES_URL is not set: tools/test.sh starts a PostgreSQL server for these tests";
            return false;
        }
        static std::atomic<int> made = 0;
        // Only digits go into the name, so that it needs no quoting.
        database = "lk_stats_" + std::to_string(getpid()) + "_" + std::to_string(made++);
        if (!AdminExec("CREATE DATABASE " + database, reason))
            return false;
        where = WithDatabase(*admin, database);
        return true;
    }

    ~ScratchStore()
    {
        std::string ignored;
        if (!database.empty())
            AdminExec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)", ignored);
    }

    std::string where;
    std::string database;
};

} // namespace backendtest
