/*
 * Presses the hint button in prepared positions and follows what happens: cards that move out and
 * return, a drawn card, an undone step, or nothing. SetUp fixes the charges at 5 hints and 3
 * undos, so the tests can tell what was paid from what is left. Whether a card is being shown is
 * found by comparing its position with its resting place, which ties the checks to exact frame
 * counts at 60 frames a second.
 */
#include "TableTestFixture.h"
#include "ads/MaxAds.h"

namespace {

// The hint button's display, with charges held by the economy.
class TableHintShow : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // Set after the base fixture, so that these charges hold whatever its own set-up does. The
        // ads object is shared between tests and is therefore reset both before and after each
        // one.
        DataManager::Instance().pointHintTimes(5);
        DataManager::Instance().undoTimes(3);
        MaxAds::ResetForTests();
    }
    void TearDown() override
    {
        TableTest::TearDown();
        MaxAds::ResetForTests();
    }

    void Press(const char* button) { Do({ { "op", "press" }, { "button", button } }); }
    void WaitForTheDisplay()
    {
        // Looks every 30 frames, at most 40 times, which is 20 seconds. Running out of tries does
        // not fail by itself; the caller's checks have to notice. The last 30 frames let the
        // buttons and cards settle.
        for (int i = 0; i < 40 && Table()["showingHint"].get<bool>(); ++i)
            Frames(30);
        Frames(30);
    }

    // Where the card lies now, against where it rests.
    bool Away(int rank, int suit)
    {
        Card* card = FindCard(rank, suit);
        engine::Vec3 p = card->transform().Position();
        // The tolerance of 0.05 on either axis ignores tiny offsets; depth is not compared.
        return std::abs(p.x - card->temp_Pos.x) > 0.05f || std::abs(p.y - card->temp_Pos.y) > 0.05f;
    }

    // Every card placed: seven columns whose last cards are the given ones, everything else face down.
    void ArrangeWithoutStock(const std::vector<C>& lastCards, const std::vector<C>& underLast = {})
    {
        // Needs seven last cards, as at() throws for a missing one. An entry of underLast goes
        // directly beneath the last card of the same column, and an empty entry with rank 0 adds
        // nothing.
        std::vector<std::vector<C>> columns(7);
        auto listed = [&](int rank, int suit) {
            for (const auto* group : { &lastCards, &underLast })
                for (const C& c : *group)
                    if (c.rank == rank && c.suit == suit)
                        return true;
            return false;
        };
        size_t k = 0;
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank)
                if (!listed(rank, suit))
                    columns[k++ % 7].push_back({ rank, suit, false });
        // The unlisted cards were dealt round the columns first, because the last ones pushed lie
        // on top. With seven listed cards, 45 remain: seven each for columns 1 to 3 and six each
        // for the others.
        for (size_t i = 0; i < 7; ++i) {
            if (i < underLast.size() && underLast[i].rank > 0)
                columns[i].push_back(underLast[i]);
            columns[i].push_back(lastCards.at(i));
        }
        // A fresh position has nothing to take back.
        Controller().listUndoInfo.clear();
        Arrange(columns);
    }
};

} // namespace

TEST_F(TableHintShow, HintShow_OnePressShowsEveryPreparedMoveRunsFirstOneSecondApartForOneCharge)
{
    Deal(2);
    // Three moves are possible: queen and jack onto the king, the ace to a foundation, the five
    // onto the six. The 46 cards not named here form the stock.
    Arrange({ { { 12, 1 }, { 11, 3 } }, {}, {}, { { 13, 4 } }, { { 1, 2 } }, { { 5, 2 } }, { { 6, 4 } } });
    Press("btn_Hint");
    nlohmann::json table = Table();
    EXPECT_FALSE(table["buttons"]["btn_Hint"]["interactable"].get<bool>());
    EXPECT_FALSE(table["buttons"]["btn_Undo"]["interactable"].get<bool>());
    EXPECT_EQ(DataManager::Instance().pointHintTimes(), 4);

    // One animation per second, the run first, then the single cards in their order.
    struct Moment {
        int frames;
        bool run;
        bool ace;
        bool five;
    };
    // The samples fall at frames 15, 75, 135 and 195, a quarter of a second into each one-second
    // turn. In the last one nothing may be away any more.
    const Moment moments[] = {
        { 15, true, false, false },
        { 60, false, true, false },
        { 60, false, false, true },
        { 60, false, false, false },
    };
    for (const Moment& m : moments) {
        Frames(m.frames);
        SCOPED_TRACE(Do({ { "op", "state" } })["time"].dump());
        EXPECT_EQ(Away(12, 1), m.run);
        EXPECT_EQ(Away(11, 3), m.run);
        EXPECT_EQ(Away(1, 2), m.ace);
        EXPECT_EQ(Away(5, 2), m.five);
    }
    Frames(30);
    table = Table();
    EXPECT_TRUE(table["buttons"]["btn_Hint"]["interactable"].get<bool>());
    EXPECT_EQ(table["countMoves"], 0);
    // A hint only shows moves: no move is counted, the stock is untouched, and the three
    // animations together cost one charge and one step of the countdown from 3.
    EXPECT_EQ(table["stock"].size(), 46u);
    EXPECT_EQ(table["countTimeShowHint"], 2);
    EXPECT_EQ(DataManager::Instance().pointHintTimes(), 4);
    EXPECT_EQ(table["columns"][0][0]["layer"], "HAT");
}

TEST_F(TableHintShow, HintShow_ATouchOnACardEndsTheDisplay)
{
    Deal(2);
    Arrange({ { { 12, 1 }, { 11, 3 } }, {}, {}, { { 13, 4 } }, { { 1, 2 } }, { { 5, 2 } }, { { 6, 4 } } });
    Press("btn_Hint");
    Frames(30);
    ASSERT_TRUE(Table()["showingHint"].get<bool>());
    // The six has no move of its own, so the tap does nothing but end the display. The 180 frames
    // that follow would have covered the turns of the ace and the five.
    Tap(6, 4);
    nlohmann::json table = Table();
    EXPECT_FALSE(table["showingHint"].get<bool>());
    EXPECT_TRUE(table["buttons"]["btn_Hint"]["interactable"].get<bool>());
    Frames(180);
    EXPECT_FALSE(Away(1, 2));
    EXPECT_FALSE(Away(5, 2));
}

TEST_F(TableHintShow, HintShow_NothingToShowDrawsACardOrWithAnEmptyStockTakesBackAStep)
{
    Deal(2);
    Arrange({ { { 13, 1 } } });
    Press("btn_Hint");
    Frames(30);
    nlohmann::json drawn = Table();
    EXPECT_EQ(drawn["waste"].size(), 1u);
    EXPECT_EQ(drawn["countMoves"], 1);
    EXPECT_EQ(drawn["undoKinds"], nlohmann::json::array({ 1 }));

    // Only the ten of hearts can move; once it has, nothing is left and the stock is empty.
    ArrangeWithoutStock({ { 13, 1 }, { 13, 2 }, { 10, 1 }, { 11, 3 }, { 9, 2 }, { 7, 1 }, { 7, 2 } },
        { {}, {}, { 3, 1, false } });
    // An empty stock is what turns the fallback from drawing into undoing, so it is checked before
    // the press. The ten's move then provides the step to take back.
    ASSERT_TRUE(Table()["stock"].empty());
    Tap(10, 1);
    ASSERT_EQ(Table()["columns"][3].size(), 8u);
    ASSERT_TRUE(Table()["columns"][2].back()["faceUp"].get<bool>());
    Press("btn_Hint");
    Frames(90);
    nlohmann::json undone = Table();
    EXPECT_EQ(undone["columns"][3].size(), 7u);
    EXPECT_EQ(Ids(undone["columns"][2]).back(), (std::pair<int, int> { 10, 1 }));
    // The three beneath the ten was turned up by the move and must be face down again after the
    // undo.
    EXPECT_FALSE(undone["columns"][2][undone["columns"][2].size() - 2]["faceUp"].get<bool>());
    EXPECT_EQ(DataManager::Instance().undoTimes(), 2);
    // Each press costs a hint charge even when it ends in a draw or an undo: 5 became 4 with the
    // draw and 3 here. The undo also uses one of its own charges.
    EXPECT_EQ(DataManager::Instance().pointHintTimes(), 3);
    EXPECT_EQ(undone["undoSteps"], 0);

    // With nothing recorded either, the display ends quietly.
    ArrangeWithoutStock({ { 13, 1 }, { 13, 2 }, { 10, 1 }, { 11, 2 }, { 9, 2 }, { 7, 1 }, { 7, 2 } });
    nlohmann::json quiet = Table();
    Press("btn_Hint");
    Frames(90);
    EXPECT_EQ(Table()["countMoves"], quiet["countMoves"]);
    EXPECT_EQ(DataManager::Instance().undoTimes(), 2);
    EXPECT_EQ(DataManager::Instance().pointHintTimes(), 2);
    EXPECT_TRUE(Table()["buttons"]["btn_Undo"]["interactable"].get<bool>());
}

TEST_F(TableHintShow, HintShow_ThirdDisplayShowsTheAutomaticFinishAndARestartKeepsTheCount)
{
    Deal(2);
    Arrange({ { { 13, 1 } } });
    EXPECT_FALSE(Table()["buttons"]["btn_AutoComplete"]["shown"].get<bool>());
    // A display paid neither by a charge nor by a video does not count.
    DataManager::Instance().pointHintTimes(0);
    Press("btn_Hint");
    Frames(30);
    EXPECT_EQ(Table()["countTimeShowHint"], 3);
    EXPECT_TRUE(Table()["buttons"]["btn_Hint"]["interactable"].get<bool>());

    DataManager::Instance().pointHintTimes(5);
    for (int display = 1; display <= 3; ++display) {
        Press("btn_Hint");
        WaitForTheDisplay();
        nlohmann::json table = Table();
        // Paid displays count down 2, 1, 0, and the finish button must appear exactly at 0, not
        // earlier.
        EXPECT_EQ(table["countTimeShowHint"], 3 - display);
        EXPECT_EQ(table["buttons"]["btn_AutoComplete"]["shown"].get<bool>(), display == 3) << display;
    }
    Controller().f_RestartThisDeal();
    Frames(120);
    nlohmann::json restarted = Table();
    EXPECT_EQ(restarted["countTimeShowHint"], 0);
    EXPECT_TRUE(restarted["buttons"]["btn_AutoComplete"]["shown"].get<bool>());
}
