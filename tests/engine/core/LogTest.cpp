/*
 * Checks what the log leaves on disk: its text, its permissions, and what remains after the file
 * is discarded. Every test works in a new temporary folder. The log is reached through static
 * calls and so is shared by the whole process, which is why each test ends by sending it back to
 * standard error before the folder is removed.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in this buffer, so the string must be writable and
        // holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "lk-log-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        engine::Log::InitStderrOnly();
        fs::remove_all(folder);
    }

    static std::string Read(const fs::path& path)
    {
        // A file that cannot be opened reads as an empty string, so a search for text in a missing
        // log finds nothing.
        std::ifstream in(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }
    static fs::perms Mode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

    fs::path folder;
};

TEST_F(LogTest, Init_WritesTheLogForThePlayerAlone)
{
    auto data = folder / "data";
    engine::Log::Init(data);
    engine::Log::Warn("a line with ünïcode");
    // The file is read back through a separate stream, so the lines must have been written out
    // first.
    engine::Log::Flush();
    EXPECT_NE(Read(data / "game.log").find("a line with ünïcode"), std::string::npos);
    // The folder is expected to have mode 0700 and the log 0600.
    EXPECT_EQ(Mode(data), fs::perms::owner_all);
    EXPECT_EQ(Mode(data / "game.log"), fs::perms::owner_read | fs::perms::owner_write);

    // A log left readable by others by an earlier version is closed up.
    engine::Log::InitStderrOnly();
    fs::permissions(data / "game.log", fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    engine::Log::Init(data);
    EXPECT_EQ(Mode(data / "game.log"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LogTest, Init_RefusesALinkInPlaceOfTheLog)
{
    auto data = folder / "data";
    fs::create_directories(data);
    auto outside = folder / "outside.txt";
    std::ofstream(outside) << "the player's own notes\n";
    fs::create_symlink(outside, data / "game.log");

    engine::Log::Init(data);
    engine::Log::Warn("this line must not reach the link's target");
    engine::Log::Flush();
    EXPECT_EQ(Read(outside), "the player's own notes\n");
}

} // namespace

TEST_F(LogTest, DiscardNewFile_RemovesOnlyWhatThisRunMade)
{
    struct Case {
        const char* name;
        fs::path dataDir;
        bool logExisted;
    };
    fs::create_directories(folder / "kept");
    std::ofstream(folder / "kept" / "notes.txt") << "the player's own notes\n";
    // The order matters: the second case needs "kept" without a log, and the third then puts one
    // there.
    const Case cases[] = {
        { "a new nested folder", folder / "new" / "data", false },
        { "a folder that was there", folder / "kept", false },
        { "a log that was there", folder / "kept", true },
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(run.name);
        if (run.logExisted)
            std::ofstream(run.dataDir / "game.log") << "an earlier run\n";
        engine::Log::Init(run.dataDir);
        engine::Log::Warn("a start that fails");
        engine::Log::DiscardNewFile();
        engine::Log::Warn("after the failure, on standard error only");
        engine::Log::Flush();

        // These checks hold after each case: "new" either was never made or has been removed
        // together with "data" inside it, while "kept" and its notes stay.
        EXPECT_FALSE(fs::exists(folder / "new"));
        EXPECT_EQ(Read(folder / "kept" / "notes.txt"), "the player's own notes\n");
        EXPECT_EQ(fs::exists(folder / "kept" / "game.log"), run.logExisted);
        if (run.logExisted) {
            EXPECT_EQ(Read(folder / "kept" / "game.log").find("after the failure"), std::string::npos);
        }
    }
}
