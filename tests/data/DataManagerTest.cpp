/*
 * Runs DataManager through start-up, the seven-day prize period, day changes, weighted draws,
 * scoring, undo and hint charges and the daily task record, on an engine clock that the tests move
 * by hand. A test usually edits the tables or the stored values first, then calls InitTables and
 * Init, because that order decides what a start finds. Results are checked both in the manager and
 * through SaveManager, so a value that is right in memory but not stored still fails. Count
 * returns a reference to a live counter, so only events raised after that call are seen.
 */
#include "data/SaveManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/data/DataTestSupport.h"

#include <limits>
#include <map>
#include <set>

namespace {

using datatest::DataTest;
using nlohmann::json;

// SetCard needs a component with a transform and nothing else, so an empty one can stand for a
// card.
class FakeCard : public engine::Component { };

class DataManagerTest : public DataTest {
protected:
    // Looked up on each call, so a test that resets the services halfway does not go on with a
    // reference taken before the reset.
    DataManager& economy() { return DataManager::Instance(); }

    // One tick of the switchboard's once-per-second clock.
    void Tick()
    {
        // Sixty frames move the clock by one second. They run first, so that UpdateCountDown
        // already sees the new time: from 23:59:58 the first tick sees 23:59:59.
        engine.RunFrames(60);
        economy().UpdateCountDown();
    }

    int64_t Now() { return engine.GetWallClock().UtcSeconds(); }

    void SetAllPieces(int n)
    {
        // AddPiecesNum only adds, so the difference to the wanted amount is passed: with 4 held
        // and n = 6 it adds 2. Gold and cash are left out, since clearing the prizes does not
        // touch them.
        for (const char* type : { "sonytv", "macbook", "lv", "samsung", "applepad", "dyson", "switch",
                 "philips", "gbp100ml", "rouge" })
            economy().AddPiecesNum(type, n - economy().GetPiecesAmount(type));
    }
    int SumOfPieces()
    {
        // A name the manager does not know reads as -1, so a misspelt type would lower the sum
        // instead of going unnoticed.
        int sum = 0;
        for (const char* type : { "sonytv", "macbook", "lv", "samsung", "applepad", "dyson", "switch",
                 "philips", "gbp100ml", "rouge" })
            sum += economy().GetPiecesAmount(type);
        return sum;
    }
};

TEST_F(DataManagerTest, DataManager_FirstStartOfAFreshInstall)
{
    InitTables();
    // The counters are connected before Init, because Init itself raises these events.
    int& cleared = Count(EventEnum::CLEAR_PIECES_ALL);
    int& undoUpdates = Count(EventEnum::UPDATE_UNDO_TIMES);
    int& hintUpdates = Count(EventEnum::UPDATE_POINT_HINT_TIMES);
    // A piece held with no period end stored: starting the first period has to clear it.
    SaveManager::Pieces_Dyson(7);

    economy().Init();

    EXPECT_EQ(SaveManager::Gold(), 3000);
    EXPECT_EQ(SaveManager::TotalDay(), 1);
    EXPECT_EQ(SaveManager::LastDay(), 5);
    // Seven days of 86400 seconds are 604800. The store keeps the end of the period as a time, the
    // manager keeps the seconds left.
    EXPECT_EQ(economy().giveaways7DayCountDown, 604800);
    EXPECT_EQ(SaveManager::Giveaways7Day(), std::to_string(Now() + 604800));
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 0);
    EXPECT_EQ(cleared, 1);
    // Three free charges and none held.
    EXPECT_EQ(economy().undoTimes(), 3);
    EXPECT_EQ(economy().pointHintTimes(), 3);
    EXPECT_EQ(undoUpdates, 1);
    EXPECT_EQ(hintUpdates, 1);
    EXPECT_EQ(SaveManager::HP(), 100);
}

TEST_F(DataManagerTest, DataManager_LaterInitsResetTheGameButNotTheRun)
{
    InitTables();
    // Stored before the first Init, so the total is 3 free plus 2 held, the 5 expected below.
    SaveManager::HeldUndoTimes(2);
    economy().Init();
    SaveManager::Privacy(1);
    SaveManager::Gold(120);
    economy().step = { 30, 12, 40 };
    economy().boxKeys = 0;
    economy().wheelRewardData = WheelRewardData {};
    economy().IsEverydayTask = true;
    // Ten seconds pass on the clock, but frames alone do not run the countdown. If the second Init
    // worked it out again from the stored end, it would come to 604790 and the comparison below
    // would fail.
    engine.RunFrames(600);
    int64_t countdown = economy().giveaways7DayCountDown;

    economy().Init();

    EXPECT_EQ(economy().step, StepReport {});
    EXPECT_EQ(economy().boxKeys, 3);
    EXPECT_FALSE(economy().wheelRewardData);
    EXPECT_EQ(economy().undoTimes(), 5);
    EXPECT_EQ(SaveManager::Gold(), 120)
        << "the 3000 gold of a first start is given only until the privacy notice";
    EXPECT_EQ(SaveManager::TotalDay(), 1);
    EXPECT_EQ(economy().giveaways7DayCountDown, countdown);
    EXPECT_TRUE(economy().IsEverydayTask);
}

TEST_F(DataManagerTest, DataManager_StoredPeriodEitherRunsOnOrStartsAgain)
{
    InitTables();
    // An end still ahead is kept, and the countdown is the distance to it, 1000 seconds, with the
    // pieces left as they are.
    SaveManager::Giveaways7Day(std::to_string(Now() + 1000));
    SaveManager::Pieces_Lv(4);
    economy().Init();
    EXPECT_EQ(economy().giveaways7DayCountDown, 1000);
    EXPECT_EQ(SaveManager::Pieces_Lv(), 4);

    // On regaining focus after the end has passed, a new period starts and the pieces go.
    engine.RunFor(1000);
    // The whole remainder is used up, 1000 - 1000 = 0, and zero seconds left already counts as
    // over.
    economy().Update7Day();
    EXPECT_EQ(economy().giveaways7DayCountDown, 604800);
    EXPECT_EQ(SaveManager::Giveaways7Day(), std::to_string(Now() + 604800));
    EXPECT_EQ(SaveManager::Pieces_Lv(), 0);

    // Text that is no number is treated like a period that has ended, not as an error.
    SaveManager::Giveaways7Day("not a time");
    SaveManager::Pieces_Lv(4);
    economy().Update7Day();
    EXPECT_EQ(economy().giveaways7DayCountDown, 604800);
    EXPECT_EQ(SaveManager::Pieces_Lv(), 0);
}

TEST_F(DataManagerTest, DataManager_CountdownReachingZeroStartsANewPeriodAtOnce)
{
    InitTables();
    // Three seconds left, so two ticks leave 1 and the third reaches the end.
    SaveManager::Giveaways7Day(std::to_string(Now() + 3));
    economy().Init();
    SetAllPieces(6);
    int& cleared = Count(EventEnum::CLEAR_PIECES_ALL);
    int& ticks = Count(EventEnum::UPDATE_COUNT_DOWN);

    Tick();
    Tick();
    EXPECT_EQ(economy().giveaways7DayCountDown, 1);
    // Ten prize types with 6 pieces each; nothing may be cleared while a second is left.
    EXPECT_EQ(SumOfPieces(), 60);
    Tick();

    // The tick that reaches zero already shows the new period, so 0 is not left standing until the
    // next tick.
    EXPECT_EQ(economy().giveaways7DayCountDown, 604800);
    EXPECT_EQ(SaveManager::Giveaways7Day(), std::to_string(Now() + 604800));
    EXPECT_EQ(SumOfPieces(), 0);
    EXPECT_EQ(cleared, 1);
    // The tick that starts the new period still raises its own update, and each of the three ticks
    // adds one to the play time.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(SaveManager::TotalPlayTimes(), 3);
}

TEST_F(DataManagerTest, DataManager_MidnightWhilePlayingRefillsStaminaAndCountsADay)
{
    InitTables();
    // Set before Init, so that the start records the 5th as the current day and the change comes
    // two ticks later.
    engine.GetWallClock().SetLocal({ 2024, 3, 5, 23, 59, 58 });
    economy().Init();
    // Set after Init, because a first start fills the stamina to 100 and would hide the refill.
    SaveManager::HP(40);

    Tick(); // 23:59:59
    EXPECT_EQ(SaveManager::HP(), 40);
    EXPECT_EQ(SaveManager::TotalDay(), 1);
    Tick(); // 00:00:00 on the 6th
    EXPECT_EQ(SaveManager::HP(), 100);
    EXPECT_EQ(SaveManager::TotalDay(), 2);
    EXPECT_EQ(SaveManager::LastDay(), 6);
    // One more tick on the 6th shows that the new day is counted once and not on each tick after
    // midnight.
    Tick();
    EXPECT_EQ(SaveManager::TotalDay(), 2);
}

TEST_F(DataManagerTest, DataManager_StartingOnANewDayCountsItWithoutARefill)
{
    InitTables();
    // The stored day is the 4th and the clock stands on the 5th, so Init counts the day, 9 + 1 =
    // 10. The tick after it must find the day already recorded, or it would count again and refill
    // the stamina.
    SaveManager::LastDay(4);
    SaveManager::TotalDay(9);
    SaveManager::HP(40);
    economy().Init();
    Tick();
    EXPECT_EQ(SaveManager::TotalDay(), 10);
    EXPECT_EQ(SaveManager::HP(), 40);
}

TEST_F(DataManagerTest, DataManager_APeriodEndMoreThanSevenDaysAheadStartsANewPeriod)
{
    // The limit is inclusive: an end exactly 604800 seconds ahead is kept, one second more is not.
    // The two extreme 64-bit values check that the distance to the present is judged correctly
    // even where a plain subtraction could overflow.
    struct Case {
        std::string storedEnd;
        bool kept;
    };
    // Set while the device clock was years ahead, then the clock was put right.
    const Case cases[] = {
        { std::to_string(Now() + 604800), true },
        { std::to_string(Now() + 604801), false },
        { std::to_string(Now() + 120'000'000), false },
        { "9223372036854775807", false },
        { "-9223372036854775808", false },
    };
    InitTables();
    economy().Init();
    // No frame runs inside the loop, so Now() stays what it was when the cases were built and the
    // one-second boundary holds.
    for (const Case& c : cases) {
        SaveManager::Giveaways7Day(c.storedEnd);
        SaveManager::Pieces_Lv(4);
        economy().Update7Day();
        // Kept and replaced periods both show 604800 here, so only the pieces and the stored end
        // below tell them apart.
        EXPECT_EQ(economy().giveaways7DayCountDown, 604800) << c.storedEnd;
        EXPECT_EQ(SaveManager::Pieces_Lv(), c.kept ? 4 : 0) << c.storedEnd;
        EXPECT_EQ(SaveManager::Giveaways7Day(), c.kept ? c.storedEnd : std::to_string(Now() + 604800))
            << c.storedEnd;
    }
}

TEST_F(DataManagerTest, DataManager_TheSameDayOfTheNextMonthIsANewDay)
{
    InitTables();
    economy().Init();
    SaveManager::HP(40);
    ASSERT_EQ(SaveManager::TotalDay(), 1);

    // The clock moves on by a month to the day while the game runs.
    engine.GetWallClock().SetLocal({ 2024, 4, 5, 12, 0, 0 });
    // From 5 March to 5 April the day of the month is the same, so comparing LastDay alone would
    // miss the change.
    Tick();
    EXPECT_EQ(SaveManager::HP(), 100);
    EXPECT_EQ(SaveManager::TotalDay(), 2);
    EXPECT_EQ(SaveManager::LastDay(), 5) << "LastDay keeps the day of the month";

    // A new run another month later to the day.
    ResetServices();
    // The stored values outlive the reset, which is why the day count goes on from 2 to 3. Init
    // counts the day, and the tick after it must not count it again.
    InitTables();
    engine.GetWallClock().SetLocal({ 2024, 5, 5, 9, 0, 0 });
    economy().Init();
    EXPECT_EQ(SaveManager::TotalDay(), 3);
    Tick();
    EXPECT_EQ(SaveManager::TotalDay(), 3);
}

TEST_F(DataManagerTest, DataManager_MainRewardFollowsTheWeightRegions)
{
    // Weights gold 4, cash 3, tokens 2, keys 1: r runs 1..9, gold 1-4, cash 5-7, tokens 8-9, keys never.
    InitTables();
    // A fixed seed makes the draws the same on each run.
    engine::Random::InitState(7);
    std::map<TYPE, int> kinds;
    std::set<int> gold;
    std::set<int> cash;
    // Nine possible values of r, about 1000 draws for each.
    constexpr int kDraws = 9000;
    for (int i = 0; i < kDraws; ++i) {
        RewardItem item = economy().GetMainReward();
        ++kinds[item.type];
        if (item.type == TYPE::Gold)
            gold.insert(item.num);
        if (item.type == TYPE::Cash)
            cash.insert(item.num);
        if (item.type == TYPE::AmazonToken) {
            EXPECT_EQ(item.num, 1);
        }
    }
    // One value of r is 1000 draws; an off-by-one boundary would move that many.
    EXPECT_NEAR(kinds[TYPE::Gold], 4000, 250);
    EXPECT_NEAR(kinds[TYPE::Cash], 3000, 250);
    EXPECT_NEAR(kinds[TYPE::AmazonToken], 2000, 250);
    EXPECT_EQ(kinds[TYPE::Keys], 0);
    // The sets are sorted, so their first and last elements are the smallest and largest amounts
    // drawn. With thousands of draws over ten amounts, both ends are practically certain to turn
    // up.
    EXPECT_EQ(*gold.begin(), 50);
    EXPECT_EQ(*gold.rbegin(), 59);
    EXPECT_EQ(*cash.begin(), 10);
    EXPECT_EQ(*cash.rbegin(), 19);
    EXPECT_EQ(SaveManager::Gold(), 0) << "a draw credits nothing";
}

TEST_F(DataManagerTest, DataManager_MainRewardUsesTheRowOfTheCashBalance)
{
    // The tables are edited before InitTables loads them. With cash and tokens at 0, the weights
    // are gold 4 and keys 1, so r runs 1..4 and each draw is gold. The maximum of 50 equals the
    // smallest amount, which fixes the number as well.
    tables["CollectList"][0]["goldRewardMax"] = 50;
    tables["CollectList"][0]["cashWeight"] = 0;
    tables["CollectList"][0]["amazonWeight"] = 0;
    // The second row cannot give gold, so the kind of reward shows which row was used.
    tables["CollectList"][1]["goldWeight"] = 0;
    // 1000 is the last balance that belongs to the first row; 1001 below is the first that belongs
    // to the second.
    SaveManager::Cash(1000);
    InitTables();
    engine::Random::InitState(3);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(economy().GetMainReward(), (RewardItem { TYPE::Gold, 50 }));
    SaveManager::Cash(1001);
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(economy().GetMainReward().type, TYPE::Gold);
}

TEST_F(DataManagerTest, DataManager_PieceDrawNeverPicksAZeroWeightFirstRow)
{
    // A draw that could start at 0 and compare with "less or equal" would pick this row in spite
    // of its weight.
    tables["PiecesList"][0]["weight"] = 0;
    InitTables();
    engine::Random::InitState(11);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 3000; ++i) {
        auto item = economy().GetRandomPieces();
        // Stops the test here when nothing was drawn, since the next line reads through the
        // result.
        ASSERT_TRUE(item);
        ++drawn[item->type];
        // The manager remembers the latest draw, and it must be the same item that was returned.
        EXPECT_EQ(economy().lastPiecesItem->type, item->type);
    }
    EXPECT_EQ(drawn.count("sonytv"), 0u);
    EXPECT_EQ(drawn.size(), 11u); // every other prize type
    EXPECT_EQ(SaveManager::Pieces_Macbook(), 0) << "a draw credits nothing";
}

TEST_F(DataManagerTest, DataManager_FirstPieceOfAPrizePaysItsFirstAmount)
{
    InitTables();
    struct Case {
        int first;
        int expectFirst;
        int expectLater;
    };
    // With a first amount of 5 the total goes 0, 5, 6. With -1 there is no special first amount,
    // so the usual 1 is paid both times and the total goes 0, 1, 2.
    for (const Case& c : { Case { 5, 5, 1 }, Case { -1, 1, 1 } }) {
        SCOPED_TRACE(c.first);
        SaveManager::Pieces_Switch(0);
        PiecesItem item { "switch", 1, 1, 0, c.first, 30 };
        economy().AddPiecesNumOfItem(item);
        EXPECT_EQ(SaveManager::Pieces_Switch(), c.expectFirst);
        economy().AddPiecesNumOfItem(item);
        EXPECT_EQ(SaveManager::Pieces_Switch(), c.expectFirst + c.expectLater);
    }
}

TEST_F(DataManagerTest, DataManager_PiecesCountWhereTheirTypeSays)
{
    InitTables();
    std::vector<std::string> added;
    auto adding = EventUtil::Connect<EventEnum::ADD_PIECES_ITEM>(
        [&](const std::string& type) { added.push_back(type); });
    int& cashUpdates = Count(EventEnum::UPDATE_CASH);

    economy().AddPiecesNum("gold", 100);
    economy().AddPiecesNum("cash", 25);
    economy().AddPiecesNum("rouge", 2);
    // Type names are case-sensitive: this one and the empty name credit nothing, so the pieces
    // stay at 2, but the event is still raised with the name as given.
    economy().AddPiecesNum("Rouge", 2);
    economy().AddPiecesNum("", 2);

    EXPECT_EQ(SaveManager::Gold(), 100);
    EXPECT_EQ(SaveManager::Cash(), 25);
    EXPECT_EQ(SaveManager::Pieces_Rouge(), 2);
    EXPECT_EQ(cashUpdates, 1);
    EXPECT_EQ(added, (std::vector<std::string> { "gold", "cash", "rouge", "Rouge", "" }));
    // -1 marks an unknown type, which keeps it apart from a known prize with no pieces.
    EXPECT_EQ(economy().GetPiecesAmount("Rouge"), -1);
    EXPECT_EQ(economy().GetPiecesAmount("cash"), 25);

    // Clearing the prizes leaves the wallet alone.
    economy().ClearPiecesAll();
    EXPECT_EQ(SaveManager::Pieces_Rouge(), 0);
    EXPECT_EQ(SaveManager::Gold(), 100);
    EXPECT_EQ(SaveManager::Cash(), 25);

    // A balance never wraps around.
    SaveManager::Gold(2147483000);
    // 2147483000 + 1000 is more than an int holds, so the balance stops at 2147483647.
    economy().AddPiecesNum("gold", 1000);
    EXPECT_EQ(SaveManager::Gold(), 2147483647);
}

TEST_F(DataManagerTest, DataManager_MovesScoreByWhereTheCardWentFrom)
{
    InitTables();
    economy().Init();
    auto* card = engine::GameObject::Create("card")->AddComponent<FakeCard>();
    int& steps = Count(EventEnum::STEP_ADD);
    struct Case {
        const char* what;
        int from;
        int to;
        bool moved;
        int startScore;
        int score;
        int totalGain;
        int moves;
    };
    // In the from and to columns 1 is the foundation, 2 the waste and 3 a column. Taking a card
    // back off the foundation costs 15, so 20 becomes 5, while 10 stops at 0 instead of -5. The
    // stored total only takes the gains, so it does not drop with the game's score.
    const Case cases[] = {
        { "waste to column", 2, 3, true, 0, 5, 5, 1 },
        { "waste to foundation", 2, 1, true, 0, 10, 10, 1 },
        { "column to foundation", 3, 1, true, 0, 10, 10, 1 },
        { "foundation to column", 1, 3, true, 20, 5, 0, 1 },
        { "foundation to column floored", 1, 3, true, 10, 0, 0, 1 },
        { "column to column", 3, 3, true, 0, 0, 0, 1 },
        { "pressed and put back", 2, 2, false, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        economy().step = { 0, 0, c.startScore };
        // Writing through the reference restarts the event counter for this case.
        steps = 0;
        // The stored total grows from case to case, so each case compares with its own starting
        // point.
        int total = SaveManager::TotalScore();
        card->transform().SetPosition({ 100, 200, 0 });
        // "down" remembers the card, its place and its position; "up" compares with them and
        // scores the move. The position therefore has to be set before each of the two calls.
        economy().SetCard(*card, c.from, "down");
        // A shake smaller than the stored precision is no move.
        card->transform().SetPosition(
            c.moved ? engine::Vec3 { 300, -40, 0 } : engine::Vec3 { 100.02f, 200, 0 });
        economy().SetCard(*card, c.to, "up");
        EXPECT_EQ(economy().step.stepScore, c.score);
        EXPECT_EQ(SaveManager::TotalScore() - total, c.totalGain);
        EXPECT_EQ(economy().step.stepNumber, c.moves);
        EXPECT_EQ(steps, c.moves);
    }

    // Releasing a card other than the one pressed counts nothing.
    auto* other = engine::GameObject::Create("other")->AddComponent<FakeCard>();
    // From 2 to 3 would be worth 5 points if the manager looked only at the places and not at
    // which card was released.
    economy().step = {};
    economy().SetCard(*card, 2, "down");
    other->transform().SetPosition({ 500, 500, 0 });
    economy().SetCard(*other, 3, "up");
    EXPECT_EQ(economy().step, StepReport {});
}

TEST_F(DataManagerTest, DataManager_TurnedCardsScoreAndAskForARatingOnce)
{
    InitTables();
    economy().Init();
    int rateUs = 0;
    // The hook stores a rating as soon as it is called, so the two further turns together may ask
    // only once.
    economy().openRateUsPanelHook = [&] {
        ++rateUs;
        SaveManager::FiveStar(1);
    };
    economy().OpenCard();
    EXPECT_EQ(rateUs, 0);
    economy().OpenCard();
    economy().OpenCard();
    EXPECT_EQ(rateUs, 1);
    // Three turned cards at 5 points each.
    EXPECT_EQ(economy().step.stepScore, 15);
    EXPECT_EQ(SaveManager::TotalScore(), 15);
}

TEST_F(DataManagerTest, DataManager_EndGameFlagsAndStoresTheBestResults)
{
    InitTables();
    economy().Init();
    int seconds = 95;
    // The hook captures seconds by reference, so changing the variable later changes the time of
    // the next game.
    economy().gameSecondsHook = [&] { return seconds; };
    // The fields are time, moves and score. The time is left at 0 because EndGame takes it from
    // the hook.
    economy().step = { 0, 120, 300 };
    // The returned report holds flags, not results: 1 where this game set a new best. With nothing
    // stored yet, all three are.
    EXPECT_EQ(economy().EndGame(), (StepReport { 1, 1, 1 }));
    EXPECT_EQ(SaveManager::BestReport(), R"({"stepTime":95,"stepNumber":120,"stepScore":300})");

    economy().Init();
    seconds = 80;
    economy().step = { 0, 130, 200 };
    // 80 seconds beat 95, but 130 moves are worse than 120 and 200 points worse than 300. The
    // stored report therefore mixes games: the time of this one with the moves and score of the
    // first.
    EXPECT_EQ(economy().EndGame(), (StepReport { 1, 0, 0 }));
    EXPECT_EQ(SaveManager::BestReport(), R"({"stepTime":80,"stepNumber":120,"stepScore":300})");

    // An unreadable stored report counts as no best yet.
    SaveManager::BestReport("{broken");
    EXPECT_EQ(economy().EndGame(), (StepReport { 1, 1, 1 }));
}

TEST_F(DataManagerTest, DataManager_FreeChargesGoFirstThenBoughtOnes)
{
    InitTables();
    // Lets one loop check both kinds of charge. The getter and the setter in SaveManager share a
    // name, and the type of the pointer, held or setHeld, picks the right overload.
    struct Pair {
        const char* name;
        int (*held)();
        void (*setHeld)(int);
        void (DataManager::*add)(int);
        bool (DataManager::*subtract)(int);
        int (DataManager::*count)() const;
        EventEnum event;
    };
    const Pair pairs[] = {
        { "undo", &SaveManager::HeldUndoTimes, &SaveManager::HeldUndoTimes, &DataManager::AddHeldUndoTimes,
            &DataManager::SubtractHeldUndoTimes, &DataManager::undoTimes, EventEnum::UPDATE_UNDO_TIMES },
        { "hint", &SaveManager::HeldPointHintTimes, &SaveManager::HeldPointHintTimes,
            &DataManager::AddHeldPointHintTimes, &DataManager::SubtractHeldPointHintTimes,
            &DataManager::pointHintTimes, EventEnum::UPDATE_POINT_HINT_TIMES },
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        // Gives each kind a new manager with its three free charges. The reference below is taken
        // only after this.
        ResetServices();
        p.setHeld(0);
        DataManager& economy = DataManager::Instance();
        economy.Init();
        // Connected after Init, which raises an update of its own that would make the count 7.
        int& updates = Count(p.event);
        (economy.*p.add)(2);
        EXPECT_EQ(p.held(), 2);
        EXPECT_EQ((economy.*p.count)(), 5);

        // The held count after each of five charges: three free ones leave it at 2, then the
        // bought ones bring it to 1 and 0.
        const int heldAfter[] = { 2, 2, 2, 1, 0 };
        for (int expected : heldAfter) {
            EXPECT_TRUE((economy.*p.subtract)(1));
            EXPECT_EQ(p.held(), expected);
        }
        EXPECT_FALSE((economy.*p.subtract)(1));
        EXPECT_EQ((economy.*p.count)(), 0);
        EXPECT_EQ(p.held(), 0);
        EXPECT_EQ(updates, 6) << "one for the purchase, one per charge spent, none for the refusal";
    }
}

TEST_F(DataManagerTest, DataManager_DailyTaskDatesRecordWinsOnceTheTaskStarted)
{
    InitTables();
    economy().Init();
    EXPECT_EQ(DataManager::TodayTaskKey(), "2024-03-05");
    engine.GetWallClock().SetLocal({ 2024, 11, 5, 9, 0, 0 });
    EXPECT_EQ(DataManager::TodayTaskKey(), "2024-11-05");

    // Without the started flag the call records nothing, neither in memory nor in the store.
    economy().AddEverydayTask();
    EXPECT_FALSE(economy().HasEverydayTask());
    EXPECT_EQ(SaveManager::EverydayTask(), "");

    economy().IsEverydayTask = true;
    economy().AddEverydayTask();
    // A second call on the same day adds a second entry; the list is not freed of duplicates, and
    // the day still reads as done.
    economy().AddEverydayTask();
    EXPECT_TRUE(economy().HasEverydayTask());
    EXPECT_EQ(SaveManager::EverydayTask(), R"(["2024-11-05","2024-11-05"])");
}

TEST_F(DataManagerTest, DataManager_TaskDoneOnFifteenthOfJanuaryLeavesFifthOfNovemberOpen)
{
    InitTables();
    economy().Init();
    // Without padding, 15 January and 5 November would both be written 2027115. The date keys are
    // padded and have dashes to keep them apart.
    engine.GetWallClock().SetLocal({ 2027, 1, 15, 9, 0, 0 });
    economy().IsEverydayTask = true;
    economy().AddEverydayTask();
    EXPECT_TRUE(economy().HasEverydayTask());

    engine.GetWallClock().SetLocal({ 2027, 11, 5, 9, 0, 0 });
    EXPECT_FALSE(economy().HasEverydayTask());
    // The check above used the list in memory; this reloads it, so the stored form has to keep the
    // two days apart as well.
    economy().ReadEverydayTask();
    EXPECT_FALSE(economy().HasEverydayTask()) << "as read back from the store";
}

// The entries older games wrote still count, and none of them marks a later day that the run
// together digits could also spell.
TEST_F(DataManagerTest, DataManager_OlderTaskDatesStillRead)
{
    struct Case {
        const char* entry;
        const char* date;
    };
    // Older entries are year, month and day without padding, so seven digits can be split in two
    // ways. 2024115 could be 1-15 or 11-5 and is read as January; 2024101 can only be 10-1,
    // because a day is not written 01. Month 13, a dashed date without padding and other text give
    // an empty string.
    const Case cases[] = {
        { "202435", "2024-03-05" },
        { "20241231", "2024-12-31" },
        { "2024101", "2024-10-01" },
        { "2024110", "2024-01-10" },
        { "2024115", "2024-01-15" },
        { "2024129", "2024-01-29" },
        { "2024131", "2024-01-31" },
        { "2024-11-05", "2024-11-05" },
        { "20241305", "" },
        { "2024-13-05", "" },
        { "2024-1-05", "" },
        { "2024", "" },
        { "yesterday", "" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataManager::TaskDateOf(c.entry), c.date) << c.entry;

    InitTables();
    // The second entry is a bare number, not a string. It has to be read too, as 19 January and
    // not 9 November, and it comes back as a string when the list is written again.
    SaveManager::EverydayTask(R"(["202435",2024119])");
    economy().Init();
    engine.GetWallClock().SetLocal({ 2024, 3, 5, 20, 0, 0 });
    EXPECT_TRUE(economy().HasEverydayTask());
    engine.GetWallClock().SetLocal({ 2024, 1, 19, 20, 0, 0 });
    EXPECT_TRUE(economy().HasEverydayTask());
    engine.GetWallClock().SetLocal({ 2024, 11, 9, 20, 0, 0 });
    EXPECT_FALSE(economy().HasEverydayTask());

    economy().IsEverydayTask = true;
    economy().AddEverydayTask();
    EXPECT_EQ(SaveManager::EverydayTask(), R"(["202435","2024119","2024-11-09"])");
}

TEST_F(DataManagerTest, DataManager_UnreadableTaskDatesReadAsNone)
{
    InitTables();
    // Not valid JSON, so the list reads as empty, and the start and the other counters carry on.
    SaveManager::EverydayTask("oops");
    economy().Init();
    EXPECT_FALSE(economy().HasEverydayTask());
    economy().AddTotalVideoAd();
    EXPECT_EQ(SaveManager::TotalVideoAd(), 1);
}

// Balances and charges edited out of range read as the nearest sound value, so the menu never shows
// a negative balance or a count that wrapped around.
TEST_F(DataManagerTest, DataManager_ChargesAndBalancesOutOfRangeReadAsTheNearestSoundValue)
{
    struct Case {
        const char* key;
        int64_t stored;
        int undoTimes;
        int pointHintTimes;
        int gold;
    };
    // Three free charges on top of 2147483647 would wrap around, so the total stays at that limit.
    // A stored 1 << 40 is first brought down to the int range. A held count of -4 reads as 0 and
    // leaves the 3 free ones, and a negative balance reads as 0.
    const Case cases[] = {
        { "SO_HeldUndoTimes_Key", 2147483647, 2147483647, 3, 3000 },
        { "SO_HeldPointHintTimes_Key", int64_t(1) << 40, 3, 2147483647, 3000 },
        { "SO_HeldUndoTimes_Key", -4, 3, 3, 3000 },
        { "SO_Gold", -5, 3, 3, 0 },
        { "SO_Gold", std::numeric_limits<int64_t>::min(), 3, 3, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        DataManager::ResetForTests();
        // Marks the privacy notice as seen; otherwise Init would give the 3000 gold of a first
        // start and cover the stored balance under test.
        store->SetInt("SO_PrivacyPanel_Key", 1);
        store->SetInt("SO_Gold", 3000);
        for (const char* key : { "SO_HeldUndoTimes_Key", "SO_HeldPointHintTimes_Key" })
            store->DeleteKey(key);
        // Written last, so that it replaces the ordinary values set just above; only this one key
        // is out of range in each case.
        store->SetInt(c.key, c.stored);
        economy().Init();
        EXPECT_EQ(economy().undoTimes(), c.undoTimes);
        EXPECT_EQ(economy().pointHintTimes(), c.pointHintTimes);
        EXPECT_EQ(SaveManager::Gold(), c.gold);
        // Spending has to work from the corrected count, and must not leave a negative number
        // held.
        EXPECT_TRUE(economy().SubtractHeldUndoTimes(1));
        EXPECT_GE(SaveManager::HeldUndoTimes(), 0);
    }
}

} // namespace
