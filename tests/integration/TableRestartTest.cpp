/*
 * Checks what a restart or a new deal must reset and what it must keep. Look() takes a snapshot of
 * the dealt table, so a test can play on, restart and compare the second deal with the first.
 * Other tests watch the clock, the shuffle order and cards that are still moving when the restart
 * comes. Time passes only as frames are run, sixty to the second, so values read straight after a
 * call show its immediate effect, and waits are chosen to let motion end or to catch it midway.
 */
#include "TableTestFixture.h"
#include "ads/AdsSettings.h"
#include "ads/MaxAds.h"
#include "engine/ui/Button.h"

#include <functional>

namespace {

class TableRestart : public TableAdsTest {
protected:
    void Finish()
    {
        // The button is switched on by hand, so the finish can start from a table that still has
        // cards in the stock. The 360 frames give it six seconds to play out.
        Controller().btn_AutoComplete->gameObject().SetActive(true);
        Press("btn_AutoComplete");
        Frames(360);
    }

    // What a deal shows: each pile's cards, which face up, and which card is special.
    struct Deal {
        std::vector<std::vector<std::pair<int, int>>> columns;
        std::vector<std::vector<bool>> faceUp;
        std::vector<std::pair<int, int>> stock;
        // Look() searches only the columns for it, so a special card lying in the stock would
        // leave this empty.
        std::vector<std::pair<int, int>> special;
    };
    Deal Look()
    {
        nlohmann::json table = Table();
        Deal deal;
        for (const auto& column : table["columns"]) {
            deal.columns.push_back(Ids(column));
            std::vector<bool> up;
            for (const auto& card : column) {
                up.push_back(card["faceUp"].get<bool>());
                if (card["special"].get<bool>())
                    deal.special.emplace_back(card["rank"].get<int>(), card["suit"].get<int>());
            }
            deal.faceUp.push_back(up);
        }
        deal.stock = Ids(table["stock"]);
        return deal;
    }
};

} // namespace

TEST_F(TableRestart, Restart_AfterAWinDealsTheSameGameAgainAndTheSpecialCardPaysAgain)
{
    int paid = 0;
    // The struct Deal above hides the fixture's Deal() inside this class, so the call has to name
    // TableTest.
    TableTest::Deal(5);
    Controller().FlyIconHook = [&](int32_t, TYPE, engine::Vec3) { ++paid; };
    // Keeps every call rather than the last value, so the test can tell that the win showed the
    // panel exactly once and that the restart hid it.
    std::vector<bool> victory;
    Controller().PanelVictory = [&](bool shown) { victory.push_back(shown); };
    Deal first = Look();
    ASSERT_EQ(first.special.size(), 1u);
    // Two draws move cards from the stock to the waste, so an equal stock after the restart means
    // it was really put back.
    PressStock();
    PressStock();
    Finish();
    ASSERT_EQ(victory, std::vector<bool> { true });
    ASSERT_EQ(paid, 1);
    ASSERT_TRUE(Table()["celebration"]["shown"].get<bool>());

    // The 120 frames let the cards of the new deal come to rest. They are also two seconds of
    // play, which is why the clock below may read up to 2.
    Controller().f_RestartThisDeal();
    Frames(120);
    nlohmann::json table = Table();
    Deal again = Look();
    EXPECT_EQ(again.columns, first.columns);
    EXPECT_EQ(again.faceUp, first.faceUp);
    EXPECT_EQ(again.stock, first.stock);
    EXPECT_EQ(again.special, first.special);
    EXPECT_EQ(victory.back(), false);
    EXPECT_FALSE(table["celebration"]["shown"].get<bool>());
    EXPECT_FALSE(table["panelLock"].get<bool>());
    for (Card* card : Controller().FirstList)
        EXPECT_TRUE(card->gameObject().ActiveInHierarchy());
    for (const auto& column : table["columns"])
        EXPECT_EQ(column.back()["layer"], "HAT");
    EXPECT_EQ(table["countMoves"], 0);
    EXPECT_EQ(table["movesLabel"], "0");
    EXPECT_EQ(table["undoSteps"], 0);
    EXPECT_EQ(table["stockButton"], "back");
    for (const auto& foundation : table["foundations"])
        EXPECT_TRUE(foundation.empty());
    EXPECT_FALSE(Controller().tar[0]->isLock);
    EXPECT_FALSE(Clock()["isWin"].get<bool>());
    EXPECT_EQ(Clock()["minute"], 0);
    EXPECT_LE(Clock()["second"].get<int>(), 2);

    // With no undo steps left, the press must change nothing; a step surviving from the first game
    // would bring back its cards here.
    Press("btn_Undo");
    Frames(75);
    EXPECT_EQ(Table()["countMoves"], 0);
    PressStock();
    // The stock is listed with the next card to be drawn first.
    EXPECT_EQ(Ids(Table()["waste"]).back(), first.stock[0]);

    // The finish shows every face, which turns up the special card and pays it a second time.
    if (!AdsSettings::Current().loaded) {
        std::string error;
        ASSERT_TRUE(AdsSettings::Load(host->Settings().Root(), true, error)) << error;
    }
    // The rewarded video is set to be earned and to last one second. The seven seconds waited
    // below cover that and the six that Finish() allows.
    Do({ { "op", "ads" }, { "rewarded", "earn" }, { "video_s", 1 } });
    MaxAds::Instance().Init();
    Press("btn_AutoComplete");
    Do({ { "op", "wait" }, { "s", 7 } });
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(victory.back(), true);
}

TEST_F(TableRestart, Restart_ClockStartsAgainFromZeroAndKeepsItsWholeSeconds)
{
    TableTest::Deal(5);
    // 60 frames times 65 is 65 seconds, enough to carry the clock past its first minute so that
    // both minute and second have something to lose.
    Frames(60 * 65);
    ASSERT_EQ(Clock()["minute"], 1);
    int counted = Clock()["lastSecond"].get<int>();
    Controller().f_RestartThisDeal();
    // Read with no frame in between, so the zeros are exact. lastSecond is the exception that must
    // survive the restart unchanged.
    nlohmann::json clock = Clock();
    EXPECT_EQ(clock["minute"], 0);
    EXPECT_EQ(clock["second"], 0);
    EXPECT_EQ(clock["lastSecond"], counted);
}

TEST_F(TableRestart, NewDeal_TwoNewDealsGiveDifferentShuffles)
{
    TableTest::Deal(5);
    // Copies ranks and suits instead of card pointers, so an earlier order stays as it was when
    // the next deal changes the cards.
    auto order = [this] {
        std::vector<std::pair<int, int>> ids;
        for (Card* card : Controller().FirstList)
            ids.emplace_back(card->number, card->material);
        return ids;
    };
    auto first = order();
    // The pause panel and the win panel have separate handlers for a new deal, and each must
    // shuffle afresh.
    Controller().f_PausePanel_NewDeal();
    Frames(120);
    auto second = order();
    Controller().WinPanel_NewGame_function();
    Frames(120);
    auto third = order();
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(Table()["countMoves"], 0);
    EXPECT_EQ(Table()["undoSteps"], 0);
    EXPECT_EQ(Table()["countTimeShowHint"], 3);
}

TEST_F(TableRestart, GameController_StoreLinksOpenNothing)
{
    TableTest::Deal(5);
    // The buttons are not shown, as they have no address; their handlers still open nothing.
    engine::GameObject* controller = engine::GameObject::Find("GameController");
    ASSERT_TRUE(controller);
    for (const char* link : { "f_MoreAppsURL", "f_RateAppURL" }) {
        engine::Transform* button = controller->transform().Find(link);
        ASSERT_TRUE(button) << link;
        button->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    }
    EXPECT_TRUE(Do({ { "op", "state" } })["openedUrls"].empty());
}

TEST_F(TableRestart, Restart_StopsEverySettleAndFlightSoTheStockKeepsDrawing)
{
    // Each case sets cards moving and restarts while they are on their way; a card whose layer came
    // back later would lie over the stock button face up and take its presses.
    struct Case {
        const char* name;
        // Gets three cards of rising rank and alternating colour, such as 5/1, 6/3 and 7/2, lays
        // them out and returns while something is still moving. It must not wait for the table to
        // settle, or the restart would have nothing to stop.
        std::function<void(const C& low, const C& mid, const C& high)> play;
    };
    const Case cases[] = {
        { "a tapped card settling",
            [this](const C& low, const C& mid, const C&) {
                // The hint sends low onto mid in column 3, and five frames are too few for it to
                // settle.
                Arrange({ { low }, {}, { mid } });
                Do({ { "op", "tap_card" }, { "rank", low.rank }, { "suit", low.suit } });
                Frames(5);
            } },
        { "a run settling",
            [this](const C& low, const C& mid, const C& high) {
                // The run goes onto high, and the restart follows with no extra frames run here.
                Arrange({ { mid, low }, {}, { high } });
                Do({ { "op", "drag_card" }, { "rank", mid.rank }, { "suit", mid.suit },
                    { "to", { { "column", 3 } } } });
            } },
        { "an undo flying home",
            [this](const C& low, const C& mid, const C&) {
                // The move is played to its end first; the 40 frames then stop partway through the
                // undo's flight.
                Arrange({ { low }, {}, { mid } });
                Tap(low.rank, low.suit);
                Press("btn_Undo");
                Frames(40);
            } },
        { "a hint showing its move",
            [this](const C& low, const C& mid, const C&) {
                Arrange({ { low }, {}, { mid } });
                Press("btn_Hint");
                Frames(12);
            } },
    };
    for (const Case& c : cases) {
        TableTest::Deal(9);
        // Restocked for each case, since two of them spend an undo or a hint.
        DataManager::Instance().undoTimes(3);
        DataManager::Instance().pointHintTimes(3);
        // Three cards of the deal's stock that play onto each other, so the restart puts them back there.
        std::vector<Card*> stock(Controller().FirstList.begin() + 28, Controller().FirstList.end());
        // The deal's first 28 cards, 1 + 2 + ... + 7, fill the columns, so the stock starts at
        // index 28.
        Card *low = nullptr, *mid = nullptr, *high = nullptr;
        // The first match is kept, as low is set together with the other two. Aces are ruled out
        // for low because their hint is an empty foundation, not the card of the next rank.
        for (Card* a : stock)
            for (Card* b : stock)
                for (Card* d : stock)
                    if (!low && a->number >= 2 && b->number == a->number + 1 && d->number == b->number + 1
                        && a->DiffersInColour(*b) && b->DiffersInColour(*d)) {
                        low = a;
                        mid = b;
                        high = d;
                    }
        ASSERT_TRUE(low) << c.name;
        c.play(
            { low->number, low->material }, { mid->number, mid->material }, { high->number, high->material });
        Controller().f_RestartThisDeal();
        Frames(120);
        // Looked at only after 120 frames, so a settle or flight that outlived the restart has had
        // time to change a layer.
        for (Card* card : Controller().cards)
            EXPECT_EQ(card->Layer(), "Card") << c.name << ": " << card->number << " " << card->material;
        PressStock();
        Frames(30);
        PressStock();
        Frames(30);
        nlohmann::json table = Table();
        // Two cards show that both presses reached the stock button and neither was taken by a
        // card lying over it.
        EXPECT_EQ(table["waste"].size(), 2u) << c.name;
        EXPECT_EQ(table["touchLock"], "free") << c.name;
    }
}

TEST_F(TableRestart, Touch_ALockedCardOfTheStockNeverTakesTheTouchLock)
{
    TableTest::Deal(9);
    Card* card = Controller().cards.front();
    ASSERT_TRUE(card->isLock);
    ASSERT_FALSE(card->isBack);
    // Calls the handlers directly, without a screen position, so it is the card's own response to
    // a touch that is tested. The draw afterwards shows the table still accepts input.
    card->pointerDown();
    card->pointerUp();
    EXPECT_EQ(Table()["touchLock"], "free");
    PressStock();
    EXPECT_EQ(Table()["waste"].size(), 1u);
}
