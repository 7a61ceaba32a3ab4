#include "GameRun.h"
#include "ProgramLine.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Runs the game program with fixed arguments, standard error only; a run that outlives its time
// limit reads as exit code 124.
GameRun RunGame(const std::string& environment, const std::string& arguments)
{
    return RunCommand(environment + " ASAN_OPTIONS=detect_leaks=0 timeout 60 " + GameCommand() + " "
        + arguments + " 2>&1 >/dev/null");
}

class Console : public ::testing::Test {
protected:
    [[nodiscard]] std::string GameLog() const
    {
        std::ifstream in(folder / "game.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestFolder folder { "console" };
};

TEST_F(Console, WindowWithoutADisplayStopsAtOnceAndPointsToHeadless)
{
    // No display at all, and SDL told to use a driver that draws into memory where nobody sees it.
    for (const char* environment : { "env -u DISPLAY -u WAYLAND_DISPLAY",
             "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen" }) {
        GameRun run = RunGame(environment, "--data-dir " + folder.Path().string());
        EXPECT_NE(run.exitCode, 0) << environment;
        EXPECT_NE(run.exitCode, 124) << environment << ": the window mode kept running without a display";
        EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    }
}

TEST_F(Console, NormalPlayKeepsTheReporterAndTraceLinesInTheLogFile)
{
    // The default servers are not running: every report of the first deal fails to connect.
    std::ofstream(folder / "script.txt") << "{\"op\":\"seed\",\"n\":3}\n{\"op\":\"wait\",\"s\":12}\n";
    GameRun run = RunGame("",
        "--headless --data-dir " + folder.Path().string() + " --script " + (folder / "script.txt").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[info]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("7070"), std::string::npos) << run.output;
    std::string log = GameLog();
    EXPECT_NE(log.find("7070"), std::string::npos) << "the failed reports are kept in game.log";
    EXPECT_NE(log.find("[info]"), std::string::npos);
}

} // namespace
