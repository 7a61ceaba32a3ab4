#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace stats {

// How long and how much the server waits for each client, so that slow or idle connections cannot
// hold every worker while the game's reports wait.
struct ServerLimits {
    // Whole requests handled at once (the store's work and the reply); connections are read apart from
    // them, so a slow client holds none.
    int workers = 128;
    // Connections open at once; beyond them a new client is answered 503. 0: the process's limit of open
    // files less a margin for the database and the log.
    int maxConnections = 0;
    int listenBacklog = 4096;
    // The longest wait for any one read or write, the first byte of a new connection included.
    std::chrono::milliseconds readTimeout { 5000 };
    std::chrono::milliseconds writeTimeout { 5000 };
    // An open connection may sit idle this long between requests.
    std::chrono::milliseconds keepAliveTimeout { 2000 };
    // A request must arrive whole (request line, headers and body) this long after its first byte.
    std::chrono::milliseconds requestTimeout { 10000 };
    // The request line and headers together; the game sends about 200 bytes.
    size_t maxHeaderBytes = 8192;
    // How long a store on a database server keeps reconnecting before a request that found the
    // connection lost is answered as failed.
    std::chrono::milliseconds storeRetryFor { 5000 };
};

struct ServerOptions {
    std::string host = "127.0.0.1";
    // 0 picks a free port, which the server logs.
    int port = 7070;
    // A SQLite file, or a "postgresql://" address of the database to keep the records in.
    std::string db = "stats.db";
    ServerLimits limits;
    // The operator's page and its charting library; empty: the "page" folder beside the program.
    std::filesystem::path pageFolder = {};
    // Seconds since 1970; empty: the system's clock.
    std::function<int64_t()> clock = {};
};

// The outcome of reading the command line: options to run with, or text to print and an exit code
// (0 after --help, 2 for a bad command line).
struct CommandLine {
    std::optional<ServerOptions> options;
    std::string message;
    int exitCode = 0;
};

[[nodiscard]] CommandLine ParseCommandLine(int argc, const char* const* argv);

} // namespace stats
