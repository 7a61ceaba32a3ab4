/*
 * Plays small positions on a headless table and checks what they pay and record: the step score, a
 * special card's payout, the best time, the fewest moves and the move label. Arrange lays the
 * cards, Drag, Tap and PressStock play them through the driver, and the results are read from the
 * singletons, the store or the Table snapshot. In the moves test each offer meets the record the
 * earlier ones left, so their order matters.
 */
#include "TableTestFixture.h"
#include "engine/store/PlayerPrefs.h"
#include "table/CountTime.h"
#include "table/ScoreController.h"

TEST_F(TableTest, Score_TurningAFaceDownCardReportsItOnce)
{
    Deal(4);
    // The five can leave for the six in column 3, which uncovers the thirteen; column 2 stays
    // empty so that the thirteen can move later.
    Arrange({ { { 13, 4, false }, { 5, 1 } }, {}, { { 6, 3 } } });
    int before = DataManager::Instance().step.stepScore;
    Drag(5, 1, { { "column", 3 } });
    nlohmann::json table = Table();
    EXPECT_EQ(table["columns"][0][0]["faceUp"], true);
    EXPECT_EQ(DataManager::Instance().step.stepScore, before + 5);
    PressStock();
    Tap(13, 4);
    EXPECT_EQ(DataManager::Instance().step.stepScore, before + 5);
}

TEST_F(TableTest, Score_SpecialCardPaysOnceWhenTurnedUp)
{
    Deal(4);
    std::vector<engine::Vec3> flights;
    Controller().FlyIconHook = [&](int32_t, TYPE, engine::Vec3 from) { flights.push_back(from); };
    Arrange({ { { 13, 4, false }, { 5, 1 } }, {}, { { 6, 3 } } });
    Card* special = FindCard(13, 4);
    // Arrange clears this flag on the cards it places, so the mark has to come after it.
    special->isSpecialCard = true;
    special->SetSpecialCard();
    EXPECT_TRUE(flights.empty());
    Drag(5, 1, { { "column", 3 } });
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_NEAR(flights[0].x, -4.5f, 1e-3);
    EXPECT_FALSE(special->isSpecialCard);
    PressStock();
    Drag(13, 4, { { "column", 5 } });
    EXPECT_EQ(flights.size(), 1u);
}

TEST_F(TableTest, Score_BestTimeStoresOnlyWhatItBeats)
{
    struct Case {
        int storedMinute, storedSecond, minute, second, expectMinute, expectSecond;
    };
    // Minutes decide before seconds: 2:50 replaces 3:10 although 50 is more than 10. An equal or
    // slower time leaves the store alone, and 99:99 gives way to 5:59.
    const Case cases[] = {
        { 3, 20, 3, 10, 3, 10 },
        { 3, 10, 2, 50, 2, 50 },
        { 3, 10, 3, 10, 3, 10 },
        { 3, 10, 3, 20, 3, 10 },
        { 99, 99, 5, 59, 5, 59 },
    };
    Deal(4, 2);
    auto& store = engine::PlayerPrefs::Store();
    for (const Case& c : cases) {
        store.SetInt("Time_minute", c.storedMinute);
        store.SetInt("Time_second", c.storedSecond);
        CountTime::instance->minute = c.minute;
        CountTime::instance->second = c.second;
        ScoreController::instance->CheckBestTime();
        EXPECT_EQ(store.GetInt("Time_minute"), c.expectMinute) << c.minute << ":" << c.second;
        EXPECT_EQ(store.GetInt("Time_second"), c.expectSecond) << c.minute << ":" << c.second;
    }
    EXPECT_EQ(ScoreController::instance->GetTimeFromDevice(), "05:59");
}

TEST_F(TableTest, Score_FewerMovesAreStoredAndEqualOnesAreNot)
{
    Deal(4, 2);
    nlohmann::json store = Do({ { "op", "state" } })["store"];
    EXPECT_EQ(store["Moves"], 9999);
    EXPECT_EQ(store["Time_minute"], 99);
    EXPECT_EQ(store["Time_second"], 99);
    ScoreController& score = *ScoreController::instance;
    score.OfferResults(120);
    EXPECT_EQ(score.GetMovesFromDevice(), 120);
    score.OfferResults(120);
    score.OfferResults(130);
    EXPECT_EQ(score.GetMovesFromDevice(), 120);
    score.OfferResults(119);
    EXPECT_EQ(score.GetMovesFromDevice(), 119);
}

TEST_F(TableTest, Moves_LabelFollowsTheCounter)
{
    Deal(4);
    PressStock();
    PressStock();
    nlohmann::json table = Table();
    EXPECT_EQ(table["countMoves"], 2);
    EXPECT_EQ(table["movesLabel"], "2");
}
