/*
 * Plays the automatic finish and the hand-made win through and checks where the cards lie, what
 * was counted or charged, and when the victory panel was called for. DealAndWatch has to come
 * first: it deals, empties the record and puts a recorder in the controller's PanelVictory
 * callback, so the size of victory is the number of calls since that deal. A button press, a drag
 * or a tap then starts the sequence, and the tests run frames at 60 a second until its effects are
 * due.
 */
#include "TableTestFixture.h"
#include "ads/AdsSettings.h"
#include "ads/MaxAds.h"
#include "data/SaveManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/CountTime.h"
#include "table/FlyCard.h"

#include <set>

namespace {

// The automatic finish and the win, with the victory panel's showing recorded.
class TableFinish : public TableAdsTest {
protected:
    void DealAndWatch(int seed)
    {
        Deal(seed);
        // Emptied on each deal, so a test that deals several times counts the calls of each round
        // separately.
        victory.clear();
        Controller().PanelVictory = [this](bool shown) {
            victory.push_back({ shown, engine::Time::GameTime() });
        };
        // Shown by the third hint display in play; here straight away.
        Controller().btn_AutoComplete->gameObject().SetActive(true);
    }

    // Game time in seconds as the automation protocol reports it, on the same clock that stamps
    // the recorded calls.
    double Now() { return Do({ { "op", "state" } })["time"].get<double>(); }

    // The foundation slot each card lies on after a finish, by suit.
    void ExpectEveryCardOnItsSuitsFoundation()
    {
        // The suit of a foundation is read from its first card, so the suits may lie in any order
        // across the four. Call this only after the win, since it also expects the cards to be
        // hidden.
        CardController& t = Controller();
        for (Card* card : t.FirstList) {
            int k = 0;
            for (int n = 1; n <= 4 && k == 0; ++n)
                if (!t.targetN(n).empty() && t.targetN(n).front()->material == card->material)
                    k = n;
            // A failed assertion leaves only this helper, not the calling test; it keeps k = 0
            // from being used as an index.
            ASSERT_NE(k, 0) << card->number << " " << card->material;
            engine::Vec3 slot = t.tar[static_cast<size_t>(k - 1)]->transform().Position();
            engine::Vec3 p = card->transform().Position();
            EXPECT_NEAR(p.x, slot.x, 1e-3) << card->number << " " << card->material;
            EXPECT_NEAR(p.y, slot.y, 1e-3) << card->number << " " << card->material;
            EXPECT_FALSE(card->gameObject().ActiveSelf());
        }
    }

    struct Shown {
        bool shown;
        double at;
    };
    std::vector<Shown> victory;
};

std::vector<C> Suit(int suit, int upTo = 13)
{
    // Listed from the ace upwards, the order in which a foundation is built. With upTo 12 the king
    // is left out.
    std::vector<C> cards;
    for (int rank = 1; rank <= upTo; ++rank)
        cards.push_back({ rank, suit });
    return cards;
}

} // namespace

TEST_F(TableFinish, Finish_FirstPressOnAFreshDeviceIsFreeTheNextNeedsAVideo)
{
    DealAndWatch(5);
    // The free finish must still be unused, or the first press would test the wrong branch. It is
    // spent by the time of the win, when the value is 0.
    ASSERT_NE(SaveManager::GetAutoComplete(), 0);
    Press("btn_AutoComplete");
    EXPECT_TRUE(Table()["panelLock"].get<bool>());
    Frames(360);
    ASSERT_EQ(victory.size(), 1u);
    EXPECT_EQ(SaveManager::GetAutoComplete(), 0);
    EXPECT_EQ(MaxAds::Instance().RewardedRequests(), 0);
    EXPECT_FALSE(Table()["panelLock"].get<bool>());

    Controller().f_RestartThisDeal();
    Frames(120);
    Press("btn_AutoComplete");
    Frames(30);
    // The second press only asks for a video. Until one is earned nothing may move: no finish, no
    // counted move, and the stock still holds 52 - 28 = 24 cards.
    EXPECT_EQ(MaxAds::Instance().RewardedRequests(), 1);
    EXPECT_FALSE(Table()["finishing"].get<bool>());
    EXPECT_EQ(Table()["countMoves"], 0);
    EXPECT_EQ(Table()["stock"].size(), 24u);

    // From here videos are earned, so the same press leads to a second request and then to the
    // finish.
    EarnVideos();
    Press("btn_AutoComplete");
    Do({ { "op", "wait" }, { "s", 1.5 } });
    EXPECT_TRUE(Table()["finishing"].get<bool>());
    EXPECT_EQ(MaxAds::Instance().RewardedRequests(), 2);
}

TEST_F(TableFinish, Finish_AcesOnOneAndThreeLeadTheOthersToTwoAndFour)
{
    DealAndWatch(5);
    Arrange({ { { 5, 2, false }, { 9, 4 } }, { { 1, 2 } } }, { { { 1, 3 } }, {}, { { 1, 1 } } });
    std::vector<std::pair<int, int>> others;
    // The two missing aces take the free foundations from left to right in the order of FirstList.
    // That order depends on the deal, so it is read here instead of being written down.
    for (Card* card : Controller().FirstList)
        if (card->number == 1 && (card->material == 2 || card->material == 4))
            others.emplace_back(1, card->material);
    Press("btn_AutoComplete");
    Frames(300);
    nlohmann::json table = Table();
    // Each pile lists just its ace even after the finish, because the flown cards are not added to
    // the foundations' lists. Their positions are checked separately below.
    EXPECT_EQ(Ids(table["foundations"][0]), (std::vector<std::pair<int, int>> { { 1, 3 } }));
    EXPECT_EQ(Ids(table["foundations"][1]), (std::vector<std::pair<int, int>> { others[0] }));
    EXPECT_EQ(Ids(table["foundations"][2]), (std::vector<std::pair<int, int>> { { 1, 1 } }));
    EXPECT_EQ(Ids(table["foundations"][3]), (std::vector<std::pair<int, int>> { others[1] }));
    ExpectEveryCardOnItsSuitsFoundation();
}

TEST_F(TableFinish, Finish_StockCardsFlyTooEachOnceAndTheMovesRiseBy53)
{
    int paid = 0;
    DealAndWatch(9);
    Controller().FlyIconHook = [&](int32_t, TYPE, engine::Vec3) { ++paid; };
    for (int i = 0; i < 3; ++i)
        PressStock();
    ASSERT_EQ(Table()["countMoves"], 3);
    Press("btn_AutoComplete");
    Frames(300);
    nlohmann::json table = Table();
    // Three draws and the finish's 53 make 56, and the label must show the same number.
    EXPECT_EQ(table["countMoves"], 56);
    EXPECT_EQ(table["movesLabel"], "56");
    // Every card flew once: its order is its rank, given by its one flight.
    for (const auto& card : table["stock"]) {
        EXPECT_EQ(card["order"], card["rank"]);
        EXPECT_TRUE(card["faceUp"].get<bool>());
    }
    EXPECT_EQ(table["stock"].size(), 52u);
    ExpectEveryCardOnItsSuitsFoundation();
    // The hook counts calls over the whole finish: one in total, not one per flown card.
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(table["buttons"]["btn_NextCard"]["shown"].get<bool>());
}

TEST_F(TableFinish, Finish_WithAllAcesUpTheFlightsTakeTwoPointSixSecondsAndTheVictoryFollows)
{
    DealAndWatch(5);
    Arrange({ { { 7, 2 } } }, { { { 1, 1 } }, { { 1, 2 } }, { { 1, 3 } }, { { 1, 4 } } });
    Press("btn_AutoComplete");
    double start = Now();
    // A value of -1 means not seen yet. Each moment is stored only the first time it is noticed,
    // and one that never comes stays at -1 and fails the comparison below.
    double label = -1;
    double won = -1;
    double celebrated = -1;
    // Sampled every frame from the game itself: a full snapshot per frame would only slow the test.
    for (int frame = 0; frame < 600 && celebrated < 0; ++frame) {
        host->Engine().Step();
        double now = engine::Time::GameTime();
        if (label < 0 && Controller().moves->GetText() == "53")
            label = now;
        if (won < 0 && CountTime::instance->isWin)
            won = now;
        if (celebrated < 0 && FlyCard::instance && FlyCard::instance->Flown() == 28)
            celebrated = now;
    }
    ASSERT_EQ(victory.size(), 1u);
    constexpr double kFrame = 1.0 / 60;
    // The press lands a frame before the reply.
    EXPECT_NEAR(label - start, 2.6 + 0.08, 2.5 * kFrame);
    EXPECT_NEAR(won - label, 0.6, 1.5 * kFrame);
    EXPECT_NEAR(victory[0].at - won, 1.0, 1.5 * kFrame);
    EXPECT_TRUE(victory[0].shown);
    // The 28th image sets off 0.02 s and 27 steps of 0.15 s after the celebration is shown.
    EXPECT_NEAR(celebrated - won, 0.02 + 27 * 0.15, 4 * kFrame);
    EXPECT_TRUE(Table()["celebration"]["shown"].get<bool>());
}

TEST_F(TableFinish, Win_ByHandStartsAtTheReleaseOfThe52ndCard)
{
    DealAndWatch(5);
    // Three full suits and twelve clubs are 51 cards, so the king's drop completes the table.
    Arrange({ { { 13, 4 } } }, { Suit(1), Suit(2), Suit(3), Suit(4, 12) });
    Do({ { "op", "drag_card" }, { "rank", 13 }, { "suit", 4 }, { "to", { { "foundation", 4 } } } });
    nlohmann::json state = Do({ { "op", "state" } });
    EXPECT_TRUE(state["clock"]["isWin"].get<bool>());
    EXPECT_TRUE(state["table"]["celebration"]["shown"].get<bool>());
    EXPECT_FALSE(state["table"]["foundations"][3].back()["shown"].get<bool>());
    EXPECT_EQ(state["store"]["Moves"], 1);
    // The win is already set at the release, but the panel follows a second later. 61 frames are
    // just over that second.
    EXPECT_TRUE(victory.empty());
    Frames(61);
    ASSERT_EQ(victory.size(), 1u);
    EXPECT_NEAR(victory[0].at - state["time"].get<double>(), 1.0, 1.5 / 60);
    // A later release cannot start a second win.
    Controller().CheckWin();
    Frames(120);
    EXPECT_EQ(victory.size(), 1u);
}

namespace {

// Each card of the deal lies exactly once in the list the finish flew.
void ExpectEachCardOnce(const nlohmann::json& stock)
{
    // The set drops duplicates, so both sizes are needed: one card twice in place of another gives
    // 52 and 51, an extra copy 53 and 52.
    std::set<std::pair<int, int>> distinct;
    for (const auto& card : stock)
        distinct.emplace(card["rank"].get<int>(), card["suit"].get<int>());
    EXPECT_EQ(stock.size(), 52u);
    EXPECT_EQ(distinct.size(), 52u);
}

} // namespace

TEST_F(TableFinish, Finish_PressedWhileAnUndoWaitsFliesEveryCardOnceAfterTheUndo)
{
    DealAndWatch(5);
    DataManager::Instance().undoTimes(3);
    PressStock();
    Frames(30);
    Press("btn_Undo");
    // Six frames are a tenth of a second, short enough for the undo to be still waiting when the
    // finish is pressed.
    Frames(6);
    Press("btn_AutoComplete");
    Frames(400);
    nlohmann::json table = Table();
    ASSERT_EQ(victory.size(), 1u);
    ExpectEachCardOnce(table["stock"]);
    ExpectEveryCardOnItsSuitsFoundation();
    // The draw, its undo, then the finish's 53.
    EXPECT_EQ(table["countMoves"], 55);
    EXPECT_EQ(DataManager::Instance().undoTimes(), 2);
    EXPECT_FALSE(table["buttons"]["btn_NextCard"]["shown"].get<bool>());
}

TEST_F(TableFinish, Finish_AnUndoVideoEarnedDuringTheFinishTakesNothingBack)
{
    DealAndWatch(5);
    EarnVideos();
    // With no undo left the press asks for a video instead, and the finish starts while that
    // request is open.
    DataManager::Instance().undoTimes(0);
    PressStock();
    Frames(30);
    Press("btn_Undo");
    ASSERT_EQ(MaxAds::Instance().RewardedRequests(), 1);
    Controller().OnAutoCompleteBtn();
    Do({ { "op", "wait" }, { "s", 7 } });
    nlohmann::json table = Table();
    ASSERT_EQ(victory.size(), 1u);
    ExpectEachCardOnce(table["stock"]);
    ExpectEveryCardOnItsSuitsFoundation();
    // One draw and 53 for the finish. An undo carried out late would have added a move and removed
    // the draw's record, so 54 and one remaining step show that none took place.
    EXPECT_EQ(table["countMoves"], 54);
    EXPECT_EQ(table["undoSteps"], 1);
}

TEST_F(TableFinish, Win_TheWinningMoveIsScoredAndFreesTheTouchLock)
{
    struct Case {
        const char* name;
        bool tap;
    };
    for (Case c : { Case { "dragged", false }, Case { "tapped", true } }) {
        DealAndWatch(5);
        Arrange({ { { 13, 4 } } }, { Suit(1), Suit(2), Suit(3), Suit(4, 12) });
        // The totals are read after the table is set up and compared as differences, so what the
        // earlier case added does not matter.
        int steps = DataManager::Instance().step.stepNumber;
        int score = DataManager::Instance().step.stepScore;
        if (c.tap)
            Do({ { "op", "tap_card" }, { "rank", 13 }, { "suit", 4 } });
        else
            Do({ { "op", "drag_card" }, { "rank", 13 }, { "suit", 4 }, { "to", { { "foundation", 4 } } } });
        ASSERT_TRUE(Clock()["isWin"].get<bool>()) << c.name;
        EXPECT_EQ(DataManager::Instance().step.stepNumber, steps + 1) << c.name;
        EXPECT_EQ(DataManager::Instance().step.stepScore, score + 10) << c.name;
        EXPECT_EQ(Table()["touchLock"], "free") << c.name;
        Frames(120);
        // Checked again two seconds later, as the win sequence must not count the winning move a
        // second time.
        EXPECT_EQ(DataManager::Instance().step.stepNumber, steps + 1) << c.name;
        EXPECT_EQ(victory.size(), 1u) << c.name;
    }
}
