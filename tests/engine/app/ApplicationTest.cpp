/*
 * Exercises the desktop services behind Application: opening addresses, the device id, the
 * advertising id, the clipboard and the quit flag. Tests start from Headless(), which keeps the
 * files involved inside a temporary folder made for that test, and change only the settings they
 * care about. Work that finishes later, such as an opener process or the advertising answer, is
 * delivered while the engine steps, so those tests add the Application to an engine and run
 * frames. The id tests build a new Application for each reading, so that a repeated id has to come
 * from the files or settings and not from memory.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so it needs this
        // writable string, and the folder name is taken from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "lk-app-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Returned by value, so a test can alter its copy freely. The headless flag keeps its default
    // here; tests that launch a real opener switch it off themselves.
    Application::Settings Headless() const
    {
        Application::Settings settings;
        settings.identifier = "com.example.klondike";
        settings.version = "1.2.3";
        settings.dataFolder = folder / "data";
        settings.machineIdFile = folder / "machine-id"; // absent unless a test writes it
        settings.userName = "player";
        return settings;
    }

    // The temporary stream is closed at the end of the statement, so the text is on file before
    // the caller runs or reads it.
    void WriteFile(const fs::path& path, const std::string& text) const { std::ofstream(path) << text; }

    // Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
    // comparison.
    static std::string ReadFile(const fs::path& path)
    {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Engine engine;
    fs::path folder;
};

// The scheme is compared as a whole and without regard to case: "HTTPS" passes, while "mailtox"
// fails although it begins with "mailto". A line break gets an address refused even under an
// allowed scheme.
TEST_F(ApplicationTest, OpenURL_AcceptsOnlyTheGamesSchemes)
{
    Application app(Headless());
    const std::pair<std::string, bool> cases[] = {
        { "mailto:help@example.com?subject=Hi%20there&body=Cards", true },
        { "http://example.com/", true },
        { "HTTPS://example.com/store/apps/details?id=x", true },
        { "market://details?id=com.example.klondike", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "ftp://example.com/", false },
        { "intent://x#Intent;end", false },
        { "mailtox:help@example.com", false },
        { "example.com/path", false },
        { ":no-scheme", false },
        { "", false },
        { "https://example.com/\nsecond-line", false },
    };
    // Collects the allowed addresses in the order they were passed, so the comparison below also
    // proves that refused ones leave no trace in OpenedUrls().
    std::vector<std::string> accepted;
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(app.OpenURL(url), allowed) << url;
        if (allowed)
            accepted.push_back(url);
    }
    EXPECT_EQ(app.OpenedUrls(), accepted);
    EXPECT_EQ(app.RunningOpeners(), 0u) << "a headless run launches nothing";
}

TEST_F(ApplicationTest, OpenURL_WithAWindowHandsTheAddressToTheOpenerAsOneArgument)
{
    // A stand-in opener that writes down the argument it was given.
    fs::path opener = folder / "opener.sh";
    // The script records its argument count and first argument in a file beside itself, so "1|"
    // followed by the address means nothing was split. Its output on stdout is there to show that
    // chatter from an opener does no harm.
    WriteFile(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened\"\necho noise\n");
    fs::permissions(opener, fs::perms::owner_all);
    auto settings = Headless();
    settings.headless = false;
    settings.urlOpener = opener.string();
    // Owned by the engine, because it is the engine's step that notices when the opener has ended.
    engine.AddSystem(std::make_unique<Application>(settings));
    auto& app = *engine.GetSystem<Application>();

    // Full of characters a shell would act on: spaces, a semicolon, quotes and two forms of
    // command substitution. They must arrive as plain text, and no file named "pwned" may appear.
    const std::string url = "mailto:a@example.com?subject=x y&body=$(touch pwned);`id` 'q'";
    ASSERT_TRUE(app.OpenURL(url));
    EXPECT_EQ(app.OpenedUrls(), std::vector<std::string> { url });

    // The opener is a real process: run frames until a tick has reaped it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (app.RunningOpeners() > 0 && std::chrono::steady_clock::now() < deadline) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(app.RunningOpeners(), 0u);
    EXPECT_EQ(ReadFile(folder / "opened"), "1|" + url);
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ApplicationTest, OpenURL_TellsTheCallerOnceWhenTheOpenerFails)
{
    struct Case {
        const char* name;
        std::string opener;
        int failures;
    };
    // xdg-open ends with 3 when no program takes the address; 127 is a shell's missing program.
    const Case cases[] = {
        { "opened", "#!/bin/sh\nexit 0\n", 0 },
        { "no program for it", "#!/bin/sh\nexit 3\n", 1 },
        { "killed", "#!/bin/sh\nkill -9 $$\n", 1 },
        { "not there", "", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        // The position in the table gives the cases separate names, opener-0 to opener-3. For the
        // last one no file is written, so the path leads nowhere.
        fs::path opener = folder / (std::string("opener-") + std::to_string(&c - cases));
        if (!c.opener.empty()) {
            WriteFile(opener, c.opener);
            fs::permissions(opener, fs::perms::owner_all);
        }
        auto settings = Headless();
        settings.headless = false;
        settings.urlOpener = opener.string();
        auto& app = local.AddSystem(std::make_unique<Application>(settings));
        int failures = 0;
        // True even when the opener does not exist: the return value only says the address was
        // accepted, and the failure follows through the callback.
        ASSERT_TRUE(app.OpenURL("mailto:help@example.com", [&failures] { ++failures; }));
        EXPECT_EQ(failures, 0) << "never from inside the call";
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (app.RunningOpeners() > 0 && std::chrono::steady_clock::now() < deadline) {
            local.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A few steps more, so that a callback delivered late or twice is counted too.
        for (int i = 0; i < 3; ++i)
            local.Step();
        EXPECT_EQ(app.RunningOpeners(), 0u);
        EXPECT_EQ(failures, c.failures);
    }

    Application headless(Headless());
    int failures = 0;
    EXPECT_FALSE(headless.OpenURL("file:///etc/passwd", [&failures] { ++failures; }));
    EXPECT_TRUE(headless.OpenURL("https://example.com/", [&failures] { ++failures; }));
    EXPECT_EQ(failures, 0) << "a refusal is the return value; a headless run opens nothing to fail";
}

// With no machine id to derive from, the first call has to store what it draws, or the second
// Application could not return the same id. The 40 characters are the length of a SHA-1 digest in
// hex.
TEST_F(ApplicationTest, DeviceUniqueIdentifier_WithoutMachineIdIsKeptInTheDataFolder)
{
    std::string first = Application(Headless()).DeviceUniqueIdentifier();
    std::string second = Application(Headless()).DeviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(first, second);

    auto elsewhere = Headless();
    elsewhere.dataFolder = folder / "other";
    EXPECT_NE(Application(elsewhere).DeviceUniqueIdentifier(), first) << "a fresh device draws a new id";
}

TEST_F(ApplicationTest, DeviceUniqueIdentifier_ReplacesAnUnreadableStoredId)
{
    fs::create_directories(folder / "data");
    WriteFile(folder / "data" / "device-id", "not an id\n");
    std::string replaced = Application(Headless()).DeviceUniqueIdentifier();
    EXPECT_EQ(replaced.size(), 40u);
    // Asked again through a new Application, to prove that the replacement was written over the
    // bad text.
    EXPECT_EQ(Application(Headless()).DeviceUniqueIdentifier(), replaced);
}

// The data folder does not exist beforehand, so both modes checked are the ones Application sets:
// 0600 for the file and 0700 for the folder.
TEST_F(ApplicationTest, DeviceUniqueIdentifier_IsStoredForThePlayerAlone)
{
    std::string id = Application(Headless()).DeviceUniqueIdentifier();
    auto file = folder / "data" / "device-id";
    EXPECT_EQ(ReadFile(file), id + "\n");
    EXPECT_EQ(
        fs::status(file).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folder / "data").permissions() & fs::perms::mask, fs::perms::owner_all);
}

TEST_F(ApplicationTest, DeviceUniqueIdentifier_FollowsNoLinkInTheDataFolder)
{
    auto outside = folder / "outside.txt";
    // Covers the id file itself and the name with .tmp added. The folder is rebuilt for each name,
    // so one link cannot affect the other run.
    for (const char* name : { "device-id", "device-id.tmp" }) {
        SCOPED_TRACE(name);
        fs::remove_all(folder / "data");
        fs::create_directories(folder / "data");
        WriteFile(outside, "the player's own notes\n");
        fs::create_symlink(outside, folder / "data" / name);

        std::string id = Application(Headless()).DeviceUniqueIdentifier();
        EXPECT_EQ(id.size(), 40u);
        EXPECT_EQ(ReadFile(outside), "the player's own notes\n");
        // symlink_status looks at the link itself, where status would follow it to the text file.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "data" / name)))
            << "the link is left for the player";
    }
}

TEST_F(ApplicationTest, DeviceUniqueIdentifier_APipeInPlaceOfTheIdDoesNotHangTheGame)
{
    fs::create_directories(folder / "data");
    // Opening a pipe for reading normally blocks until a writer appears, and there is none here,
    // so a plain open would never return.
    ASSERT_EQ(::mkfifo((folder / "data" / "device-id").c_str(), 0600), 0);
    EXPECT_EQ(Application(Headless()).DeviceUniqueIdentifier().size(), 40u);
}

// The same machine id and user give the same id again without a stored file, and changing either
// one changes it.
TEST_F(ApplicationTest, DeviceUniqueIdentifier_DerivesFromMachineAndUser)
{
    WriteFile(folder / "machine-id", "0123456789abcdef0123456789abcdef\n");
    std::string id = Application(Headless()).DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(Application(Headless()).DeviceUniqueIdentifier(), id);
    EXPECT_FALSE(fs::exists(folder / "data" / "device-id")) << "nothing needs storing";

    auto otherUser = Headless();
    otherUser.userName = "someone-else";
    EXPECT_NE(Application(otherUser).DeviceUniqueIdentifier(), id);
    WriteFile(folder / "machine-id", "fedcba9876543210fedcba9876543210\n");
    EXPECT_NE(Application(Headless()).DeviceUniqueIdentifier(), id);
}

TEST_F(ApplicationTest, AdvertisingId_FailsOnTheNextFrame)
{
    auto& app = engine.AddSystem(std::make_unique<Application>(Headless()));
    // Brings the frame count to 2, so an answer on the next frame carries the number 3.
    engine.RunFrames(2);
    struct Answer {
        int64_t frame;
        std::string id;
        bool tracking;
        std::string error;
    };
    std::vector<Answer> answers;
    app.RequestAdvertisingIdentifierAsync(
        [&](const std::string& id, bool tracking, const std::string& error) {
            answers.push_back({ engine.frameCount, id, tracking, error });
        });
    EXPECT_TRUE(answers.empty()) << "never answered within the asking call";

    // One frame would be enough for the answer; the other two show that it comes only once.
    engine.RunFrames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].frame, 3);
    EXPECT_EQ(answers[0].id, "");
    EXPECT_FALSE(answers[0].tracking);
    EXPECT_EQ(answers[0].error, "advertising id not available on this platform");
}

TEST_F(ApplicationTest, Clipboard_IsInMemoryUntilABackendTakesOver)
{
    Application app(Headless());
    app.SetClipboard("first");
    EXPECT_EQ(app.Clipboard(), "first");

    std::string system = "system text";
    // From here on both directions go through the two functions, and the text "first" held in
    // memory is no longer what Clipboard() returns.
    app.SetClipboardBackend([&] { return system; }, [&](const std::string& text) { system = text; });
    EXPECT_EQ(app.Clipboard(), "system text");
    app.SetClipboard("copied");
    EXPECT_EQ(system, "copied");
}

TEST_F(ApplicationTest, Application_ReportsConfigurationAndQuitRequest)
{
    Application app(Headless());
    EXPECT_EQ(app.Identifier(), "com.example.klondike");
    EXPECT_EQ(app.Version(), "1.2.3");
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(app.DeviceModel().rfind("Desktop ", 0), 0u);
    EXPECT_EQ(app.ScreenWidth(), 1080);
    EXPECT_EQ(app.ScreenHeight(), 1920);
    EXPECT_FALSE(app.QuitRequested());
    // Only raises the flag; the call returns and leaves it to the caller to end the program.
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
}

} // namespace
