/*
 * Makes a move, presses undo and checks that the piles, positions, locks, stock image and hints
 * return to what they were. The move counter does not go back: an undo counts as a move itself,
 * while the list of recorded steps gets shorter. With charges in hand an undo that goes through
 * costs one; with none, the button asks for a rewarded video. Undo runs past the end of the flight
 * before a test reads the table, while a bare Press lets it look at the state in between.
 */
#include "TableTestFixture.h"
#include "ads/AdsSettings.h"
#include "ads/MaxAds.h"

namespace {

// Undo through its button, with charges held by the economy.
class TableUndo : public TableAdsTest {
protected:
    void SetUp() override
    {
        TableAdsTest::SetUp();
        DataManager::Instance().undoTimes(3);
    }

    // The press, the half-second wait and the half-second flight home.
    void Undo()
    {
        Press("btn_Undo");
        // At 60 frames a second the wait and the flight take 30 frames each, which leaves 15 to
        // settle before the table is read.
        Frames(75);
    }
    static int Charges() { return DataManager::Instance().undoTimes(); }
};

bool Interactable(const nlohmann::json& table, const char* button)
{
    return table["buttons"][button]["interactable"].get<bool>();
}

} // namespace

TEST_F(TableUndo, Undo_NothingRecordedDoesNothing)
{
    Deal(9);
    nlohmann::json before = Table();
    Undo();
    nlohmann::json after = Table();
    EXPECT_EQ(after["countMoves"], 0);
    EXPECT_EQ(Ids(after["stock"]), Ids(before["stock"]));
    // An empty history is noticed before anything is paid: no charge goes, no video is asked for
    // and the button stays usable.
    EXPECT_EQ(Charges(), 3);
    EXPECT_EQ(MaxAds::Instance().RewardedRequests(), 0);
    EXPECT_TRUE(Interactable(after, "btn_Undo"));
}

TEST_F(TableUndo, Undo_DrawPutsTheCardBackOnTheStockAndLaysTheWasteOutAgain)
{
    Deal(9);
    auto stock = Ids(Table()["stock"]);
    for (int i = 0; i < 3; ++i)
        PressStock();
    Press("btn_Undo");
    // Read with no frames run in between: undo and hint are both off from the press itself, not
    // just from the start of the flight.
    EXPECT_FALSE(Interactable(Table(), "btn_Undo"));
    EXPECT_FALSE(Interactable(Table(), "btn_Hint"));
    Frames(75);
    nlohmann::json table = Table();
    auto expectedStock = stock;
    // Three draws took the first three cards and the undo returned the third, so two are missing
    // from the front.
    expectedStock.erase(expectedStock.begin(), expectedStock.begin() + 2);
    EXPECT_EQ(Ids(table["stock"]), expectedStock);
    ASSERT_EQ(table["waste"].size(), 2u);
    EXPECT_EQ(Ids(table["waste"]), (std::vector<std::pair<int, int>> { stock[0], stock[1] }));
    EXPECT_TRUE(table["waste"][1]["faceUp"].get<bool>());
    EXPECT_FALSE(table["waste"][1]["locked"].get<bool>());
    // The second card lay at CardsPos2 while the third was on top; as the top card it has to move
    // over to CardsPos1.
    EXPECT_NEAR(table["waste"][1]["x"].get<float>(), Controller().CardsPos1->Position().x, 1e-3);
    EXPECT_NEAR(table["stock"][0]["x"].get<float>(), Controller().StockPosition().x, 1e-3);
    EXPECT_EQ(table["stockButton"], "back");
    // Three draws and the undo itself make 4, while the recorded steps shrink from 3 to 2.
    EXPECT_EQ(table["countMoves"], 4);
    EXPECT_EQ(table["undoSteps"], 2);
    EXPECT_EQ(Charges(), 2);
    EXPECT_TRUE(Interactable(table, "btn_Undo"));

    // Taking back the last draw of the pass turns the recycle image back into the card back.
    Deal(9);
    for (int i = 0; i < 24; ++i)
        PressStock();
    ASSERT_EQ(Table()["stockButton"], "replay");
    Undo();
    EXPECT_EQ(Table()["stock"].size(), 1u);
    EXPECT_EQ(Table()["stockButton"], "back");
}

TEST_F(TableUndo, Undo_RecycleRestoresTheWasteInOrderWithTheRecycleImage)
{
    Deal(9);
    for (int i = 0; i < 24; ++i)
        PressStock();
    auto waste = Ids(Table()["waste"]);
    PressStock();
    Frames(5);
    ASSERT_TRUE(Table()["waste"].empty());
    Undo();
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["waste"]), waste);
    EXPECT_TRUE(table["stock"].empty());
    EXPECT_EQ(table["stockButton"], "replay");
    // This is 24 draws plus the undo; turning the waste over added nothing.
    EXPECT_EQ(table["countMoves"], 25);
    EXPECT_TRUE(table["waste"].back()["faceUp"].get<bool>());
    EXPECT_NEAR(table["waste"][0]["x"].get<float>(), Controller().CardsPos3->Position().x, 1e-3);
}

TEST_F(TableUndo, Undo_MoveThatExposedACardTurnsItDownAgainAndAPaidSpecialShowsThePlainBack)
{
    int paid = 0;
    Deal(9);
    Controller().FlyIconHook = [&](int32_t, TYPE, engine::Vec3) { ++paid; };
    Arrange({ { { 9, 3, false }, { 4, 1 } }, { { 5, 3 } } });
    Card* special = FindCard(9, 3);
    special->isSpecialCard = true;
    special->SetSpecialCard();
    // Taken before the tap, so the place after the undo is compared with one the move could not
    // have changed.
    engine::Vec3 home = FindCard(4, 1)->temp_Pos;
    Tap(4, 1);
    ASSERT_EQ(Table()["columns"][1].size(), 2u);
    ASSERT_TRUE(Table()["columns"][0][0]["faceUp"].get<bool>());
    EXPECT_EQ(paid, 1);

    Undo();
    nlohmann::json column = Table()["columns"][0];
    ASSERT_EQ(Ids(column), (std::vector<std::pair<int, int>> { { 9, 3 }, { 4, 1 } }));
    EXPECT_FALSE(column[0]["faceUp"].get<bool>());
    EXPECT_TRUE(column[0]["locked"].get<bool>());
    engine::Image* stock = Controller().StockImage();
    ASSERT_TRUE(stock && stock->sprite && Controller().SpecialCard);
    // The stock still has cards, so its button shows the ordinary back, and that sprite's name is
    // what the card turned down again must show.
    EXPECT_EQ(column[0]["image"], stock->sprite->name);
    EXPECT_NE(column[0]["image"], Controller().SpecialCard->name);
    EXPECT_FALSE(column[1]["locked"].get<bool>());
    EXPECT_NEAR(column[1]["x"].get<float>(), home.x, 1e-3);
    EXPECT_NEAR(column[1]["y"].get<float>(), home.y, 1e-3);
    EXPECT_EQ(column[1]["layer"], "HAT");
    EXPECT_EQ(Table()["countMoves"], 2);

    // Turned up again by the next move, it counts as a newly opened card but pays nothing more.
    Tap(4, 1);
    EXPECT_TRUE(Table()["columns"][0][0]["faceUp"].get<bool>());
    EXPECT_EQ(paid, 1);
}

TEST_F(TableUndo, Undo_KingIntoAnEmptyColumnFreesTheSlotForAKingAgain)
{
    Deal(9);
    Arrange({ { { 3, 1, false }, { 13, 3 } }, {}, { { 5, 2 } } });
    Tap(13, 3);
    ASSERT_EQ(Ids(Table()["columns"][1]), (std::vector<std::pair<int, int>> { { 13, 3 } }));
    Undo();
    nlohmann::json table = Table();
    EXPECT_TRUE(table["columns"][1].empty());
    EXPECT_EQ(Ids(table["columns"][0]), (std::vector<std::pair<int, int>> { { 3, 1 }, { 13, 3 } }));
    EXPECT_FALSE(Controller().hori[1]->isLock);
    // The hint is worked out again as well. Columns count from 0 in hori and from 1 in newcol, so
    // hori[1] and newcol 2 are the same column.
    EXPECT_EQ(table["columns"][0][1]["drop"]["newcol"], 2);
    Tap(13, 3);
    EXPECT_EQ(Ids(Table()["columns"][1]), (std::vector<std::pair<int, int>> { { 13, 3 } }));
}

TEST_F(TableUndo, Undo_AceBackOnItsFoundationLocksThatFoundationAgain)
{
    Deal(9);
    Arrange({ { { 2, 3 } }, {}, { { 1, 2 } } }, { { { 1, 1 } } });
    Drag(1, 1, { { "column", 1 } });
    ASSERT_EQ(Ids(Table()["columns"][0]), (std::vector<std::pair<int, int>> { { 2, 3 }, { 1, 1 } }));
    // With its ace gone, foundation 1 is open and the other ace is hinted there. After the undo
    // the hint has to move on to foundation 2.
    ASSERT_EQ(Table()["columns"][2][0]["drop"]["newcol"], 1);

    Undo();
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["foundations"][0]), (std::vector<std::pair<int, int>> { { 1, 1 } }));
    EXPECT_EQ(Ids(table["columns"][0]), (std::vector<std::pair<int, int>> { { 2, 3 } }));
    EXPECT_TRUE(Controller().tar[0]->isLock);
    EXPECT_EQ(table["columns"][2][0]["drop"]["newcol"], 2);
    Drag(1, 2, { { "foundation", 1 } });
    EXPECT_EQ(Ids(Table()["foundations"][0]), (std::vector<std::pair<int, int>> { { 1, 1 } }));
}

TEST_F(TableUndo, Undo_RunComesBackUnderItsOldCardForOneCharge)
{
    Deal(9);
    Arrange({ { { 9, 2, false }, { 8, 3 }, { 7, 1 }, { 6, 4 } }, { { 9, 1 } } });
    std::vector<engine::Vec3> homes;
    for (auto [rank, suit] : { std::pair { 8, 3 }, { 7, 1 }, { 6, 4 } })
        homes.push_back(FindCard(rank, suit)->temp_Pos);
    Tap(8, 3);
    ASSERT_EQ(Table()["columns"][1].size(), 4u);
    // Each of the three cards counts as a move, yet the run is recorded as one step. One undo
    // therefore brings it back for one charge and takes the counter from 3 to 4.
    ASSERT_EQ(Table()["countMoves"], 3);

    Undo();
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["columns"][0]),
        (std::vector<std::pair<int, int>> { { 9, 2 }, { 8, 3 }, { 7, 1 }, { 6, 4 } }));
    EXPECT_EQ(Ids(table["columns"][1]), (std::vector<std::pair<int, int>> { { 9, 1 } }));
    EXPECT_FALSE(table["columns"][0][0]["faceUp"].get<bool>());
    for (size_t i = 0; i < 3; ++i) {
        const auto& card = table["columns"][0][i + 1];
        EXPECT_NEAR(card["x"].get<float>(), homes[0].x, 1e-3);
        // Open cards lie 0.38 apart, so the six, at i = 2, rests 0.76 below the eight.
        EXPECT_NEAR(card["y"].get<float>(), homes[0].y - 0.38f * static_cast<float>(i), 1e-3);
        EXPECT_EQ(card["layer"], "HAT");
        EXPECT_EQ(card["col"], 1);
        EXPECT_EQ(card["locked"], i < 2) << i;
    }
    EXPECT_EQ(Charges(), 2);
    EXPECT_EQ(table["countMoves"], 4);
    EXPECT_EQ(table["undoSteps"], 0);
}

TEST_F(TableUndo, Undo_WithoutChargesNeedsAnEarnedVideo)
{
    Deal(9);
    DataManager::Instance().undoTimes(0);
    PressStock();
    nlohmann::json before = Table();
    // No reward has been set up yet, so the press makes one video request and ends with the step
    // still recorded and both buttons back on.
    Undo();
    nlohmann::json refused = Table();
    EXPECT_EQ(Ids(refused["waste"]), Ids(before["waste"]));
    EXPECT_EQ(refused["undoSteps"], 1);
    EXPECT_EQ(refused["countMoves"], 1);
    EXPECT_TRUE(Interactable(refused, "btn_Undo"));
    EXPECT_TRUE(Interactable(refused, "btn_Hint"));
    EXPECT_EQ(MaxAds::Instance().RewardedRequests(), 1);

    EarnVideos();
    Press("btn_Undo");
    // One second of video, then half a second each for the wait and the flight, with half a second
    // to spare.
    Do({ { "op", "wait" }, { "s", 2.5 } });
    nlohmann::json earned = Table();
    EXPECT_TRUE(earned["waste"].empty());
    EXPECT_EQ(earned["countMoves"], 2);
    // The video pays for this undo directly and leaves no charge behind.
    EXPECT_EQ(Charges(), 0);
}

TEST_F(TableUndo, Undo_StepThatCannotBeTakenBackCostsNothing)
{
    Deal(9);
    PressStock();
    // A draw whose card did not come from the stock: nothing the sequence could take back.
    Controller().listUndoInfo.back().from = PileRef { PileKind::Waste, 0 };
    nlohmann::json before = Table();
    Undo();
    nlohmann::json after = Table();
    EXPECT_EQ(Ids(after["waste"]), Ids(before["waste"]));
    // The step stays on the list, and neither a charge nor a video is spent on it.
    EXPECT_EQ(after["undoSteps"], 1);
    EXPECT_EQ(after["countMoves"], 1);
    EXPECT_EQ(Charges(), 3);
    EXPECT_EQ(MaxAds::Instance().RewardedRequests(), 0);
    EXPECT_TRUE(Interactable(after, "btn_Undo"));
}
