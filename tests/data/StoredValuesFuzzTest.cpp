/*
 * Fills the store with random damage and runs the economy, the reward ledger and the statistics
 * over it. For each seed a Damage object overwrites the known keys, the singletons are reset, and
 * the readers then start up from what they find. The checks ask for no exact values, just for
 * ranges that must hold whatever was stored. The seed decides the draws, so the seed in a
 * failure's trace leads back to the failing store.
 */
#include "data/DataManager.h"
#include "data/RewardLedger.h"
#include "data/SaveManager.h"
#include "data/Statistics.h"
#include "tests/data/DataTestSupport.h"

#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using datatest::DataTest;

// Every key the economy reads back at start-up, as a damaged or hand-edited store may hold it.
const char* const kKeys[] = { "SO_Gold", "SO_Cash", "SO_Keys", "SO_GetAmazonTimes", "SO_HeldUndoTimes_Key",
    "SO_HeldPointHintTimes_Key", "SO_HP_Key", "SO_Pieces_Dyson", "SO_Pieces_Rouge", "SO_LastDay",
    "SO_LastDate", "SO_TotalDay", "SO_TotalScore", "SO_TotalPlayTimes_Key", "SO_PrivacyPanel_Key",
    "SO_Giveaways7Day_Key", "SO_EverydayTask_Key", "SO_BestReport", "SO_PendingCredits", "SO_Stats_Played",
    "SO_Stats_Won", "SO_Stats_CurrentStreak", "SO_Stats_LongestStreak", "SO_Stats_BestTime",
    "SO_Stats_FewestMoves", "SO_Stats_WonSeconds", "SO_Stats_PlaySeconds", "SO_Stats_LastResults",
    "SO_Stats_OpenGame", "SO_Stats_OpenSeconds" };

// Values chosen to hurt: the ends of every integer range, near misses, and texts that are almost
// what the game wrote, cut short, nested, or numbers no double holds.
class Damage {
public:
    // The standard fixes the sequence mt19937 gives for a seed, and the draws below use plain
    // remainders, not library distributions, whose results may differ between libraries.
    explicit Damage(uint32_t seed)
        : random(seed)
    {
    }

    // Half the draws take an edge value. The others are raw 32-bit draws from 0 to 4294967295,
    // about half of them too large for an int.
    int64_t Number()
    {
        static const int64_t kEdges[] = { 0, 1, -1, 2, 59, 60, 99, 100, std::numeric_limits<int32_t>::max(),
            std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::min(),
            int64_t(std::numeric_limits<int32_t>::max()) + 1, std::numeric_limits<int64_t>::max(),
            std::numeric_limits<int64_t>::min(), int64_t(1) << 40, 20240305, 1767225600 };
        if (Chance(2))
            return kEdges[Below(std::size(kEdges))];
        return static_cast<int64_t>(random());
    }

    std::string Text()
    {
        static const char* const kPieces[] = { "{", "}", "[", "]", ",", ":", "\"", "\"ticket\"", "\"type\"",
            "\"num\"", "\"won\"", "\"time\"", "\"moves\"", "\"stepTime\"", "\"stepNumber\"", "\"stepScore\"",
            "true", "null", "1e999", "-1e999", "0.5", "-7", "9223372036854775807", "18446744073709551616",
            "\"202435\"", "20240305", "\xff", "\\u0000", " " };
        // One text in four has the shape of a stored value, to get past the parser and reach the
        // checks on single members. The doubled braces in the formats are fmt's way of writing one
        // brace.
        if (Chance(4)) {
            // Something shaped like what the game stores, with damaged numbers.
            switch (Below(4)) {
            case 0:
                return fmt::format(
                    R"([{{"num":{},"ticket":{},"type":{}}}])", Literal(), Literal(), Literal());
            case 1:
                return fmt::format(R"([{{"won":true,"time":{},"moves":{}}}])", Literal(), Literal());
            case 2:
                return fmt::format(
                    R"({{"stepTime":{},"stepNumber":{},"stepScore":{}}})", Literal(), Literal(), Literal());
            default:
                return fmt::format(R"(["{}",{}])", Literal(), Literal());
            }
        }
        std::string text;
        // Joins 0 to 11 pieces, so the text can also be empty.
        for (size_t n = Below(12); n > 0; --n)
            text += kPieces[Below(std::size(kPieces))];
        return text;
    }

    // Each key has one chance in four of being deleted, one in four of holding text and two in
    // four of holding a number. Deleting matters because the store is reused from seed to seed.
    void Into(engine::MemoryStore& store)
    {
        for (const char* key : kKeys) {
            switch (Below(4)) {
            case 0:
                store.DeleteKey(key);
                break;
            case 1:
                store.SetString(key, Text());
                break;
            default:
                store.SetInt(key, Number());
                break;
            }
        }
        store.Flush();
    }

    // The remainder keeps the sign of the number, so this gives -99999 to 99999, and negative
    // times and moves are tried too.
    int Seconds() { return static_cast<int>(Number() % 100000); }

private:
    // Text and Literal call each other, which nests the damage. It dies out: a text leads to about
    // 2.5 / 4 / 3, or 0.2, further texts on average.
    std::string Literal() { return Chance(3) ? Text() : std::to_string(Number()); }
    // Gives 0 to n - 1; n must not be 0.
    size_t Below(size_t n) { return static_cast<size_t>(random() % n); }
    bool Chance(size_t oneIn) { return Below(oneIn) == 0; }

    std::mt19937 random;
};

class StoredValuesFuzzTest : public DataTest { };

// Thousands of damaged stores: every reader takes what it finds without a crash, an exception or an
// overflow (the sanitizers watch), and what the player is shown stays in its sound range.
TEST_F(StoredValuesFuzzTest, StoredValues_DamagedStoresReadAsSoundValues)
{
    InitTables();
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        SCOPED_TRACE(seed);
        Damage damage(seed);
        damage.Into(*store);
        // The resets come after the damage, so that the next Init starts from this seed's store
        // and not from the state of the seed before.
        DataManager::ResetForTests();
        RewardLedger::ResetForTests();

        DataManager& economy = DataManager::Instance();
        economy.Init();
        EXPECT_GE(economy.undoTimes(), 0);
        EXPECT_GE(economy.pointHintTimes(), 0);
        (void)economy.HasEverydayTask();
        (void)economy.ReadBestSteps();
        economy.UpdateCountDown();

        (void)RewardLedger::HasWaiting();
        // Settled before the balances are read, so the checks below also cover what the ledger
        // pays in.
        RewardLedger::SettleAll();
        for (int balance : { SaveManager::Gold(), SaveManager::Cash(), SaveManager::Keys(),
                 SaveManager::GetAmazonTimes(), SaveManager::HeldUndoTimes(), SaveManager::Pieces_Dyson() })
            EXPECT_GE(balance, 0);

        Statistics statistics(*store);
        StatisticsRecord before = statistics.Read();
        // Odd seeds record a win, even ones a loss. No game is begun here, so the result counts
        // when the damaged store reads as having one open.
        if (seed % 2)
            statistics.RecordWin(damage.Seconds(), damage.Seconds());
        else
            statistics.RecordLoss(damage.Seconds(), damage.Seconds());
        StatisticsRecord after = statistics.Read();
        // Checked before and after, since a sound reading could still be spoilt by adding a result
        // to it.
        for (const StatisticsRecord& record : { before, after }) {
            EXPECT_LE(record.won, record.played);
            EXPECT_GE(record.TotalSeconds(), 0);
            EXPECT_GE(record.AverageWinSeconds(), 0);
            EXPECT_GE(record.WinRatePercent(), 0);
            EXPECT_LE(record.WinRatePercent(), 100);
        }
        // Stops at the first bad seed, so that the output is not buried under later ones.
        if (HasFailure())
            break;
    }
}

} // namespace
