#pragma once

#include "ProgramLine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The game program itself on a pipe, headless: one automation command in, one reply out, and a
// signal when the test says, so a test can kill it as a crash or the system would.
class GameProcess {
public:
    explicit GameProcess(const std::filesystem::path& dataDir)
    {
        int toGame[2];
        int fromGame[2];
        if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0)
            return;
        std::vector<std::string> line = ProgramLine(LK_GAME_BINARY);
        for (const char* argument : { "--headless", "--log-level", "warn", "--data-dir" })
            line.emplace_back(argument);
        line.push_back(dataDir.string());
        line.emplace_back("--script");
        line.emplace_back("-");
        std::vector<char*> argv;
        argv.reserve(line.size() + 1);
        for (std::string& word : line)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid = ::fork();
        if (pid == 0) {
            ::dup2(toGame[0], STDIN_FILENO);
            ::dup2(fromGame[1], STDOUT_FILENO);
            for (int fd : { toGame[0], toGame[1], fromGame[0], fromGame[1] })
                ::close(fd);
            // A killed game has no leaks to report.
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        std::signal(SIGPIPE, SIG_IGN);
        in = ::fdopen(toGame[1], "w");
        out = ::fdopen(fromGame[0], "r");
    }
    ~GameProcess()
    {
        Kill();
        if (in)
            std::fclose(in);
        if (out)
            std::fclose(out);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    nlohmann::json Send(const nlohmann::json& command)
    {
        if (!in || !out)
            return nlohmann::json();
        std::fprintf(in, "%s\n", command.dump().c_str());
        std::fflush(in);
        std::string line;
        char buffer[65536];
        while (std::fgets(buffer, sizeof buffer, out)) {
            line += buffer;
            if (!line.empty() && line.back() == '\n')
                break;
        }
        nlohmann::json reply = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << command.dump() << " -> " << line;
        return reply;
    }
    nlohmann::json State() { return Send({ { "op", "state" } }); }
    nlohmann::json Store() { return State()["store"]; }
    void Wait(double seconds) { Send({ { "op", "wait" }, { "s", seconds } }); }

    // As a phone ends an app it no longer wants: at once, with no chance to save.
    void Kill()
    {
        if (pid > 0 && !waited)
            Stop(SIGKILL);
    }

    // Sends the signal and waits; the exit status, or 128 + the signal that ended the program.
    int Stop(int signal)
    {
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        waited = true;
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }

private:
    pid_t pid = -1;
    bool waited = false;
    FILE* in = nullptr;
    FILE* out = nullptr;
};
