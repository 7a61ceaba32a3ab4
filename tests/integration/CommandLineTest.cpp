#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

// Runs the game program with arguments (fixed in the test, never outside input) and collects
// what it printed; a death by signal reads as 128 + the signal. The leak checker's stop-the-world
// tracer is left out of these short runs: on a busy machine it can die and take the run with it.
GameRun RunGame(const std::string& arguments, bool withErrors = true)
{
    std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(LK_GAME_BINARY) + " " + arguments
        + (withErrors ? " 2>&1" : " 2>/dev/null");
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

} // namespace

TEST(CommandLine, BadOptionsGiveAClearMessageAndExitCode2)
{
    const char* cases[] = { "--no-such-option", "--fps 0", "--fps many", "--window 12", "--log-level loud",
        "--headless", "--script x.txt", "--assets /no/such/folder --headless --script -" };
    for (const char* arguments : cases) {
        GameRun run = RunGame(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("lucky-klondike"), std::string::npos) << arguments << "\n" << run.output;
    }
}

TEST(CommandLine, HelpAndVersionExitCleanly)
{
    GameRun help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    GameRun version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("1.0.0"), std::string::npos);
}

TEST(CommandLine, HeadlessScriptRepliesOnStandardOutputOnly)
{
    auto folder = std::filesystem::temp_directory_path() / ("lk-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "script.jsonl") << "{\"op\":\"frames\",\"n\":2}\n";
    GameRun run = RunGame("--headless --log-level info --data-dir " + (folder / "data").string() + " --script "
        + (folder / "script.jsonl").string(), false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "{\"ok\":true}\n") << "logs go to standard error and the log file";
    EXPECT_TRUE(std::filesystem::exists(folder / "data/game.log"));
    std::filesystem::remove_all(folder);
}

TEST(CommandLine, ScriptNamingAFolderExits2WithAMessage)
{
    auto folder = std::filesystem::temp_directory_path() / ("lk-cli-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "scripts");
    GameRun run = RunGame(
        "--headless --data-dir " + (folder / "data").string() + " --script " + (folder / "scripts").string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("folder"), std::string::npos) << run.output;
    std::filesystem::remove_all(folder);
}

TEST(CommandLine, OfferwallCreditsPastTheLedgerAreLoggedAsOutOfRange)
{
    auto folder = std::filesystem::temp_directory_path() / ("lk-cli-credit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Twice the largest credit, so the simulated SDK's running total would pass its range as well.
    std::ofstream(folder / "script.jsonl")
        << "{\"op\":\"wait\",\"s\":2.5}\n"
        << "{\"op\":\"offerwall_credit\",\"credits\":9223372036854775807}\n"
        << "{\"op\":\"offerwall_credit\",\"credits\":9223372036854775807}\n"
        << "{\"op\":\"frames\",\"n\":2}\n";
    GameRun run = RunGame("--headless --data-dir " + (folder / "data").string() + " --script "
        + (folder / "script.jsonl").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream logFile(folder / "data/game.log");
    std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("offerwall credits 9223372036854775807 are out of range"), std::string::npos) << log;
    EXPECT_EQ(log.find("not a whole number"), std::string::npos) << log;
    std::filesystem::remove_all(folder);
}
