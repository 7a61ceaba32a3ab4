/*
 * Starts an undo, stops a few frames into the flight and plays the same card again by a draw, a
 * tap or a drag. By then the piles already list the card at home, so the new move begins from
 * restored piles and an unfinished flight. The waits that follow outlast the flight, so a leftover
 * step of it would show as a wrong position, layer or touch lock.
 */
#include "TableTestFixture.h"

namespace {

// An undo whose cards are moved again while they still fly home.
class TableUndoFlight : public TableAdsTest {
protected:
    void SetUp() override
    {
        TableAdsTest::SetUp();
        // With no charge left the undo button would ask for a video, so the tests need some in
        // hand.
        DataManager::Instance().undoTimes(3);
    }

    // The undo's half-second wait and a twentieth of a second of its flight.
    void UndoIntoItsFlight()
    {
        Press("btn_Undo");
        // At 60 frames a second the wait takes 30 frames, and 3 more reach into the flight,
        // leaving 27 of it.
        Frames(33);
    }

    // Returns a copy, since callers pass part of a temporary snapshot; a card that is not in the
    // pile gives a JSON null.
    nlohmann::json CardIn(const nlohmann::json& pile, int rank, int suit)
    {
        for (const auto& card : pile)
            if (card["rank"] == rank && card["suit"] == suit)
                return card;
        return nullptr;
    }
};

} // namespace

TEST_F(TableUndoFlight, UndoFlight_ACardDrawnAgainDuringItsFlightRestsOnTheWaste)
{
    Deal(1);
    auto stock = Ids(Table()["stock"]);
    PressStock();
    Frames(30);
    UndoIntoItsFlight();
    PressStock();
    // Longer than the 27 frames left of the flight, so a late step of it would have moved the card
    // by now.
    Frames(60);
    nlohmann::json table = Table();
    ASSERT_EQ(Ids(table["waste"]), (std::vector<std::pair<int, int>> { stock[0] }));
    const nlohmann::json& drawn = table["waste"][0];
    EXPECT_NEAR(drawn["x"].get<float>(), Controller().CardsPos1->Position().x, 1e-3);
    EXPECT_NEAR(drawn["y"].get<float>(), Controller().CardsPos1->Position().y, 1e-3);
    EXPECT_TRUE(drawn["shown"].get<bool>());
    EXPECT_TRUE(drawn["faceUp"].get<bool>());

    // The stock button draws the next card, not the one that seemed to lie under it.
    PressStock();
    Frames(30);
    EXPECT_EQ(Ids(Table()["waste"]), (std::vector<std::pair<int, int>> { stock[0], stock[1] }));
}

TEST_F(TableUndoFlight, UndoFlight_AnAceTappedHomeAgainDuringItsFlightRestsOnItsFoundation)
{
    Deal(1);
    std::vector<std::vector<C>> columns(7);
    columns[3] = { { 9, 3 }, { 1, 1 } };
    Arrange(columns);
    Tap(1, 1);
    ASSERT_EQ(Ids(Table()["foundations"][0]), (std::vector<std::pair<int, int>> { { 1, 1 } }));
    UndoIntoItsFlight();
    ASSERT_EQ(Ids(Table()["columns"][3]), (std::vector<std::pair<int, int>> { { 9, 3 }, { 1, 1 } }));
    Do({ { "op", "tap_card" }, { "rank", 1 }, { "suit", 1 } });
    Frames(90);
    nlohmann::json table = Table();
    ASSERT_EQ(Ids(table["foundations"][0]), (std::vector<std::pair<int, int>> { { 1, 1 } }));
    const nlohmann::json& ace = table["foundations"][0][0];
    EXPECT_NEAR(ace["x"].get<float>(), Controller().tar[0]->temp_Pos.x, 1e-3);
    EXPECT_NEAR(ace["y"].get<float>(), Controller().tar[0]->temp_Pos.y, 1e-3);
    EXPECT_EQ(ace["layer"], "HAT");
    EXPECT_TRUE(ace["shown"].get<bool>());
    EXPECT_EQ(Ids(table["columns"][3]), (std::vector<std::pair<int, int>> { { 9, 3 } }));
    EXPECT_EQ(table["touchLock"], "free");
}

TEST_F(TableUndoFlight, UndoFlight_ACardPickedUpDuringItsFlightStaysLiftedAndPlaysItsMove)
{
    Deal(1);
    std::vector<std::vector<C>> columns(7);
    columns[3] = { { 9, 3 }, { 1, 1 } };
    Arrange(columns);
    Tap(1, 1);
    UndoIntoItsFlight();
    nlohmann::json at = CardIn(Table()["columns"][3], 1, 1)["screen"];
    Touch("down", at[0], at[1]);
    Frames(1);
    // Carried slowly to the empty space below the columns, past the end of the undo's flight; let go
    // there, it plays its hinted move home.
    for (int i = 1; i <= 50; ++i) {
        Touch("move", at[0].get<float>(), at[1].get<float>() + 12.0f * static_cast<float>(i));
        Frames(1);
    }
    // The 51 frames since the touch outlast the flight, whose end must not put the card back on
    // its resting layer.
    EXPECT_EQ(CardIn(Table()["columns"][3], 1, 1)["layer"], "Pick");
    // The offset of 600 is the last move's 12 * 50, so the card is let go where it was carried.
    Touch("up", at[0].get<float>(), at[1].get<float>() + 600.0f);
    Frames(60);
    nlohmann::json table = Table();
    ASSERT_EQ(Ids(table["foundations"][0]), (std::vector<std::pair<int, int>> { { 1, 1 } }));
    const nlohmann::json& ace = table["foundations"][0][0];
    EXPECT_NEAR(ace["x"].get<float>(), Controller().tar[0]->temp_Pos.x, 1e-3);
    EXPECT_NEAR(ace["y"].get<float>(), Controller().tar[0]->temp_Pos.y, 1e-3);
    EXPECT_EQ(ace["layer"], "HAT");
    EXPECT_EQ(table["touchLock"], "free");
}
