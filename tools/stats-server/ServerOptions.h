#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace stats {

struct ServerOptions {
    std::string host = "127.0.0.1";
    // 0 picks a free port, which the server logs.
    int port = 7070;
    std::filesystem::path db = "stats.db";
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
