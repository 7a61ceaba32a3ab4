/*
 * Checks that a reward is paid exactly once, whatever happens between earning it and showing it.
 * Add stores the reward under a pending key and returns a ticket, and Settle later moves that
 * reward into its wallet and removes it from the pending list. SettleWaiting retries rewards that
 * have no landing to wait for, while SettleAll pays whatever is left. The tests break this path by
 * resetting the ledger's memory, by making flushes fail and by storing malformed lists, then
 * compare the balances with the pending key.
 */
#include "data/RewardLedger.h"

#include "data/SaveManager.h"
#include "tests/data/DataTestSupport.h"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

using datatest::DataTest;

class RewardLedgerTest : public DataTest {
protected:
    // Looks at the raw store and tests for the key itself, so an empty list left behind would
    // still count as pending.
    [[nodiscard]] bool Pending() const { return store->HasKey("SO_PendingCredits"); }
    // A killed game's memory is gone; only the store is left for the next start.
    static void Restart() { RewardLedger::ResetForTests(); }
};

TEST_F(RewardLedgerTest, RewardLedger_RewardIsSavedBeforeItsFlyAndLeavesWithItsCredit)
{
    int& cashEvents = Count(EventEnum::UPDATE_CASH);
    int ticket = RewardLedger::Add({ TYPE::Cash, 5000 });
    EXPECT_TRUE(Pending());
    EXPECT_FALSE(store->HasUnflushedChanges()) << "the reward is on disk before the icons move";
    EXPECT_EQ(SaveManager::Cash(), 0) << "the wallet changes when the icons land";

    EXPECT_TRUE(RewardLedger::Settle(ticket));
    EXPECT_EQ(SaveManager::Cash(), 5000);
    EXPECT_FALSE(Pending()) << "a settled game leaves no key behind";
    EXPECT_FALSE(store->HasUnflushedChanges());
    EXPECT_EQ(cashEvents, 1);

    // Settling a paid ticket again reports success but changes nothing. The calls after it try the
    // other ways to pay twice, including a restart.
    EXPECT_TRUE(RewardLedger::Settle(ticket));
    RewardLedger::SettleAll();
    Restart();
    RewardLedger::SettleAll();
    EXPECT_EQ(SaveManager::Cash(), 5000) << "a reward is paid once";
    EXPECT_EQ(cashEvents, 1);
}

TEST_F(RewardLedgerTest, RewardLedger_NextStartPaysWhatAKilledGameLeftInTheAirOnce)
{
    SaveManager::Keys(1);
    (void)RewardLedger::Add({ TYPE::Gold, 30 });
    (void)RewardLedger::Add({ TYPE::Keys, 2 });
    (void)RewardLedger::Add({ TYPE::AmazonToken, 1 });
    // Called while the three rewards are still in flight, this must pass them over; otherwise
    // their landing would pay them a second time.
    RewardLedger::SettleWaiting();
    EXPECT_EQ(SaveManager::Gold(), 0) << "a reward still in the air is paid by its landing only";
    EXPECT_FALSE(RewardLedger::HasWaiting());

    Restart();
    // The new ledger knows these rewards only from the store. No landing will come for them, so
    // they now count as waiting.
    EXPECT_TRUE(RewardLedger::HasWaiting());
    RewardLedger::SettleAll();
    EXPECT_EQ(SaveManager::Gold(), 30);
    // One key was held before and the stored reward adds two.
    EXPECT_EQ(SaveManager::Keys(), 3);
    EXPECT_EQ(SaveManager::GetAmazonTimes(), 1);
    EXPECT_FALSE(Pending());

    Restart();
    RewardLedger::SettleAll();
    EXPECT_EQ(SaveManager::Gold(), 30);
    EXPECT_EQ(SaveManager::Keys(), 3);
}

TEST_F(RewardLedgerTest, RewardLedger_NonsenseInTheStoredListIsDroppedNotPaid)
{
    // A negative number, an unknown type and a bare string sit around one valid entry. The bad
    // ones are dropped one by one, so the entry of type 2, which is gold, still pays 7.
    SaveManager::PendingCredits(R"([{"ticket":1,"type":2,"num":-5},{"ticket":2,"type":9,"num":5},)"
                                R"("x",{"ticket":3,"type":2,"num":7}])");
    RewardLedger::SettleAll();
    EXPECT_EQ(SaveManager::Gold(), 7);
    EXPECT_EQ(SaveManager::GetAmazonTimes(), 0);
    EXPECT_FALSE(Pending());

    // Text that cannot be read as a list pays nothing, and the gold stays at 7.
    SaveManager::PendingCredits("not a list");
    RewardLedger::SettleAll();
    EXPECT_EQ(SaveManager::Gold(), 7);
}

// A disk that refuses writes at the start of the fly or at its landing: the wallet shows only
// what is saved, the reward is kept, and it is paid once the disk takes writes again.
TEST_F(RewardLedgerTest, RewardLedger_RefusedDiskKeepsTheRewardUntilItCanBeSaved)
{
    // In the first pass neither the pending entry nor the credit can be saved; in the second only
    // the credit is refused. Both have to end with one payment of 5000.
    for (bool refusedAtStart : { true, false }) {
        SCOPED_TRACE(refusedAtStart ? "refused at the start" : "refused at the landing");
        // Flushing has to work here, or the 5000 paid in the first pass could not be set back to
        // 0.
        store->SetFlushFails(false);
        SaveManager::Cash(0);
        store->SetFlushFails(refusedAtStart);
        int ticket = RewardLedger::Add({ TYPE::Cash, 5000 });
        store->SetFlushFails(true);
        EXPECT_FALSE(RewardLedger::Settle(ticket));
        EXPECT_EQ(SaveManager::Cash(), 0);
        // A refused landing turns the reward into a waiting one, so SettleWaiting can retry it
        // without a restart.
        EXPECT_TRUE(RewardLedger::HasWaiting());
        RewardLedger::SettleWaiting();
        EXPECT_EQ(SaveManager::Cash(), 0);

        store->SetFlushFails(false);
        RewardLedger::SettleWaiting();
        EXPECT_EQ(SaveManager::Cash(), 5000);
        EXPECT_FALSE(RewardLedger::HasWaiting());
        EXPECT_FALSE(Pending());
        RewardLedger::SettleAll();
        EXPECT_EQ(SaveManager::Cash(), 5000);
    }
}

// The refused credit must leave the stored pending entry in place. The restart discards the
// ledger's memory, so the 40 gold can come only from that entry.
TEST_F(RewardLedgerTest, RewardLedger_RewardRefusedAtLandingIsPaidAtTheNextStart)
{
    int ticket = RewardLedger::Add({ TYPE::Gold, 40 });
    store->SetFlushFails(true);
    EXPECT_FALSE(RewardLedger::Settle(ticket));
    store->SetFlushFails(false);
    Restart();
    RewardLedger::SettleAll();
    EXPECT_EQ(SaveManager::Gold(), 40);
}

// Start-up pays what a killed game left, however much, in one commit rather than one per reward.
TEST_F(RewardLedgerTest, RewardLedger_WaitingRewardsAreSettledInOneCommit)
{
    // The type is ticket % 4, so 500 tickets give each of the four types 125 rewards of 2, which
    // makes 250 in every wallet.
    std::string list = "[";
    for (int ticket = 1; ticket <= 500; ++ticket)
        list += (ticket > 1 ? "," : "")
            + fmt::format(R"({{"num":2,"ticket":{},"type":{}}})", ticket, ticket % 4);
    SaveManager::PendingCredits(list + "]");
    // Read after the list is stored, so that the difference counts only the flushes made by
    // SettleAll.
    int flushes = store->FlushCount();

    RewardLedger::SettleAll();

    EXPECT_EQ(store->FlushCount(), flushes + 1);
    EXPECT_EQ(SaveManager::Cash(), 250);
    EXPECT_EQ(SaveManager::GetAmazonTimes(), 250);
    EXPECT_EQ(SaveManager::Gold(), 250);
    EXPECT_EQ(SaveManager::Keys(), 250);
    EXPECT_FALSE(Pending());
}

// A prize shown at once (a key box, the balloon) that the disk refuses is kept, not lost, and paid
// once the disk takes writes again; a later prize joins it.
TEST_F(RewardLedgerTest, RewardLedger_RefusedPrizeIsPaidWhenTheDiskTakesItAgain)
{
    std::vector<std::string> announced;
    auto announcing = EventUtil::Connect<EventEnum::ADD_PIECES_ITEM>(
        [&](const std::string& type) { announced.push_back(type); });
    store->SetFlushFails(true);
    // The result tells whether the prize name is known, not whether the prize was saved: true
    // comes back even while the disk refuses writes.
    EXPECT_TRUE(RewardLedger::PayPrize("dyson", 2));
    EXPECT_TRUE(RewardLedger::PayPrize("gold", 50));
    EXPECT_FALSE(RewardLedger::PayPrize("no such prize", 1));
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 0) << "nothing is shown that is not saved";
    EXPECT_TRUE(RewardLedger::HasWaiting());
    RewardLedger::SettleWaiting();
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 0);
    // A refused prize is not announced either, so a listener never reacts to a balance that was
    // not saved.
    EXPECT_TRUE(announced.empty());

    store->SetFlushFails(false);
    // The later prize is paid along with the kept ones: 2 + 1 = 3 dyson pieces. The two are
    // announced separately, and both come before the gold.
    EXPECT_TRUE(RewardLedger::PayPrize("dyson", 1));
    RewardLedger::SettleWaiting();
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 3);
    EXPECT_EQ(SaveManager::Gold(), 50);
    EXPECT_FALSE(RewardLedger::HasWaiting());
    EXPECT_EQ(announced, (std::vector<std::string> { "dyson", "dyson", "gold" }));
    RewardLedger::SettleAll();
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 3) << "paid once";
}

} // namespace
