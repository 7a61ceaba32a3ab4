// stats-server: the reference backend for the game's reports, for local play and tests.
//   stats-server [--host 127.0.0.1] [--port 7070] [--db stats.db]
// Logs every request to stderr; stops cleanly on Ctrl-C or SIGTERM.

#include "tools/stats-server/StatsServer.h"

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>

int main(int argc, char** argv)
{
    auto commandLine = stats::ParseCommandLine(argc, argv);
    if (!commandLine.options) {
        (commandLine.exitCode == 0 ? std::cout : std::cerr) << commandLine.message << '\n';
        return commandLine.exitCode;
    }

    // Blocked before any thread starts, so that only the waiter below ever receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Every client holds a descriptor while it is read, so the server takes all the open files the
    // system lets it have; the connection limit follows from them.
    rlimit files {};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    std::string error;
    auto server = stats::StatsServer::Open(*commandLine.options, error);
    if (!server) {
        std::cerr << "stats-server: " << error << '\n';
        return 1;
    }
    std::thread waiter([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server->Stop();
    });
    server->Run();
    // Run also ends when the connection loop fails; wake the waiter so that it can be joined.
    // NOLINTNEXTLINE(bugprone-bad-signal-to-kill-thread): the waiter takes the signal with sigwait.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::cerr << "stats-server: stopped\n";
    return 0;
}
