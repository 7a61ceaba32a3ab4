#include "GameSession.h"
#include "app/GameHost.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/render/PngFile.h"
#include "platform/LocalSocialService.h"
#include "social/LeaderBoardController.h"
#include "table/CardController.h"
#include "table/CountTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using nlohmann::json;

namespace {

// The headless game with its store in a file of a temporary data folder, and the pictures folder
// and home pointed into it too.
class Social : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::filesystem::path(::testing::TempDir())
            / ("lk-social-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        pictures = root / "pictures";
        ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        ::setenv("HOME", root.c_str(), 1);
    }

    void TearDown() override
    {
        session.reset();
        std::filesystem::remove_all(root);
    }

    // Starts the game; before the table exists the social service can be set to refuse sign-in.
    void Start(bool signInAllowed = true)
    {
        GameSession::Options options = GameSession::Fresh(11, false, root / "data");
        session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->Started());
        platform::LocalSocialService::Install(session->Host().Engine()).SetSignInAllowed(signInAllowed);
        Do({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
        Do({ { "op", "clock" }, { "local", "2026-12-30T10:00:00" } });
        Do({ { "op", "wait" }, { "s", 2.1 } });
        Do({ { "op", "wait" }, { "s", 6.5 } });
        ASSERT_TRUE(CardController::instance);
    }

    json Do(const json& command) { return session->Do(command); }
    json State() { return Do({ { "op", "state" } }); }
    json Press(const std::string& button) { return Do({ { "op", "press" }, { "button", button } }); }
    void Frames(int n) { Do({ { "op", "frames" }, { "n", n } }); }

    // The table's own win of a game of that time and move count, then the next deal.
    void WinAndDealAgain(int seconds, int moves)
    {
        CountTime::instance->minute = seconds / 60;
        CountTime::instance->second = seconds % 60;
        CardController::instance->countMoves = moves;
        // The board counts card moves, as the statistics and the victory panel do.
        DataManager::Instance().step.stepNumber += moves;
        CardController::instance->win();
        Frames(120);
        CardController::instance->f_RestartThisDeal();
        Frames(120);
        ASSERT_TRUE(CardController::instance);
    }

    // The tip's text with its line breaks taken out: a long path is shown over several lines.
    static std::string Unwrapped(const json& text)
    {
        std::string joined = text.get<std::string>();
        std::erase(joined, '\n');
        return joined;
    }

    std::filesystem::path root;
    std::filesystem::path pictures;
    std::unique_ptr<GameSession> session;
};

TEST_F(Social, Leaderboard_ButtonWhileSignedOutDoesNothing)
{
    Start(false);
    json before = State();
    Press("f_ShowLeaderboard");
    Frames(5);
    json after = State();
    EXPECT_TRUE(after["leaderboard"].is_null());
    EXPECT_EQ(after["tip"], before["tip"]) << "no message either";
    EXPECT_EQ(after["panels"], before["panels"]);
}

TEST_F(Social, Leaderboard_NewDealDoesNotSignInAgain)
{
    Start();
    auto& service = platform::LocalSocialService::Get();
    ASSERT_TRUE(service.IsAuthenticated());
    LeaderBoardController* first = LeaderBoardController::instance.get();
    ASSERT_NE(first, nullptr);
    CardController::instance->f_RestartThisDeal();
    Frames(120);
    ASSERT_TRUE(CardController::instance);
    EXPECT_EQ(LeaderBoardController::instance.get(), first) << "the first controller lives on";
    EXPECT_EQ(service.SignInAttempts(), 1);
}

TEST_F(Social, Leaderboard_ListsWinsBestFirstAndSurvivesAKill)
{
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first run wins three games and is killed without a chance to save anything.
        Start();
        WinAndDealAgain(200, 120);
        WinAndDealAgain(95, 140);
        WinAndDealAgain(95, 101);
        bool complete = !::testing::Test::HasFailure();
        if (complete)
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the first run did not get through";

    Start();
    EXPECT_EQ(Press("f_ShowLeaderboard")["hit"], "f_ShowLeaderboard");
    json board = State()["leaderboard"];
    ASSERT_TRUE(board.is_object());
    json expected = json::array({
        { { "time", 95 }, { "moves", 101 }, { "date", "2026-12-30" } },
        { { "time", 95 }, { "moves", 140 }, { "date", "2026-12-30" } },
        { { "time", 200 }, { "moves", 120 }, { "date", "2026-12-30" } },
    });
    EXPECT_EQ(board["rows"], expected);
    Do({ { "op", "screenshot" }, { "path", (root / "leaderboard.png").string() } });

    Press("CloseLeaderboardUI");
    EXPECT_TRUE(State()["leaderboard"].is_null());
}

TEST_F(Social, Share_SavesThePictureOfTheScreenAndTellsWhere)
{
    Start();
    Press("f_ShareFB");
    Frames(3);
    json state = State();
    ASSERT_TRUE(state["share"]["lastFile"].is_string());
    std::filesystem::path file = state["share"]["lastFile"].get<std::string>();
    EXPECT_EQ(file.parent_path(), pictures);
    EXPECT_NE(Unwrapped(state["tip"]["text"]).find(file.filename().string()), std::string::npos)
        << state["tip"].dump();
    std::optional<engine::PngFile::Image> picture = engine::PngFile::Read(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1080);
    EXPECT_EQ(picture->height, 1920);

    // A second share in the same second keeps the first picture and makes another.
    auto firstSize = std::filesystem::file_size(file);
    Press("okBtn");
    Press("f_ShareFB");
    Frames(3);
    std::string second = State()["share"]["lastFile"].get<std::string>();
    EXPECT_NE(second, file.string());
    EXPECT_EQ(std::filesystem::file_size(file), firstSize);
}

TEST_F(Social, Share_IntoAFolderThatCannotBeWrittenNamesTheFolder)
{
    // A plain file where the folder should be: nothing can be made under it, even by root.
    std::filesystem::create_directories(root / "blocked");
    {
        std::ofstream(root / "blocked" / "file") << "x";
    }
    std::filesystem::path folder = root / "blocked" / "file" / "Pictures";
    ::setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
    Start();
    json before = State();
    Press("f_ShareFB");
    Frames(3);
    json after = State();
    EXPECT_NE(Unwrapped(after["tip"]["text"]).find(folder.string()), std::string::npos)
        << after["tip"].dump();
    EXPECT_EQ(after["share"], before["share"]);
    EXPECT_EQ(after["store"], before["store"]);
}

} // namespace
