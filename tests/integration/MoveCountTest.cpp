/*
 * Checks that one game's moves and time read the same in the statistics, on the victory panel and
 * on the leaderboard. The table's counter includes draws from the stock, while the other screens
 * count card moves only, so the tests make both kinds of move and expect different totals. They
 * cover a win played by hand, an automatic finish, and a game given up for a new deal.
 */
#include "TableTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/SettingPanel.h"
#include "social/LeaderBoardController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Cards from the ace up to and including upTo. Suit(3, 12) stops at the queen, which leaves the
// king of suit 3 to be played by the test.
std::vector<C> Suit(int suit, int upTo = 13)
{
    std::vector<C> cards;
    for (int rank = 1; rank <= upTo; ++rank)
        cards.push_back({ rank, suit });
    return cards;
}

// The whole game past its launch, with positions laid out on its own table: what the victory panel,
// the statistics and the leaderboard say of one game.
class MoveCount : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // The store and the adverts are set before time passes, so the launch finds them ready.
        Do({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
        Do({ { "op", "set_store" }, { "key", "SO_GuidePanel_Key" }, { "int", 1 } });
        Do({ { "op", "ads" }, { "rewarded", "earn" }, { "video_s", 1 } });
        Wait(2.1);
        Wait(8);
        // A fatal failure in SetUp() makes GoogleTest skip the test's body, so the tests can use
        // the controller without a check.
        ASSERT_TRUE(CardController::instance);
    }

    void Wait(double s) { Do({ { "op", "wait" }, { "s", s } }); }
    json Stats() { return Do({ { "op", "state" } })["stats"]; }
    // The text of the one active label of that name.
    static std::string Label(const std::string& name)
    {
        engine::GameObject* object = engine::GameObject::Find(name);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        // A missing label comes back as a readable text, so the comparison fails and names the
        // label it looked for.
        return text ? text->GetText() : "<no label " + name + ">";
    }
    json Leaderboard()
    {
        // The board has to be open, with a frame run, before its rows are read; the tests also
        // read the row labels only after this call.
        LeaderBoardController::instance->OpenLeaderboards();
        Frames(1);
        return Do({ { "op", "state" } })["leaderboard"];
    }
    SettingPanel& Settings()
    {
        // Goes through the world's objects by component and not by name. Destroyed objects can
        // still be in the list, so they are skipped.
        for (const auto& object : host->Engine().GetWorld().Objects())
            if (auto* panel = object->GetComponent<SettingPanel>(); panel && !object->IsDestroyed())
                return *panel;
        throw std::runtime_error("no settings panel");
    }
};

} // namespace

TEST_F(MoveCount, Moves_APlayedOutWinShowsItsCardMovesAndMinutesOnEveryScreen)
{
    // The king of suit 3 waits in the stock: a draw (a move of the table's counter, no card move),
    // then two kings to their foundations.
    Arrange({ { { 13, 4 } } }, { Suit(1), Suit(2), Suit(3, 12), Suit(4, 12) });
    PressStock();
    // Lets the drawn card arrive on the waste before it is dragged away.
    Frames(30);
    Drag(13, 3, { { "foundation", 3 } });
    Wait(3);
    Drag(13, 4, { { "foundation", 4 } });
    Wait(2);
    json state = Do({ { "op", "state" } });
    ASSERT_TRUE(state["clock"]["isWin"].get<bool>());
    ASSERT_TRUE(state["panels"]["VictoryPanel"].get<bool>());
    // One draw and two kings make 3 here, while the statistics below count the two kings only.
    EXPECT_EQ(state["table"]["countMoves"], 3) << "the table's counter counts the draw too";
    // The clock keeps minutes and seconds apart; 1 minute 5 seconds becomes 65, the form used by
    // bestTime and the board.
    int seconds = state["clock"]["minute"].get<int>() * 60 + state["clock"]["second"].get<int>();

    json stats = state["stats"];
    EXPECT_EQ(stats["won"], 1);
    EXPECT_EQ(stats["autoFinished"], 0);
    EXPECT_EQ(stats["fewestMoves"], 2);
    EXPECT_EQ(stats["bestTime"], seconds);
    EXPECT_EQ(Label("moveText"), "2");
    // The victory panel writes the game's seconds as the game always has; our own screens read m:ss.
    EXPECT_EQ(Label("timeText"), std::to_string(state["economy"]["step"]["stepTime"].get<int>()));

    json board = Leaderboard();
    ASSERT_TRUE(board.is_object());
    ASSERT_EQ(board["rows"].size(), 1u);
    EXPECT_EQ(board["rows"][0]["moves"], 2);
    EXPECT_EQ(board["rows"][0]["time"], seconds);
    EXPECT_EQ(Label("Row1Moves"), "2");
    // Looks only for the colon of m:ss, so the check holds for whatever time the game took.
    EXPECT_NE(Label("Row1Time").find(':'), std::string::npos);
}

TEST_F(MoveCount, Moves_AnAutomaticFinishFromFaceDownCardsIsAWinWithNoBest)
{
    // Shown by the third hint display in play; here straight away, on the untouched deal.
    CardController::instance->btn_AutoComplete->gameObject().SetActive(true);
    Do({ { "op", "press" }, { "button", "btn_AutoComplete" } });
    Wait(7);
    json state = Do({ { "op", "state" } });
    ASSERT_TRUE(state["clock"]["isWin"].get<bool>());
    json stats = state["stats"];
    EXPECT_EQ(stats["played"], 1);
    EXPECT_EQ(stats["won"], 1);
    EXPECT_EQ(stats["autoFinished"], 1);
    // Zero means there is no best yet. The win itself counts, but its time and moves do not enter
    // the records, and the statistics panel shows a dash for such values.
    EXPECT_EQ(stats["bestTime"], 0);
    EXPECT_EQ(stats["fewestMoves"], 0);
    EXPECT_EQ(stats["averageTime"], 0);
    ASSERT_EQ(stats["last"].size(), 1u);
    EXPECT_TRUE(stats["last"][0]["auto"].get<bool>());

    // The labels are read once the panel has been opened from the victory panel, and it is closed
    // again before the leaderboard opens.
    Do({ { "op", "press" }, { "button", "VictoryPanel/OnStatisticsBtn" } });
    json labels = Stats()["panel"]["labels"];
    EXPECT_EQ(labels["won"], "1");
    EXPECT_EQ(labels["autoFinished"], "1");
    EXPECT_EQ(labels["bestTime"], "-");
    EXPECT_EQ(labels["fewestMoves"], "-");
    EXPECT_EQ(labels["averageTime"], "-");
    Do({ { "op", "press" }, { "button", "StatisticsPanel/OnCloseBtn" } });

    json board = Leaderboard();
    ASSERT_TRUE(board.is_object());
    EXPECT_TRUE(board["rows"].empty()) << "no best game on the board";
}

TEST_F(MoveCount, Moves_AGameLeftForANewDealRecordsTheCardMovesItHad)
{
    // The queen of suit 1 goes onto the king of suit 3 in column 2: one card move. The draw after
    // it raises only the table's counter.
    Arrange({ { { 12, 1 } }, { { 13, 3 } } });
    Drag(12, 1, { { "column", 2 } });
    PressStock();
    Frames(30);
    ASSERT_EQ(Table()["countMoves"], 2);
    ASSERT_TRUE(Stats()["inProgress"].get<bool>());
    // The open game already counts 1 and not the table's 2, and that number must survive the new
    // deal.
    EXPECT_EQ(Stats()["openMoves"], 1);

    Settings().OnNewDeal();
    Wait(2);
    json stats = Stats();
    // Leaving the game closes it as played but not won, and the fresh deal is not yet in progress.
    EXPECT_EQ(stats["played"], 1);
    EXPECT_FALSE(stats["inProgress"].get<bool>());
    ASSERT_EQ(stats["last"].size(), 1u);
    EXPECT_FALSE(stats["last"][0]["won"].get<bool>());
    EXPECT_EQ(stats["last"][0]["moves"], 1);
}
