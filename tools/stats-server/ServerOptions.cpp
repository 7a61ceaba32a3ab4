/*
 * Reads the command line into options to run with, or into a message and an exit code. CLI11 fills
 * the bound variables while it parses; values it accepts but the server cannot use are checked
 * afterwards. The result holds options only when everything passed, which is how a caller tells
 * the outcomes apart.
 */
#include "tools/stats-server/ServerOptions.h"

#include <CLI/CLI.hpp>

namespace stats {

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    ServerOptions options;
    // Starts from the default in ServerOptions, so that the help text shows that same value.
    std::string db = options.db;
    std::string page;
    CLI::App app { "stats-server: the reference statistics server for Lucky Klondike's reports" };
    app.add_option("--host", options.host, "address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "port to listen on (0: any free port)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", db,
           "SQLite file that keeps devices and reports (created when missing), or the address of a "
           "PostgreSQL database, postgresql://user@host:port/name; give its password in ~/.pgpass or "
           "PGPASSWORD rather than on the command line, where other users can read it")
        ->capture_default_str();
    app.add_option("--page", page, "folder of the operator's page (default: 'page' beside the program)");

    CommandLine result;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would
        // end with exit code 2.
        result.message = app.help();
        return result;
    } catch (const CLI::ParseError& error) {
        result.message = std::string("stats-server: ") + error.what() + "\nRun with --help for the options.";
        result.exitCode = 2;
        return result;
    }
    std::string fault;
    // The defaults are not empty, so only a value given explicitly can fail here.
    if (options.host.empty())
        fault = "--host: the address is empty";
    else if (db.empty())
        fault = "--db: the file name is empty";
    if (!fault.empty()) {
        result.message = "stats-server: " + fault + "\nRun with --help for the options.";
        result.exitCode = 2;
        return result;
    }
    options.db = db;
    options.pageFolder = page;
    result.options = std::move(options);
    return result;
}

} // namespace stats
