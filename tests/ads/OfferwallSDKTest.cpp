/*
 * Checks the offerwall ledger: credits come in and buy boxes that pay platform coins, and the
 * changes are kept in the store. A bought box stays recorded as unopened, with its award once
 * shown, until it is paid or forfeited, so a game that stops in between can still pay it once.
 * Tests steer the ledger through drawPoint, which fixes the drawn point, and through the store,
 * which lets them set up state and make a save fail.
 */
#include "ads/OfferwallSDK.h"

#include "ads/OfferwallCredits.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

class OfferwallSDKTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<engine::MemoryStore>();
        // PlayerPrefs takes ownership of the store, so a raw pointer is kept for the tests; it is
        // valid while that store stays installed.
        store = owned.get();
        engine::PlayerPrefs::Install(engine, std::move(owned));
        OfferwallSDK::ResetForTests();
        engine::Random::InitState(5);
    }
    void TearDown() override { OfferwallSDK::ResetForTests(); }

    static OfferwallSDK& Ledger() { return OfferwallSDK::Instance(); }
    [[nodiscard]] int64_t Stored(const char* key) const { return store->GetInt(key, -1); }
    void Put(const char* key, int64_t value)
    {
        store->SetInt(key, value);
        // Flushed at once, so that a later failing or missing flush concerns the ledger's change
        // and not this set-up.
        ASSERT_TRUE(store->Flush());
    }

    engine::Engine engine;
    engine::MemoryStore* store = nullptr;
};

TEST_F(OfferwallSDKTest, GetGoodsAward_PaysTheBandOfTheDrawnPoint)
{
    struct Case {
        const char* box;
        const std::vector<Goods> OfferwallSDK::*table;
        int point;
        std::set<int> pays;
    };
    // The silver rows sit on the borders of its bands: 0 and 50 pay 5, 51 and 99 pay 1 to 3, and
    // 100 pays 10.
    const Case cases[] = {
        { "copper", &OfferwallSDK::CopperGoods, 0, { 1 } },
        { "copper", &OfferwallSDK::CopperGoods, 100, { 1 } },
        { "silver", &OfferwallSDK::SilverGoods, 0, { 5 } },
        { "silver", &OfferwallSDK::SilverGoods, 50, { 5 } },
        { "silver", &OfferwallSDK::SilverGoods, 51, { 1, 2, 3 } },
        { "silver", &OfferwallSDK::SilverGoods, 99, { 1, 2, 3 } },
        { "silver", &OfferwallSDK::SilverGoods, 100, { 10 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " at " + std::to_string(c.point));
        int point = c.point;
        Ledger().drawPoint = [point] { return point; };
        std::set<int> paid;
        // The award within a band is random too, so 200 draws are made to see each value of a band
        // such as 1 to 3.
        for (int i = 0; i < 200; ++i)
            paid.insert(Ledger().GetGoodsAward(Ledger().*c.table));
        EXPECT_EQ(paid, c.pays);
    }
}

TEST_F(OfferwallSDKTest, GetGoodsAward_DrawsEveryPointFromZeroToAHundredAndNoneBeyond)
{
    // Only the top point pays a silver box 10, so a 10 shows the draw reaches 100.
    std::set<int> silver;
    for (int i = 0; i < 20000; ++i)
        silver.insert(Ledger().OpenSilver());
    EXPECT_EQ(silver, (std::set<int> { 1, 2, 3, 5, 10 }));

    std::set<int> gold;
    for (int i = 0; i < 20000; ++i)
        gold.insert(Ledger().OpenGold());
    EXPECT_EQ(gold.size(), 50U);
    EXPECT_EQ(*gold.begin(), 100);
    EXPECT_EQ(*gold.rbegin(), 149) << "a gold box never pays 150";

    const std::vector<Goods> shortTable { { 50, 7, 7, 60 } };
    // The point 61 lies outside the one band of this table, and an empty table has no band; both
    // pay 0.
    Ledger().drawPoint = [] { return 61; };
    EXPECT_EQ(Ledger().GetGoodsAward(shortTable), 0);
    EXPECT_EQ(Ledger().GetGoodsAward({}), 0);
}

TEST_F(OfferwallSDKTest, Credits_OnlyAWellFormedCreditAddsAndTheBalanceNeverGoesBelowZero)
{
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    struct Case {
        int64_t credit;
        int64_t total;
    };
    // A credit that would pass the 32-bit maximum is refused whole, not cut down: at 1000, kMost
    // changes nothing, kMost - 1000 lands exactly on the limit, and then even 1 is refused.
    const Case cases[] = {
        { 1000, 1000 },
        { -1, 1000 },
        { std::numeric_limits<int64_t>::min(), 1000 },
        { kMost, 1000 },
        { kMost - 1000, kMost },
        { 1, kMost },
    };
    for (const Case& c : cases) {
        OfferwallCredits::AddTotalCredits(c.credit);
        EXPECT_EQ(Stored(OfferwallSDK::kTotalCreditsKey), c.total) << c.credit;
    }
    Put(OfferwallSDK::kTotalCreditsKey, 300);
    EXPECT_TRUE(Ledger().ReduceTotalCredits(1000));
    EXPECT_EQ(Ledger().TotalCredits(), 0);
}

TEST_F(OfferwallSDKTest, Buy_TakesThePriceAndCountsTheBoxOnlyWhenSaved)
{
    Put(OfferwallSDK::kTotalCreditsKey, 16000);
    EXPECT_TRUE(Ledger().BuyCopper());
    EXPECT_TRUE(Ledger().BuySilver());
    EXPECT_TRUE(Ledger().BuyGold());
    EXPECT_EQ(Ledger().TotalCredits(), 0);
    EXPECT_EQ(Ledger().CopperUsedCount(), 1);
    EXPECT_EQ(Ledger().SilverUsedCount(), 1);
    EXPECT_EQ(Ledger().GoldUsedCount(), 1);

    Put(OfferwallSDK::kTotalCreditsKey, 5000);
    EXPECT_FALSE(Ledger().CanBuyGold());
    EXPECT_TRUE(Ledger().CanBuySilver());
    // With saving made to fail, the purchase must leave no trace: balance and count read as they
    // did before it.
    store->SetFlushFails(true);
    EXPECT_FALSE(Ledger().BuySilver());
    store->SetFlushFails(false);
    EXPECT_EQ(Ledger().TotalCredits(), 5000);
    EXPECT_EQ(Ledger().SilverUsedCount(), 1);
}

// Every change the player can see is on disk when the call returns, so a killed game keeps it.
TEST_F(OfferwallSDKTest, Ledger_LeavesNothingUnflushed)
{
    Put(OfferwallSDK::kTotalCreditsKey, 20000);
    // The order matters: BuyCopper supplies the box that ShowAward and CollectAward act on, and
    // BuyGold the one that ForfeitBox gives up.
    const std::pair<const char*, std::function<void()>> writes[] = {
        { "AddTotalCredits", [] { Ledger().AddTotalCredits(5); } },
        { "ReduceTotalCredits", [] { Ledger().ReduceTotalCredits(5); } },
        { "TotalPlatformCoin", [] { Ledger().TotalPlatformCoin(100); } },
        { "BuyCopper", [] { Ledger().BuyCopper(); } },
        { "ShowAward", [] { Ledger().ShowAward(1); } },
        { "CollectAward", [] { Ledger().CollectAward(1); } },
        { "BuyGold", [] { Ledger().BuyGold(); } },
        { "ForfeitBox", [] { Ledger().ForfeitBox(); } },
    };
    for (const auto& [name, write] : writes) {
        write();
        EXPECT_FALSE(store->HasUnflushedChanges()) << name;
    }
}

TEST_F(OfferwallSDKTest, UnopenedBox_IsPaidOnceWithTheAwardItShowed)
{
    Put(OfferwallSDK::kTotalCreditsKey, 15000);
    Put(OfferwallSDK::kTotalPlatformCoinKey, 7);
    ASSERT_TRUE(Ledger().BuySilver());
    EXPECT_EQ(Ledger().UnopenedBox(), BoxType::Silver);
    EXPECT_EQ(Ledger().UnopenedAward(), std::nullopt);
    ASSERT_TRUE(Ledger().ShowAward(3));
    // Settling pays the 3 that was shown, not a new draw: 7 + 3 = 10. It also clears the box, so
    // settling again pays 0.
    EXPECT_EQ(Ledger().SettleUnopenedBox(), 3);
    EXPECT_EQ(Ledger().TotalPlatformCoin(), 10);
    EXPECT_EQ(Ledger().UnopenedBox(), std::nullopt);
    EXPECT_EQ(Ledger().SettleUnopenedBox(), 0);
    EXPECT_EQ(Ledger().TotalPlatformCoin(), 10);

    // One that never showed its award draws it now; a second box bought meanwhile pays the first.
    Ledger().drawPoint = [] { return 100; };
    // Point 100 makes this silver box worth 10, and buying the copper box settles it first: 10 +
    // 10 = 20.
    ASSERT_TRUE(Ledger().BuySilver());
    ASSERT_TRUE(Ledger().BuyCopper());
    EXPECT_EQ(Ledger().TotalPlatformCoin(), 20);
    EXPECT_EQ(Ledger().UnopenedBox(), BoxType::Copper);

    // Leaving a box unopened gives it up.
    ASSERT_TRUE(Ledger().ForfeitBox());
    EXPECT_EQ(Ledger().SettleUnopenedBox(), 0);
    EXPECT_EQ(Ledger().TotalPlatformCoin(), 20);
}

TEST_F(OfferwallSDKTest, UnopenedBox_OfNoKnownKindPaysNothing)
{
    // Kind 3 matches no box, so the stored 500 is not paid, and its key is removed so that a later
    // box cannot inherit it.
    Put(OfferwallSDK::kUnopenedBoxKey, 3);
    Put(OfferwallSDK::kUnopenedAwardKey, 500);
    EXPECT_EQ(Ledger().SettleUnopenedBox(), 0);
    EXPECT_EQ(Ledger().TotalPlatformCoin(), 0);
    EXPECT_FALSE(store->HasKey(OfferwallSDK::kUnopenedAwardKey));
}

} // namespace
