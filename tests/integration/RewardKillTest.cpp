#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using nlohmann::json;

namespace {

// The game program on a pipe: one command in, one reply out, and a signal when the test says.
class GameProcess {
public:
    explicit GameProcess(const std::filesystem::path& dataDir)
    {
        int toGame[2];
        int fromGame[2];
        if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(toGame[0], STDIN_FILENO);
            ::dup2(fromGame[1], STDOUT_FILENO);
            for (int fd : { toGame[0], toGame[1], fromGame[0], fromGame[1] })
                ::close(fd);
            // The leak checker's tracer is left out: a killed game has nothing to report.
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            std::string data = dataDir.string();
            ::execl(LK_GAME_BINARY, LK_GAME_BINARY, "--headless", "--log-level", "warn", "--data-dir",
                data.c_str(), "--script", "-", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        // A game that died early makes the next command fail, not the test program.
        std::signal(SIGPIPE, SIG_IGN);
        in = ::fdopen(toGame[1], "w");
        out = ::fdopen(fromGame[0], "r");
    }
    ~GameProcess()
    {
        if (pid > 0 && !waited)
            Stop(SIGKILL);
        if (in)
            std::fclose(in);
        if (out)
            std::fclose(out);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    json Send(const json& command)
    {
        if (!in || !out)
            return json();
        std::fprintf(in, "%s\n", command.dump().c_str());
        std::fflush(in);
        std::string line;
        char buffer[65536];
        while (std::fgets(buffer, sizeof buffer, out)) {
            line += buffer;
            if (!line.empty() && line.back() == '\n')
                break;
        }
        json reply = json::parse(line, nullptr, false);
        EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << command.dump() << " -> " << line;
        return reply;
    }
    json Store() { return Send({ { "op", "state" } })["store"]; }

    // Sends the signal and waits for the program; its exit status, or 128 + the signal that ended it.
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

class RewardKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path()
            / ("lk-kill-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // A fresh install through the launch bar and the privacy notice to the guide, closed: its gift
    // of 5000 cash is in the air, about 2.3 s from landing.
    static void CloseTheGuide(GameProcess& game)
    {
        game.Send({ { "op", "wait" }, { "s", 2.1 } });
        game.Send({ { "op", "wait" }, { "s", 6.5 } });
        game.Send({ { "op", "press" }, { "button", "playBtn" } });
        game.Send({ { "op", "press" }, { "button", "f_OnCloseBtn" } });
        game.Send({ { "op", "frames" }, { "n", 30 } });
    }

    std::filesystem::path dataDir;
};

TEST_F(RewardKill, GiftInTheAir_SurvivesAKillOrAQuitSignalAndIsPaidOnce)
{
    struct Case {
        const char* name;
        int signal;
        int exitStatus;
    };
    const Case cases[] = {
        { "kill -9", SIGKILL, 128 + SIGKILL },
        { "SIGTERM", SIGTERM, 0 },
        { "SIGINT", SIGINT, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir);
        {
            GameProcess game(dataDir);
            CloseTheGuide(game);
            json store = game.Store();
            ASSERT_EQ(store["SO_GuidePanel_Key"], 1);
            ASSERT_EQ(store.value("SO_Cash", 0), 0) << "the test must stop the game mid-fly";
            EXPECT_EQ(game.Stop(c.signal), c.exitStatus);
        }
        for (int start = 0; start < 2; ++start) {
            GameProcess again(dataDir);
            json store = again.Store();
            EXPECT_EQ(store.value("SO_Cash", 0), 5000) << "start " << start;
            EXPECT_FALSE(store.contains("SO_PendingCredits")) << store.dump();
            EXPECT_EQ(again.Stop(SIGKILL), 128 + SIGKILL);
        }
    }
}

TEST_F(RewardKill, GiftLanded_IsNotPaidAgainAfterAKill)
{
    {
        GameProcess game(dataDir);
        CloseTheGuide(game);
        game.Send({ { "op", "wait" }, { "s", 4 } });
        ASSERT_EQ(game.Store()["SO_Cash"], 5000);
        game.Stop(SIGKILL);
    }
    GameProcess again(dataDir);
    EXPECT_EQ(again.Store()["SO_Cash"], 5000);
}

} // namespace
