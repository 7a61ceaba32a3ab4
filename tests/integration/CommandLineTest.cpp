#include "GameRun.h"
#include "ProgramLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Runs the game program with arguments (fixed in the test, never outside input). The leak checker's
// stop-the-world tracer is left out of these short runs: on a busy machine it can die and take the
// run with it.
GameRun RunGame(const std::string& arguments, bool withErrors = true)
{
    return RunCommand("ASAN_OPTIONS=detect_leaks=0 " + GameCommand() + " " + arguments
        + (withErrors ? " 2>&1" : " 2>/dev/null"));
}

} // namespace

TEST(CommandLine, BadOptionsGiveAClearMessageAndExitCode2)
{
    const char* cases[] = { "--no-such-option", "--fps 0", "--fps many", "--window 12", "--log-level loud",
        "--headless", "--script x.txt", "--assets /no/such/folder --headless --script -", "--renderer gpu",
        "--renderer", "--renderer Software --headless --script -" };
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
    EXPECT_NE(help.output.find("--renderer"), std::string::npos);
    GameRun version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("1.0.0"), std::string::npos);
}

TEST(CommandLine, HeadlessScriptRepliesOnStandardOutputOnly)
{
    auto folder = std::filesystem::temp_directory_path() / ("lk-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "script.jsonl") << "{\"op\":\"frames\",\"n\":2}\n";
    GameRun run = RunGame("--headless --log-level info --data-dir " + (folder / "data").string()
            + " --script " + (folder / "script.jsonl").string(),
        false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "{\"ok\":true}\n") << "logs go to standard error and the log file";
    EXPECT_TRUE(std::filesystem::exists(folder / "data/game.log"));
    std::filesystem::remove_all(folder);
}

namespace {

// A temporary folder of its own for each test, removed at the end.
struct TempFolder {
    explicit TempFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("lk-cli-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }

    void Write(const std::string& file, const std::string& text) const
    {
        std::ofstream(path / file, std::ios::binary | std::ios::trunc) << text;
    }

    std::filesystem::path path;
};

std::string Quiet(const TempFolder& folder)
{
    return " --data-dir " + (folder.path / "data").string() + " --log-level warn";
}

} // namespace

TEST(CommandLine, BadConfigurationNamesTheFileAndKeyAndExitsWith2)
{
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
        const char* hidden = nullptr; // must not appear in the output
    };
    const Case cases[] = {
        { "urls as a text", R"({"backend":{"urls":"http://127.0.0.1:7070"}})",
            "\"backend/urls\" must be a list of texts" },
        { "urls holding a number", R"({"backend":{"urls":["http://127.0.0.1:7070", 5]}})",
            "\"backend/urls\"" },
        { "packB as a text", R"({"packB":"yes"})", "\"packB\" must be true or false" },
        { "identifier as a number", R"({"app":{"identifier":5}})", "\"app/identifier\" must be a text" },
        { "app as a list", R"({"app":[]})", "\"app\" must be an object" },
        { "garbage after a NUL", std::string("{\"packB\":false}\0garbage", 23), "a NUL byte" },
        { "garbage after the object", R"({"packB":false} garbage)", "not valid JSON" },
        { "nested too deep", "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
            "nested deeper than 64 levels" },
        { "a second recipient",
            R"({"feedback":{"address":"help@x.example?bcc=spy@evil.example&subject=Hi"}})",
            "\"feedback/address\" must be one mail address" },
        { "a store page with a query", R"({"storePage":{"host":"https://play.google.com/?id=evil&"}})",
            "\"storePage/host\"" },
        { "a header after the host", R"({"backend":{"urls":["http://127.0.0.1:7070\r\nX-Injected: 1"]}})",
            "\"backend/urls\" item 1 must hold no spaces or control characters" },
        { "a password", R"({"backend":{"urls":["http://user:secret@127.0.0.1:7070"]}})",
            "\"backend/urls\" item 1 must not carry a user name or password", "secret" },
        { "a number past a double", R"({"ads":{"video_s":1e999}})",
            "\"ads/video_s\" is a number too large to hold: '1e999'" },
        { "a negative number past a double", R"({"ads":{"video_s":-1e400}})",
            "\"ads/video_s\" is a number too large to hold: '-1e400'" },
        { "a list item past a double", R"({"backend":{"urls":["http://127.0.0.1:7070", 2e308]}})",
            "\"backend/urls[1]\" is a number too large to hold" },
        { "a nested member past a double", R"({"packB":false,"extra":[{"a":1},{"b":[0,1e999]}]})",
            "\"extra[1]/b[1]\" is a number too large to hold" },
        { "a whole number past a double", "{\"app\":{\"version\":1" + std::string(400, '0') + "}}",
            "\"app/version\" is a number too large to hold" },
    };
    TempFolder folder("config");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("bad.json", c.text);
        GameRun run = RunGame("--headless --script /dev/null" + Quiet(folder) + " --config "
            + (folder.path / "bad.json").string());
        EXPECT_EQ(run.exitCode, 2) << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find((folder.path / "bad.json").string()), std::string::npos)
            << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output.substr(0, 2000);
        if (c.hidden) {
            EXPECT_EQ(run.output.find(c.hidden), std::string::npos) << run.output.substr(0, 2000);
        }
        EXPECT_EQ(run.output.find("\r\nX-Injected"), std::string::npos) << run.output.substr(0, 2000);
    }
}

TEST(CommandLine, EmptyAssetsFolderStopsWithOneMessageAndExitCode3)
{
    TempFolder folder("assets");
    std::filesystem::create_directories(folder.path / "assets");
    GameRun run = RunGame(
        "--headless --script /dev/null" + Quiet(folder) + " --assets " + (folder.path / "assets").string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("holds no game assets"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find((folder.path / "assets").string()), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("not found"), std::string::npos) << run.output;
}

TEST(CommandLine, BrokenDataTableStopsStartUpInWindowAndHeadless)
{
    TempFolder folder("table");
    std::filesystem::copy(LK_ASSETS_DIR, folder.path / "assets", std::filesystem::copy_options::recursive);
    auto wheel = folder.path / "assets/Solitaire/Table/WheelRewardList.json";
    std::ifstream in(wheel);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Drops the last of the twelve segments: the last row ends with "}" before the closing "]".
    auto lastRow = text.rfind("},");
    ASSERT_NE(lastRow, std::string::npos);
    text = text.substr(0, lastRow + 1) + "\n]\n";
    folder.Write("assets/Solitaire/Table/WheelRewardList.json", text);

    const std::string assets = " --assets " + (folder.path / "assets").string();
    // The window run would quit on its own after the screenshot, were it ever to start.
    const std::string runs[] = { "--headless --script /dev/null",
        "--screenshot " + (folder.path / "shot.png").string() + " --after 0.5" };
    for (const std::string& arguments : runs) {
        GameRun run = RunGame(arguments + Quiet(folder).append(assets));
        EXPECT_EQ(run.exitCode, 3) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("Data table \"WheelRewardList\": has 11 segments"), std::string::npos)
            << arguments << "\n"
            << run.output;
    }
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

TEST(CommandLine, ScreenshotNeverReplacesAFileNorFollowsALink)
{
    TempFolder folder("shot");
    folder.Write("victim.txt", "the player's own file");
    std::filesystem::create_symlink(folder.path / "victim.txt", folder.path / "link.png");
    std::filesystem::create_symlink(folder.path / "nowhere.txt", folder.path / "dangling.png");
    folder.Write("taken.png", "an older picture");
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        { "link.png", "symbolic link" },
        { "dangling.png", "symbolic link" },
        { "taken.png", "already exists" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GameRun run = RunGame("--headless --screenshot " + (folder.path / c.file).string() + Quiet(folder));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("lucky-klondike: the screenshot could not be written to '"
                      + (folder.path / c.file).string() + "': "),
            std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
    auto read = [&](const char* file) {
        std::ifstream in(folder.path / file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read("victim.txt"), "the player's own file");
    EXPECT_EQ(read("taken.png"), "an older picture");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "nowhere.txt"));

    // A new name is written, once.
    auto fresh = (folder.path / "fresh.png").string();
    GameRun first = RunGame("--headless --screenshot " + fresh + Quiet(folder));
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(read("fresh.png").substr(1, 3), "PNG");
    GameRun second = RunGame("--headless --screenshot " + fresh + Quiet(folder));
    EXPECT_EQ(second.exitCode, 1) << second.output;
}

TEST(CommandLine, SafeAreaTakesTwoInsetsOrStopsWithOneMessageNamingIt)
{
    const char* bad[] = { "120", "120,80,0", "-1,0", "+5,0", "1.5,0", "241,0", "0,241", "a,b", "12,", ",80",
        "120;80", "99999999999,0" };
    for (const char* value : bad) {
        GameRun run = RunGame(std::string("--headless --script /dev/null --safe-area '") + value + "'");
        EXPECT_EQ(run.exitCode, 2) << value << "\n" << run.output;
        EXPECT_NE(run.output.find("--safe-area: must be TOP,BOTTOM"), std::string::npos) << value << "\n"
                                                                                         << run.output;
        size_t first = run.output.find("lucky-klondike:");
        EXPECT_EQ(run.output.find("lucky-klondike:", first + 1), std::string::npos) << "one message\n"
                                                                                    << run.output;
    }
    TempFolder folder("safe-area");
    int shot = 0;
    for (const char* value : { "0,0", "120,80", "240,240" }) {
        GameRun run = RunGame(std::string("--headless --safe-area ") + value + " --screenshot "
            + (folder.path / ("shot" + std::to_string(++shot) + ".png")).string() + Quiet(folder));
        EXPECT_EQ(run.exitCode, 0) << value << "\n" << run.output;
    }
}
