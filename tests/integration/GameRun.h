#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

// What a run of the game program printed and how it ended.
struct GameRun {
    int exitCode = -1;
    std::string output;
};

// Runs a shell command line (fixed in the test, never outside input) and collects what it printed;
// a death by signal reads as 128 + the signal.
inline GameRun RunCommand(const std::string& command)
{
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    int status = ::pclose(pipe);
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.exitCode = 128 + WTERMSIG(status);
    return run;
}
