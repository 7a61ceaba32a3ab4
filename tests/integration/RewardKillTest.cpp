/*
 * Runs the game as a separate process on a data folder, stops it by signal around the landing of
 * the guide's gift, and starts it again on the same folder. What the second process reports as its
 * store shows what reached the disk. The gift must be there exactly once, whether the stop came
 * before or after the landing.
 */
#include "GameProcess.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using nlohmann::json;

namespace {

class RewardKill : public ::testing::Test {
protected:
    // A fresh install through the launch bar and the privacy notice to the guide, closed: its gift
    // of 5000 cash is in the air, about 2.3 s from landing.
    static void CloseTheGuide(GameProcess& game)
    {
        game.Send({ { "op", "wait" }, { "s", 2.1 } });
        game.Send({ { "op", "wait" }, { "s", 6.5 } });
        game.Send({ { "op", "press" }, { "button", "playBtn" } });
        game.Send({ { "op", "press" }, { "button", "f_OnCloseBtn" } });
        game.Send({ { "op", "frames" }, { "n", 30 } });
    }

    TestFolder dataDir { "kill" };
};

TEST_F(RewardKill, GiftInTheAir_SurvivesAKillOrAQuitSignalAndIsPaidOnce)
{
    struct Case {
        const char* name;
        int signal;
        int exitStatus;
    };
    const Case cases[] = {
        { "kill -9", SIGKILL, 128 + SIGKILL },
        { "SIGTERM", SIGTERM, 0 },
        { "SIGINT", SIGINT, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the folder makes each case a first start again; otherwise the guide and the
        // gift would already be used up by the case before.
        std::filesystem::remove_all(dataDir);
        {
            GameProcess game(dataDir);
            CloseTheGuide(game);
            json store = game.Store();
            ASSERT_EQ(store["SO_GuidePanel_Key"], 1);
            ASSERT_EQ(store.value("SO_Cash", 0), 0) << "the test must stop the game mid-fly";
            EXPECT_EQ(game.Stop(c.signal), c.exitStatus);
        }
        // The first start has to pay the pending gift. The second shows that this payment was
        // itself saved before the SIGKILL and that its pending entry is gone, so 5000 does not
        // become 10000.
        for (int start = 0; start < 2; ++start) {
            GameProcess again(dataDir);
            json store = again.Store();
            EXPECT_EQ(store.value("SO_Cash", 0), 5000) << "start " << start;
            EXPECT_FALSE(store.contains("SO_PendingCredits")) << store.dump();
            EXPECT_EQ(again.Stop(SIGKILL), 128 + SIGKILL);
        }
    }
}

TEST_F(RewardKill, GiftLanded_IsNotPaidAgainAfterAKill)
{
    {
        GameProcess game(dataDir);
        CloseTheGuide(game);
        // Four seconds outlast the flight of about 2.3 s, so the kill comes after the credit.
        game.Send({ { "op", "wait" }, { "s", 4 } });
        ASSERT_EQ(game.Store()["SO_Cash"], 5000);
        game.Stop(SIGKILL);
    }
    GameProcess again(dataDir);
    EXPECT_EQ(again.Store()["SO_Cash"], 5000);
}

} // namespace
