#include "GameProcess.h"
#include "GameRun.h"
#include "ProgramLine.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::set<std::string> Listing(const fs::path& root)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.insert(fs::relative(entry.path(), root).string());
    return names;
}

// Starts the game program on the data folder with a script of no commands, under a shell line that
// is fixed in the test; prefix may make the disk refuse every write.
GameRun StartGame(const fs::path& dataDir, const std::string& prefix = "", const std::string& options = "")
{
    return RunCommand(prefix + "ASAN_OPTIONS=detect_leaks=0 " + GameCommand()
        + " --headless --log-level warn --data-dir " + dataDir.string() + " " + options
        + " --script /dev/null 2>&1");
}

} // namespace

TEST(StoreFolder, ReachedThroughALinkStartsAndSaves)
{
    TestFolder folder("storefolder");
    fs::create_directories(folder / "disk" / "home");
    fs::create_directory_symlink(folder / "disk" / "home", folder / "home");
    auto dataDir = folder / "home" / ".local" / "share" / "lucky-klondike";
    {
        GameProcess game(dataDir);
        game.Send({ { "op", "set_store" }, { "key", "SO_Gold" }, { "int", 4321 } });
        EXPECT_EQ(game.Send({ { "op", "quit" } })["ok"], true);
    }
    EXPECT_TRUE(
        fs::is_regular_file(folder / "disk" / "home" / ".local" / "share" / "lucky-klondike" / "player.db"));
    GameProcess again(dataDir);
    EXPECT_EQ(again.Store().value("SO_Gold", 0), 4321) << "the saved value is read back on the next start";
}

TEST(StoreFolder, FailedStartLeavesNothingBehind)
{
    TestFolder folder("storefolder");
    // A disk that refuses every write: the store cannot even begin, in a folder this start makes.
    {
        auto dataDir = folder / "new" / "lucky-klondike";
        GameRun run = StartGame(dataDir, "trap '' XFSZ; ulimit -f 0; ");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("cannot start"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find((dataDir / "player.db").string()), std::string::npos) << run.output;
        EXPECT_TRUE(fs::is_empty(folder.Path())) << "no folder, store or log is left from the failed start";
    }
    // A pipe planted as the store's journal in a folder that was there: only the pipe remains.
    {
        auto dataDir = folder / "data";
        fs::create_directories(dataDir);
        ASSERT_EQ(::mkfifo((dataDir / "player.db-wal").c_str(), 0600), 0);
        GameRun run = StartGame(dataDir);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find((dataDir / "player.db-wal").string() + " is not a regular file"),
            std::string::npos)
            << run.output;
        EXPECT_EQ(Listing(dataDir), std::set<std::string> { "player.db-wal" });
    }
    // A bad configuration stops the start before the store: its new folder and log go too.
    {
        auto dataDir = folder / "configured" / "lucky-klondike";
        std::ofstream(folder / "bad.json") << R"({"ads":{"video_s":1e999}})";
        GameRun run = StartGame(dataDir, "", "--config " + (folder / "bad.json").string());
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_FALSE(fs::exists(folder / "configured")) << "no folder or log is left from the failed start";
    }
}
