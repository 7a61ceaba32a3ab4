#include "GameProcess.h"
#include "GameSession.h"
#include "RunServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/SettingPanel.h"
#include "table/CardController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using nlohmann::json;

namespace {

// The whole game headless: games are won with the automatic finish, lost by a new deal or a
// restart through the settings panel's own handlers, and the counters read from the snapshot.
class Statistics : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRunServices();
        session = std::make_unique<GameSession>(7);
        Do({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
        Do({ { "op", "set_store" }, { "key", "SO_GuidePanel_Key" }, { "int", 1 } });
        Do({ { "op", "ads" }, { "rewarded", "earn" }, { "video_s", 1 } });
        Wait(2.1);
        Wait(8);
        ASSERT_TRUE(State()["table"].is_object());
    }

    void TearDown() override
    {
        session.reset();
        ResetRunServices();
    }

    json Do(const json& command) { return session->Do(command); }
    void Wait(double s) { Do({ { "op", "wait" }, { "s", s } }); }
    json Press(const std::string& button) { return Do({ { "op", "press" }, { "button", button } }); }
    json State() { return session->State(); }
    json Stats() { return State()["stats"]; }

    // A draw from the stock is the game's first move.
    void MakeAMove()
    {
        Press("btn_NextCard");
        Wait(0.5);
    }
    // The automatic finish always ends in a win; its button is shown here as the hints would.
    void Win()
    {
        ASSERT_TRUE(CardController::instance);
        CardController::instance->btn_AutoComplete->gameObject().SetActive(true);
        Press("btn_AutoComplete");
        Wait(3);
        Wait(4);
        ASSERT_TRUE(State()["clock"]["isWin"].get<bool>());
    }
    SettingPanel& Settings()
    {
        for (const auto& object : session->Host().Engine().GetWorld().Objects())
            if (auto* panel = object->GetComponent<SettingPanel>(); panel && !object->IsDestroyed())
                return *panel;
        throw std::runtime_error("no settings panel");
    }
    // The settings panel's handlers, which also serve after a win, when the panel cannot be reached.
    void NewDeal()
    {
        Settings().OnNewDeal();
        Wait(2);
        ASSERT_TRUE(State()["table"].is_object());
    }
    void Restart()
    {
        Settings().OnRestartThisDeal();
        Wait(2);
    }
    static std::string Results(const json& stats)
    {
        std::string results;
        for (const json& result : stats["last"])
            results += result["won"].get<bool>() ? "W" : "L";
        return results;
    }

    std::unique_ptr<GameSession> session;
};

} // namespace

TEST_F(Statistics, Statistics_WonLostAndRestartedGamesMoveTheCounters)
{
    // A deal left without a move is no game.
    NewDeal();
    EXPECT_EQ(Stats()["played"], 0);

    MakeAMove();
    json started = Stats();
    EXPECT_EQ(started["played"], 1);
    EXPECT_TRUE(started["inProgress"].get<bool>());

    Win();
    json state = State();
    json won = state["stats"];
    EXPECT_EQ(won["played"], 1);
    EXPECT_EQ(won["won"], 1);
    EXPECT_EQ(won["currentStreak"], 1);
    // The automatic finish laid out a deal still face down: a win, but no best result.
    EXPECT_EQ(won["autoFinished"], 1);
    EXPECT_EQ(won["fewestMoves"], 0);
    EXPECT_EQ(won["bestTime"], 0);
    EXPECT_EQ(won["last"][0]["time"],
        state["clock"]["minute"].get<int>() * 60 + state["clock"]["second"].get<int>());
    EXPECT_GT(won["last"][0]["time"].get<int>(), 0);
    EXPECT_TRUE(won["last"][0]["auto"].get<bool>());
    EXPECT_FALSE(won["inProgress"].get<bool>());

    // The won game's next deal adds nothing; an unfinished game replaced by a new deal is lost.
    NewDeal();
    EXPECT_EQ(Stats()["played"], 1);
    MakeAMove();
    NewDeal();
    json lost = Stats();
    EXPECT_EQ(lost["played"], 2);
    EXPECT_EQ(lost["won"], 1);
    EXPECT_EQ(lost["currentStreak"], 0);
    EXPECT_EQ(Results(lost), "WL");

    // A restart loses the game it ends; the replayed deal is a game of its own.
    MakeAMove();
    Restart();
    json restarted = Stats();
    EXPECT_EQ(restarted["played"], 3);
    EXPECT_EQ(Results(restarted), "WLL");
    EXPECT_FALSE(restarted["inProgress"].get<bool>());
    MakeAMove();
    EXPECT_EQ(Stats()["played"], 4);
    EXPECT_EQ(Stats()["winRate"], 25);
}

TEST_F(Statistics, Statistics_StreaksFollowWinWinLossWin)
{
    struct Step {
        bool win;
        int current;
        int longest;
    };
    const Step steps[] = { { true, 1, 1 }, { true, 2, 2 }, { false, 0, 2 }, { true, 1, 2 } };
    for (const Step& step : steps) {
        MakeAMove();
        if (step.win)
            Win();
        NewDeal();
        json stats = Stats();
        EXPECT_EQ(stats["currentStreak"], step.current);
        EXPECT_EQ(stats["longestStreak"], step.longest);
    }
    json stats = Stats();
    EXPECT_EQ(stats["played"], 4);
    EXPECT_EQ(stats["won"], 3);
    EXPECT_EQ(Results(stats), "WWLW");
}

TEST_F(Statistics, Statistics_PanelOpensFromSettingsAndVictoryAndResetAsksFirst)
{
    MakeAMove();
    Win();
    // Over the victory panel, which is still there once the statistics close.
    Press("VictoryPanel/OnStatisticsBtn");
    json panel = Stats()["panel"];
    ASSERT_TRUE(panel["shown"].get<bool>());
    EXPECT_EQ(panel["labels"]["played"], "1");
    EXPECT_EQ(panel["labels"]["won"], "1");
    EXPECT_EQ(panel["labels"]["winRate"], "100%");
    EXPECT_EQ(panel["bars"][9], true);
    EXPECT_EQ(panel["bars"][8], false);
    Press("StatisticsPanel/OnCloseBtn");
    EXPECT_FALSE(Stats()["panel"]["shown"].get<bool>());
    EXPECT_TRUE(State()["panels"]["VictoryPanel"].get<bool>());

    NewDeal();
    MakeAMove();
    Press("btn_Setting");
    Press("SettingPanel/OnStatisticsBtn");
    ASSERT_TRUE(Stats()["panel"]["shown"].get<bool>());
    EXPECT_EQ(Stats()["panel"]["labels"]["played"], "2");

    // The reset button only asks; cancelling keeps everything.
    Press("StatisticsPanel/OnResetBtn");
    EXPECT_TRUE(Stats()["panel"]["confirmShown"].get<bool>());
    EXPECT_EQ(Stats()["played"], 2);
    // The question covers the panel: its close button cannot be reached behind it.
    EXPECT_EQ(Press("StatisticsPanel/OnCloseBtn")["hit"], "ResetConfirm");
    EXPECT_TRUE(Stats()["panel"]["shown"].get<bool>());
    Press("OnCancelResetBtn");
    EXPECT_FALSE(Stats()["panel"]["confirmShown"].get<bool>());
    EXPECT_EQ(Stats()["won"], 1);

    Press("StatisticsPanel/OnResetBtn");
    Press("OnConfirmResetBtn");
    json reset = Stats();
    EXPECT_FALSE(reset["panel"]["confirmShown"].get<bool>());
    for (const char* counter :
        { "played", "won", "currentStreak", "longestStreak", "bestTime", "fewestMoves" })
        EXPECT_EQ(reset[counter], 0) << counter;
    EXPECT_TRUE(reset["last"].empty());
    EXPECT_EQ(reset["panel"]["labels"]["played"], "0");
    EXPECT_EQ(reset["panel"]["labels"]["bestTime"], "-");
    EXPECT_EQ(reset["panel"]["bars"][9], false);
    for (const char* key : { "SO_Stats_Played", "SO_Stats_Won", "SO_Stats_LongestStreak" })
        EXPECT_EQ(State()["store"][key], 0) << key;

    // The game begun before the reset was forgotten with the rest.
    Press("StatisticsPanel/OnCloseBtn");
    Press("SettingPanel/OnCloseBtn");
    Win();
    EXPECT_EQ(Stats()["won"], 0);
    NewDeal();
    MakeAMove();
    EXPECT_EQ(Stats()["played"], 1);
}

namespace {

// The real program, killed with -9 between commands, on a data folder of its own.
class StatisticsKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() / ("lk-stats-kill-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    static void ReachTheTable(GameProcess& game)
    {
        game.Send({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
        game.Send({ { "op", "set_store" }, { "key", "SO_GuidePanel_Key" }, { "int", 1 } });
        game.Send({ { "op", "wait" }, { "s", 2.1 } });
        game.Send({ { "op", "wait" }, { "s", 8 } });
    }

    std::filesystem::path dataDir;
};

} // namespace

TEST_F(StatisticsKill, Statistics_SurviveKillNineAndTheKilledGameCountsAsLost)
{
    json before;
    {
        GameProcess game(dataDir);
        ReachTheTable(game);
        // Three hint displays bring the automatic finish, whose first use is free.
        for (int display = 0; display < 3; ++display) {
            game.Send({ { "op", "press" }, { "button", "btn_Hint" } });
            for (int i = 0; i < 20 && game.State()["table"]["showingHint"].get<bool>(); ++i)
                game.Send({ { "op", "wait" }, { "s", 0.5 } });
            game.Send({ { "op", "wait" }, { "s", 0.5 } });
        }
        game.Send({ { "op", "press" }, { "button", "btn_AutoComplete" } });
        game.Send({ { "op", "wait" }, { "s", 7 } });
        before = game.State()["stats"];
        ASSERT_EQ(before["won"], 1);
        EXPECT_EQ(game.Stop(SIGKILL), 128 + SIGKILL);
    }
    {
        GameProcess game(dataDir);
        json after = game.State()["stats"];
        for (const char* counter :
            { "played", "won", "currentStreak", "longestStreak", "bestTime", "fewestMoves" })
            EXPECT_EQ(after[counter], before[counter]) << counter;
        ReachTheTable(game);
        game.Send({ { "op", "press" }, { "button", "btn_NextCard" } });
        game.Send({ { "op", "wait" }, { "s", 3 } });
        json open = game.State()["stats"];
        EXPECT_EQ(open["played"], 2);
        EXPECT_TRUE(open["inProgress"].get<bool>());
        EXPECT_EQ(game.Stop(SIGKILL), 128 + SIGKILL);
    }
    GameProcess game(dataDir);
    ReachTheTable(game);
    json after = game.State()["stats"];
    EXPECT_EQ(after["played"], 2);
    EXPECT_EQ(after["won"], 1);
    EXPECT_EQ(after["currentStreak"], 0);
    EXPECT_EQ(after["longestStreak"], 1);
    ASSERT_EQ(after["last"].size(), 2u);
    EXPECT_FALSE(after["last"][1]["won"].get<bool>());
    // The killed game's time was on disk to the second.
    EXPECT_GE(after["last"][1]["time"].get<int>(), 2);
    EXPECT_FALSE(after["inProgress"].get<bool>());
}
