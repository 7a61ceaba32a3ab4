/*
 * Plays games against Statistics over an in-memory store and checks the record that Read builds
 * from it. A game is opened by BeginGame, may have its time and moves updated while it is open,
 * and is closed by one RecordWin or RecordLoss. The counters live in the store, so some tests
 * write or damage the keys directly and then look at what Read makes of them. The store can also
 * be told to fail its flush, which shows what a failed save leaves behind.
 */
#include "data/Statistics.h"

#include "engine/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// gtest builds a new fixture for each test, so every test starts from an empty store.
class StatisticsTest : public ::testing::Test {
protected:
    engine::MemoryStore store;
    // Must stay below the store it is built over, because members are initialized in the order
    // they are declared.
    Statistics statistics { store };

    // Plays one whole game. BeginGame has to come first, since a win with no open game is refused.
    // No finish is passed, so the win counts as played out and may set the bests.
    void Win(int seconds, int moves)
    {
        statistics.BeginGame();
        statistics.RecordWin(seconds, moves);
    }
    // The move count is fixed at 10, the figure the expected results show for a loss.
    void Lose(int seconds)
    {
        statistics.BeginGame();
        statistics.RecordLoss(seconds, 10);
    }
};

} // namespace

TEST_F(StatisticsTest, Statistics_CountsStreaksBestsAndTimesAcrossResults)
{
    Win(120, 90);
    Win(100, 110);
    Lose(30);
    Win(200, 80);
    StatisticsRecord record = statistics.Read();
    EXPECT_EQ(record.played, 4);
    EXPECT_EQ(record.won, 3);
    // The streak runs 1, 2, falls to 0 at the loss and ends at 1; the longest stays at 2.
    EXPECT_EQ(record.currentStreak, 1);
    EXPECT_EQ(record.longestStreak, 2);
    // The two bests are kept apart: the time comes from the second game, the moves from the
    // fourth. The loss, with 30 s and 10 moves, sets neither.
    EXPECT_EQ(record.bestTime, 100);
    EXPECT_EQ(record.fewestMoves, 80);
    EXPECT_EQ(record.WinRatePercent(), 75);
    // Wins alone are averaged: (120 + 100 + 200) / 3 = 140. The total below adds the 30 s of the
    // loss to those 420.
    EXPECT_EQ(record.AverageWinSeconds(), 140);
    EXPECT_EQ(record.TotalSeconds(), 450);
    EXPECT_EQ(record.lastResults,
        (std::vector<GameResult> {
            { true, 120, 90 }, { true, 100, 110 }, { false, 30, 10 }, { true, 200, 80 } }));
    EXPECT_FALSE(record.open);
    // Recording a result also flushes it, with no further call by the caller.
    EXPECT_FALSE(store.HasUnflushedChanges());
}

TEST_F(StatisticsTest, Statistics_OpenGameIsPlayedAndKeepsItsTimeUntilItsOneResult)
{
    statistics.BeginGame();
    statistics.UpdateOpenTime(42);
    StatisticsRecord open = statistics.Read();
    // A game counts as played from its beginning, before any result is known.
    EXPECT_EQ(open.played, 1);
    EXPECT_TRUE(open.open);
    // No result has been recorded yet, so these seconds come from the open game.
    EXPECT_EQ(open.TotalSeconds(), 42);
    EXPECT_FALSE(store.HasUnflushedChanges());

    EXPECT_TRUE(statistics.RecordLoss(42, 5));
    // A second result for the same game, or one for a game never begun, counts nothing.
    EXPECT_FALSE(statistics.RecordWin(50, 60));
    EXPECT_FALSE(statistics.RecordLoss(50, 60));
    StatisticsRecord closed = statistics.Read();
    EXPECT_EQ(closed.played, 1);
    EXPECT_EQ(closed.won, 0);
    EXPECT_EQ(closed.lastResults.size(), 1u);
    // The result's 42 s take the place of the open game's 42 s; adding both would give 84.
    EXPECT_EQ(closed.TotalSeconds(), 42);
}

TEST_F(StatisticsTest, Statistics_AnAutomaticWinCountsAsWonButSetsNoBestNorAverage)
{
    // Three hints and the paid finish on an untouched deal: a win in 24 s with no card moved.
    statistics.BeginGame();
    EXPECT_TRUE(statistics.RecordWin(24, 0, Finish::Automatic));
    StatisticsRecord first = statistics.Read();
    EXPECT_EQ(first.played, 1);
    EXPECT_EQ(first.won, 1);
    EXPECT_EQ(first.autoFinished, 1);
    EXPECT_EQ(first.currentStreak, 1);
    // In both bests 0 stands for none yet, so a win in 0 moves must not be stored as one.
    EXPECT_EQ(first.bestTime, 0);
    EXPECT_EQ(first.fewestMoves, 0);
    // The one win is automatic, which leaves no win to average over, and the answer is then 0.
    EXPECT_EQ(first.AverageWinSeconds(), 0);
    EXPECT_EQ(first.TotalSeconds(), 24);
    EXPECT_EQ(first.lastResults, (std::vector<GameResult> { { true, 24, 0, true } }));

    // A game played out sets the bests; a later automatic win, however quick, leaves them.
    Win(300, 120);
    statistics.BeginGame();
    statistics.RecordWin(10, 2, Finish::Automatic);
    StatisticsRecord record = statistics.Read();
    EXPECT_EQ(record.won, 3);
    EXPECT_EQ(record.autoFinished, 2);
    EXPECT_EQ(record.currentStreak, 3);
    EXPECT_EQ(record.bestTime, 300);
    EXPECT_EQ(record.fewestMoves, 120);
    // Of the three wins one was played out, so the average is 300 / 1. The total still takes in
    // all of them: 24 + 300 + 10 = 334.
    EXPECT_EQ(record.AverageWinSeconds(), 300);
    EXPECT_EQ(record.TotalSeconds(), 334);
    EXPECT_EQ(record.lastResults.back(), (GameResult { true, 10, 2, true }));
}

TEST_F(StatisticsTest, Statistics_AGameLeftOpenKeepsItsCardMovesForItsLoss)
{
    statistics.BeginGame();
    statistics.UpdateOpenGame(65, 31);
    // Updates the time alone; the 31 moves set by the call before must survive it.
    statistics.UpdateOpenTime(70);
    StatisticsRecord open = statistics.Read();
    EXPECT_EQ(open.openSeconds, 70);
    EXPECT_EQ(open.openMoves, 31);
    // The open game's own time and moves are handed back as its loss, so nothing of the abandoned
    // game is lost.
    statistics.RecordLoss(open.openSeconds, open.openMoves);
    StatisticsRecord closed = statistics.Read();
    EXPECT_EQ(closed.lastResults, (std::vector<GameResult> { { false, 70, 31 } }));
    EXPECT_EQ(closed.openMoves, 0);
    statistics.BeginGame();
    EXPECT_EQ(statistics.Read().openMoves, 0) << "a new game starts with no moves";
}

TEST_F(StatisticsTest, Statistics_AStoreFromBeforeAutomaticWinsReadsAsItDid)
{
    // Written by a build that knew neither the automatic wins nor the open game's moves.
    store.SetInt(Statistics::kPlayedKey, 5);
    store.SetInt(Statistics::kWonKey, 3);
    store.SetInt(Statistics::kBestTimeKey, 95);
    store.SetInt(Statistics::kFewestMovesKey, 88);
    store.SetInt(Statistics::kWonSecondsKey, 600);
    store.SetString(Statistics::kLastResultsKey, R"([{"won":true,"time":95,"moves":88}])");
    StatisticsRecord record = statistics.Read();
    EXPECT_EQ(record.autoFinished, 0);
    EXPECT_EQ(record.openMoves, 0);
    // With no automatic wins stored, all three wins share the time: 600 / 3 = 200.
    EXPECT_EQ(record.AverageWinSeconds(), 200);
    EXPECT_EQ(record.lastResults, (std::vector<GameResult> { { true, 95, 88 } }));
    // Only automatic results carry the new mark, so the list of the others is written as before.
    statistics.BeginGame();
    statistics.RecordLoss(5, 1);
    // The text is compared whole, so the order of the members and the lack of spaces are part of
    // the stored format.
    EXPECT_EQ(store.GetString(Statistics::kLastResultsKey),
        R"([{"won":true,"time":95,"moves":88},{"won":false,"time":5,"moves":1}])");
}

TEST_F(StatisticsTest, Statistics_KeepsOnlyTheLastTenResultsNewestLast)
{
    // Game i takes i seconds and i moves, so a result's seconds tell which game it was.
    for (int i = 1; i <= 12; ++i)
        Win(i, i);
    StatisticsRecord record = statistics.Read();
    // An assertion, because front and back below need a list that is not empty. Of twelve games
    // the first two have dropped out, leaving 3 to 12.
    ASSERT_EQ(record.lastResults.size(), Statistics::kLastResults);
    EXPECT_EQ(record.lastResults.front().seconds, 3);
    EXPECT_EQ(record.lastResults.back().seconds, 12);
    // The streak is counted apart from the list, so it goes past the ten results kept.
    EXPECT_EQ(record.longestStreak, 12);
}

TEST_F(StatisticsTest, Statistics_ResetZeroesEverythingAndForgetsTheOpenGame)
{
    Win(60, 70);
    statistics.BeginGame();
    ASSERT_TRUE(statistics.Reset());
    StatisticsRecord record = statistics.Read();
    EXPECT_EQ(record.played, 0);
    EXPECT_EQ(record.won, 0);
    EXPECT_EQ(record.bestTime, 0);
    EXPECT_TRUE(record.lastResults.empty());
    EXPECT_FALSE(record.open);
    // The game begun before the reset brings no win into the zeroed counters.
    EXPECT_FALSE(statistics.RecordWin(30, 40));
    EXPECT_EQ(statistics.Read().won, 0);
}

TEST_F(StatisticsTest, Statistics_FailedSaveLeavesTheCountersAsTheyWere)
{
    Win(60, 70);
    store.SetFlushFails(true);
    // The begun game would have made played 2 and set the open mark. When the flush fails, both
    // have to be taken back, not just reported.
    EXPECT_FALSE(statistics.BeginGame());
    store.SetFlushFails(false);
    StatisticsRecord record = statistics.Read();
    EXPECT_EQ(record.played, 1);
    EXPECT_FALSE(record.open);
}

TEST_F(StatisticsTest, Statistics_DamagedValuesReadAsTheNearestSoundOnes)
{
    // Plain function pointers, so the lambdas can capture nothing and get the store or the record
    // as an argument.
    struct Case {
        const char* name;
        void (*damage)(engine::MemoryStore&);
        void (*check)(const StatisticsRecord&);
    };
    const Case cases[] = {
        // The two wins still prove two games.
        { "text in a counter", [](engine::MemoryStore& s) { s.SetString(Statistics::kPlayedKey, "lots"); },
            [](const StatisticsRecord& r) { EXPECT_EQ(r.played, 2); } },
        { "negative counter", [](engine::MemoryStore& s) { s.SetInt(Statistics::kCurrentStreakKey, -4); },
            [](const StatisticsRecord& r) { EXPECT_EQ(r.currentStreak, 0); } },
        { "more wins than games", [](engine::MemoryStore& s) { s.SetInt(Statistics::kWonKey, 9); },
            [](const StatisticsRecord& r) { EXPECT_EQ(r.played, 9); } },
        { "huge counter", [](engine::MemoryStore& s) { s.SetInt(Statistics::kPlayedKey, int64_t(1) << 40); },
            [](const StatisticsRecord& r) { EXPECT_EQ(r.played, 2147483647); } },
        { "streak past the longest",
            [](engine::MemoryStore& s) { s.SetInt(Statistics::kCurrentStreakKey, 7); },
            [](const StatisticsRecord& r) { EXPECT_EQ(r.longestStreak, 7); } },
        { "malformed results",
            [](engine::MemoryStore& s) { s.SetString(Statistics::kLastResultsKey, "[{\"won\":1}"); },
            [](const StatisticsRecord& r) { EXPECT_TRUE(r.lastResults.empty()); } },
        // Sums and averages of a time edited to the top of the range neither wrap nor go negative.
        { "play time at the top of the range",
            [](engine::MemoryStore& s) {
                // Adding the loss's 300 s to the largest 64-bit value would overflow, so the sum
                // has to be held below it.
                s.SetInt(Statistics::kPlaySecondsKey, std::numeric_limits<int64_t>::max());
                Statistics(s).BeginGame();
                Statistics(s).RecordLoss(300, 5);
            },
            [](const StatisticsRecord& r) {
                // More than 32 bits must survive, so the time may not be cut down to an int.
                EXPECT_GT(r.playSeconds, int64_t(1) << 32);
                EXPECT_GT(r.TotalSeconds(), 0);
            } },
        { "won time at the top of the range",
            [](engine::MemoryStore& s) {
                s.SetInt(Statistics::kWonSecondsKey, std::numeric_limits<int64_t>::max());
                Statistics(s).BeginGame();
                Statistics(s).RecordWin(300, 5);
            },
            [](const StatisticsRecord& r) {
                EXPECT_GT(r.wonSeconds, int64_t(1) << 32);
                // The average is an int: the huge sum shared between three wins still passes its
                // range and stops at the largest int.
                EXPECT_EQ(r.AverageWinSeconds(), 2147483647);
            } },
        { "more automatic wins than wins",
            [](engine::MemoryStore& s) { s.SetInt(Statistics::kAutoFinishedKey, 7); },
            [](const StatisticsRecord& r) {
                // Automatic wins are held to the 2 wins there are. None is then left to average,
                // which gives 0.
                EXPECT_EQ(r.autoFinished, 2);
                EXPECT_EQ(r.AverageWinSeconds(), 0);
            } },
        { "an automatic mark that is no flag",
            [](engine::MemoryStore& s) {
                // One bad member drops the whole list, not just its row or the mark.
                s.SetString(Statistics::kLastResultsKey, R"([{"won":true,"time":5,"moves":1,"auto":3}])");
            },
            [](const StatisticsRecord& r) { EXPECT_TRUE(r.lastResults.empty()); } },
        { "results of the wrong kind",
            [](engine::MemoryStore& s) {
                s.SetString(Statistics::kLastResultsKey, R"([{"won":true,"time":-5,"moves":1}])");
            },
            [](const StatisticsRecord& r) { EXPECT_TRUE(r.lastResults.empty()); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a store of its own, so the damage of one cannot reach the next.
        engine::MemoryStore damaged;
        Statistics counters(damaged);
        // A win, a loss and a win: 3 played, 2 won, current and longest streak both 1. The
        // expected values in the cases rest on this.
        counters.BeginGame();
        counters.RecordWin(10, 20);
        counters.BeginGame();
        counters.RecordLoss(5, 5);
        counters.BeginGame();
        counters.RecordWin(10, 20);
        c.damage(damaged);
        // The same object reads again after the damage, so Read has to go to the store and not to
        // remembered values.
        c.check(counters.Read());
    }
}
