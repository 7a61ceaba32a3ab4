/*
 * Presses the stock button and checks the piles, the waste's fan, the button's image and the move
 * counter. Cards leave the front of the stock and join the back of the waste; once the stock is
 * empty, the next press turns the waste over into a new stock. Card positions are read after some
 * frames have run, since cards need time to settle.
 */
#include "TableTestFixture.h"

TEST_F(TableTest, Stock_LastCardDrawsAndShowsTheRecycleImage)
{
    Deal(9);
    // A fresh stock has 24 cards, so 23 draws leave one.
    for (int i = 0; i < 23; ++i)
        PressStock();
    nlohmann::json before = Table();
    ASSERT_EQ(before["stock"].size(), 1u);
    EXPECT_EQ(before["stockButton"], "back");
    auto last = Ids(before["stock"])[0];
    PressStock();
    nlohmann::json after = Table();
    EXPECT_TRUE(after["stock"].empty());
    EXPECT_EQ(Ids(after["waste"]).back(), last);
    EXPECT_EQ(after["stockButton"], "replay");
}

TEST_F(TableTest, Stock_RecycleDealsTheSameOrderAgainAndCountsNoMove)
{
    Deal(9);
    for (int i = 0; i < 24; ++i)
        PressStock();
    nlohmann::json first = Table();
    EXPECT_EQ(first["countMoves"], 24);
    auto firstPass = Ids(first["waste"]);
    PressStock();
    Frames(5);
    nlohmann::json recycled = Table();
    // Equal lists mean equal order: the stock's first card is the next draw, and the waste's first
    // card was the earliest.
    EXPECT_EQ(Ids(recycled["stock"]), firstPass);
    EXPECT_TRUE(recycled["waste"].empty());
    EXPECT_EQ(recycled["countMoves"], 24);
    EXPECT_EQ(recycled["stockButton"], "back");
    EXPECT_EQ(recycled["undoKinds"].back(), 2);
    for (int i = 0; i < 24; ++i)
        PressStock();
    EXPECT_EQ(Ids(Table()["waste"]), firstPass);
    EXPECT_EQ(Table()["countMoves"], 48);
}

TEST_F(TableTest, Stock_WasteFansItsTopTwoCardsAndStacksTheRest)
{
    Deal(9);
    engine::Vec3 pos1 = Controller().CardsPos1->Position();
    engine::Vec3 pos2 = Controller().CardsPos2->Position();
    engine::Vec3 pos3 = Controller().CardsPos3->Position();
    struct Case {
        int draws;
        std::vector<engine::Vec3> expected;
    };
    // Positions run from the bottom card up. With five cards the lowest three share pos3, the
    // fourth lies at pos2 and the top one at pos1.
    const Case cases[] = { { 2, { pos2, pos1 } }, { 5, { pos3, pos3, pos3, pos2, pos1 } } };
    for (const Case& c : cases) {
        Deal(9);
        for (int i = 0; i < c.draws; ++i)
            PressStock();
        Frames(30);
        nlohmann::json waste = Table()["waste"];
        ASSERT_EQ(waste.size(), c.expected.size());
        for (size_t i = 0; i < waste.size(); ++i) {
            bool top = i + 1 == waste.size();
            EXPECT_NEAR(waste[i]["x"].get<float>(), c.expected[i].x, 1e-3) << c.draws << " draws, card " << i;
            EXPECT_NEAR(waste[i]["y"].get<float>(), c.expected[i].y, 1e-3) << c.draws << " draws, card " << i;
            EXPECT_EQ(waste[i]["locked"], !top);
            EXPECT_EQ(waste[i]["faceUp"], top);
            EXPECT_EQ(waste[i]["order"], static_cast<int>(i) + 1);
            EXPECT_EQ(waste[i]["site"], CardSite::Waste);
        }
    }
}

TEST_F(TableTest, Stock_PressDuringASettleDoesNothing)
{
    Deal(9);
    nlohmann::json column = Table()["columns"][0];
    // Sent with Do because Tap would run 30 frames, enough for the touch lock to open again before
    // the stock is pressed.
    Do({ { "op", "tap_card" }, { "rank", column[0]["rank"] }, { "suit", column[0]["suit"] } });
    ASSERT_NE(Table()["touchLock"], "free");
    PressStock();
    EXPECT_EQ(Table()["stock"].size(), 24u);
    Frames(30);
    PressStock();
    EXPECT_EQ(Table()["stock"].size(), 23u);
}

TEST_F(TableTest, Stock_EmptyStockAndWasteHideTheButton)
{
    Deal(9);
    std::vector<std::vector<C>> columns(7);
    // The 52 cards go round the seven columns, so Arrange has none left over for the stock.
    for (int rank = 13, n = 0; rank >= 1; --rank)
        for (int suit = 1; suit <= 4; ++suit, ++n)
            columns[static_cast<size_t>(n % 7)].push_back({ rank, suit, false });
    Arrange(columns);
    Tap(1, 1);
    EXPECT_EQ(Table()["stockButton"], "hidden");
}
