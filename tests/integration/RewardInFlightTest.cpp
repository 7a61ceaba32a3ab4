/*
 * Puts a cash prize straight into DataManager and opens the result panel on it, so no wheel or
 * reel has to run first. The store is then read through the automation protocol frame by frame
 * until the pending credit appears, and once more after the payout has landed. Between the two
 * readings the amount must move from the pending list to the wallet.
 */
#include "GameSession.h"
#include "RewardsDriver.h"
#include "RunServices.h"
#include "ads/MaxAds.h"
#include "app/AutomationDriver.h"
#include "app/GameHost.h"
#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/RewardLedger.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using nlohmann::json;

namespace {

// The result panel's doubled payout, watched in the air: what a kill at that moment would leave
// for the next start is already in the store.
class RewardInFlight : public RewardsDriver {
protected:
    void SetUp() override
    {
        GameSession::Options options = GameSession::With(7, true);
        options.logLevel = "error";
        StartAtTable(options, 2);
    }

    json Store() { return Do({ { "op", "state" } })["store"]; }
};

TEST_F(RewardInFlight, ResultPanel_DoubledPayoutIsSavedWhileItFlies)
{
    WheelRewardData prize;
    prize.id = 3;
    ASSERT_TRUE(prize.SetType("cash"));
    prize.reward = 50;
    DataManager::Instance().wheelRewardData = prize;
    DataManager::Instance().wheelRewardDataMultiple = 3;
    UIManager::Instance->OpenResultPanbel();
    Do({ { "op", "frames" }, { "n", 2 } });
    Do({ { "op", "press" }, { "button", "get2Button" } });

    json store;
    // Stepping one frame at a time catches the entry before the fly lands. A null json contains no
    // key, so the loop starts without a first reading; it gives up after 600 frames.
    for (int frame = 0; frame < 60 * 10 && !store.contains("SO_PendingCredits"); ++frame) {
        Do({ { "op", "frames" }, { "n", 1 } });
        store = Store();
    }
    ASSERT_TRUE(store.contains("SO_PendingCredits")) << "the payout never started";
    json pending = json::parse(store["SO_PendingCredits"].get<std::string>());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]["type"], 0);
    // 50 from the prize, times the multiple 3, times 2 for the doubling button, gives 300.
    EXPECT_EQ(pending[0]["num"], 300) << "the doubled amount is what is kept";
    EXPECT_EQ(store.value("SO_Cash", 0), 0);

    Do({ { "op", "wait" }, { "s", 3 } });
    store = Store();
    EXPECT_EQ(store["SO_Cash"], 300);
    EXPECT_FALSE(store.contains("SO_PendingCredits"));
}

} // namespace
