/*
 * Tests the local leaderboard, the controller that feeds it and the saving of shared pictures. The
 * leaderboard tests install a key-value store and a fixed clock in a new engine, report games to
 * the service and read them back as rows, so the store sits between what is reported and what is
 * shown. The service has to be signed in before a game counts, either by the test itself or by the
 * controller once frames run. The picture tests need no engine: they steer the target folder
 * through environment variables and look at the files on disk.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "platform/LocalShareTarget.h"
#include "platform/LocalSocialService.h"
#include "social/LeaderBoardController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using platform::LeaderboardRow;
using platform::LocalSocialService;

// A store whose writes never reach the disk.
class FailingStore final : public engine::KeyValueStore {
public:
    [[nodiscard]] bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    [[nodiscard]] int64_t GetInt(std::string_view key, int64_t value) const override
    {
        return inner.GetInt(key, value);
    }
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view value) const override
    {
        return inner.GetString(key, value);
    }
    void SetInt(std::string_view key, int64_t value) override { inner.SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override { inner.SetString(key, value); }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    // Values set before a failed flush stay readable through the inner store, so a caller learns
    // of the failure from this result and not from reading back.
    bool Flush() override { return false; }
    [[nodiscard]] std::vector<std::pair<std::string, Value>> Entries() const override
    {
        return inner.Entries();
    }

private:
    engine::MemoryStore inner;
};

// GoogleTest builds a new fixture for every test, so each one begins with its own engine and
// store. A derived fixture passes another store to the constructor to run the same setup on it.
class SocialServiceTest : public ::testing::Test {
protected:
    explicit SocialServiceTest(
        std::unique_ptr<engine::KeyValueStore> store = std::make_unique<engine::MemoryStore>())
    {
        engine::PlayerPrefs::Install(engine, std::move(store));
        // The date is fixed because a board row carries the day of its game, which the first test
        // compares with 2026-12-30.
        engine.GetWallClock().SetLocal(*engine::LocalDateTime::Parse("2026-12-30T09:00:00"));
    }

    // Drops the outcome of the report, for tests that judge by the rows alone.
    void Report(int time, int moves)
    {
        LocalSocialService::Get().ReportScores("", time, "", moves, [](bool, bool) {});
    }

    engine::Engine engine;
};

TEST_F(SocialServiceTest, LocalSocialService_KeepsTheTenBestGamesBestFirst)
{
    auto& service = LocalSocialService::Get();
    // This game of 50 seconds would rank between 45 and 52 below. Its absence from the expected
    // rows also shows that signing in later does not bring it back.
    Report(50, 90);
    EXPECT_TRUE(service.Rows().empty()) << "a signed-out player's games are not reported";
    service.Authenticate({});
    // Twelve games here and one more after the loop make thirteen for ten places, so 300, 400 and
    // 610 drop out. The order is mixed, so the ranking cannot come from the order of reporting.
    for (int time : { 300, 120, 45, 200, 45, 610, 99, 75, 130, 88, 400, 52 })
        Report(time, time == 45 ? 70 : 100);
    // Reported last but expected first: at equal times fewer moves rank higher, so 45 seconds with
    // 60 moves goes ahead of the two games with 70.
    Report(45, 60);

    std::vector<LeaderboardRow> rows = service.Rows();
    // The test stops here on a wrong size, since rows.front() below needs at least one row.
    ASSERT_EQ(rows.size(), LocalSocialService::kBoardSize);
    std::vector<std::pair<int, int>> got;
    got.reserve(rows.size());
    for (const LeaderboardRow& row : rows)
        got.emplace_back(row.time, row.moves);
    std::vector<std::pair<int, int>> expected { { 45, 60 }, { 45, 70 }, { 45, 70 }, { 52, 100 }, { 75, 100 },
        { 88, 100 }, { 99, 100 }, { 120, 100 }, { 130, 100 }, { 200, 100 } };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(rows.front().date, "2026-12-30");
}

TEST_F(SocialServiceTest, LocalSocialService_UnreadableBoardShowsEmptyAndIsReplacedByTheNextWin)
{
    auto& service = LocalSocialService::Get();
    service.Authenticate({});
    // Writes straight to the service's own key, past the service, to plant text that does not
    // parse as JSON.
    engine::PlayerPrefs::Store().SetString(LocalSocialService::kStoreKey, "{not json");
    EXPECT_TRUE(service.Rows().empty());
    Report(61, 80);
    ASSERT_EQ(service.Rows().size(), 1u);
    // 61 seconds is one minute and one second, and the seconds are padded to two digits.
    EXPECT_EQ(LocalSocialService::FormatTime(service.Rows()[0].time), "1:01");
}

class FailingStoreTest : public SocialServiceTest {
protected:
    FailingStoreTest()
        : SocialServiceTest(std::make_unique<FailingStore>())
    {
    }
};

TEST_F(FailingStoreTest, LocalSocialService_AGameThatCannotBeSavedIsNotShownAsReported)
{
    auto& service = LocalSocialService::Get();
    service.Authenticate({});
    // Both start as true so that the test also fails if the callback is not called before
    // ReportScores returns.
    bool timeReported = true;
    bool movesReported = true;
    service.ReportScores("", 70, "", 90, [&](bool time, bool moves) {
        timeReported = time;
        movesReported = moves;
    });
    EXPECT_FALSE(timeReported);
    EXPECT_FALSE(movesReported);
    // FailingStore still returns what was set on it, so this checks that the service does not show
    // a game merely because it can be read back from memory.
    EXPECT_TRUE(service.Rows().empty());
}

TEST_F(SocialServiceTest, LeaderBoardController_SignsInOnceAndTheCopyGivesWay)
{
    auto& service = LocalSocialService::Get();
    auto* first = engine::GameObject::Create("LeaderBoardController")->AddComponent<LeaderBoardController>();
    auto* copy = engine::GameObject::Create("LeaderBoardController")->AddComponent<LeaderBoardController>();
    // The copy is already marked destroyed when AddComponent returns, before a frame has run.
    EXPECT_TRUE(copy->gameObject().IsDestroyed());
    engine.RunFrames(1);
    EXPECT_EQ(LeaderBoardController::instance.get(), first);
    // One attempt, although two controllers were created: the copy did not sign in as well.
    EXPECT_EQ(service.SignInAttempts(), 1);
    EXPECT_TRUE(service.IsAuthenticated());
}

TEST_F(SocialServiceTest, LeaderBoardController_ReportsEachWonGameOnce)
{
    std::optional<LeaderBoardController::WonGame> won;
    auto* controller
        = engine::GameObject::Create("LeaderBoardController")->AddComponent<LeaderBoardController>();
    // The lambda refers to the local variable, so assigning or resetting won changes what the
    // controller is told from the next frame on.
    controller->wonGame = [&] { return won; };
    won = LeaderBoardController::WonGame { 80, 110 };
    // The same win stays visible for ten frames and must still give a single row.
    engine.RunFrames(10);
    won.reset();
    // A frame without a won game separates the two wins, as a new deal would.
    engine.RunFrames(1);
    won = LeaderBoardController::WonGame { 70, 120 };
    engine.RunFrames(10);

    std::vector<LeaderboardRow> rows = LocalSocialService::Get().Rows();
    // Nothing here calls Authenticate, so the rows also depend on the controller having signed in
    // by itself. The second win is the faster one and therefore comes first.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].time, 70);
    EXPECT_EQ(rows[1].time, 80);
}

// Each case has its own pictures folder under a temporary root.
class ShareTargetTest : public ::testing::Test {
protected:
    ShareTargetTest()
    {
        // The process number keeps test programs running at the same time apart. The folder is
        // cleared first in case an earlier process with the same number left one behind.
        root = std::filesystem::path(::testing::TempDir()) / ("lk-share-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        ::setenv("XDG_PICTURES_DIR", (root / "Pictures").c_str(), 1);
        ::setenv("HOME", root.c_str(), 1);
    }
    ~ShareTargetTest() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    // The picture's file name is built from this moment, with 09:08:07 becoming 090807.
    engine::LocalDateTime moment = *engine::LocalDateTime::Parse("2026-12-30T09:08:07");
    // These bytes form no real image; the test of a successful save compares just their count with
    // the size of the file.
    std::vector<uint8_t> png { 1, 2, 3 };
};

// Takes the sources away step by step: first the pictures variable is made unusable, then removed,
// then HOME goes too. The constructor sets both variables again for the next test of this fixture.
TEST_F(ShareTargetTest, LocalShareTarget_PicksTheFolderFromTheEnvironment)
{
    EXPECT_EQ(platform::LocalShareTarget::PicturesFolder(), root / "Pictures");
    ::setenv("XDG_PICTURES_DIR", "relative/pictures", 1);
    EXPECT_EQ(platform::LocalShareTarget::PicturesFolder(), root / "Pictures")
        << "a relative folder is not used";
    ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(platform::LocalShareTarget::PicturesFolder(), root / "Pictures");
    ::unsetenv("HOME");
    // With neither variable there is no folder to offer, and Save has to report failure instead of
    // choosing a place of its own.
    EXPECT_TRUE(platform::LocalShareTarget::PicturesFolder().empty());
    EXPECT_FALSE(platform::LocalShareTarget::Save(png, moment).ok);
}

TEST_F(ShareTargetTest, LocalShareTarget_NeverWritesOverAFileOrThroughALink)
{
    std::filesystem::path folder = root / "Pictures";
    std::filesystem::create_directories(folder);
    std::filesystem::path outside = root / "outside.txt";
    {
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // Save runs.
        std::ofstream(outside) << "keep";
    }
    // The first name is a link to a file elsewhere, the second an existing picture.
    std::filesystem::create_symlink(outside, folder / platform::LocalShareTarget::FileName(moment, 1));
    {
        std::ofstream(folder / platform::LocalShareTarget::FileName(moment, 2)) << "old";
    }

    platform::LocalShareTarget::Saved saved = platform::LocalShareTarget::Save(png, moment);
    ASSERT_TRUE(saved.ok) << saved.error;
    // Names 1 and 2 are taken, so the picture gets number 3.
    EXPECT_EQ(saved.file, folder / "LuckyKlondike-20261230-090807-3.png");
    EXPECT_EQ(std::filesystem::file_size(saved.file), png.size());
    std::ifstream kept(outside);
    std::string text;
    kept >> text;
    // Had Save followed the link, the picture's bytes would have replaced this text.
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(std::filesystem::file_size(folder / platform::LocalShareTarget::FileName(moment, 2)), 3u);
}

} // namespace
