/*
 * Checks the offerwall's ledger, from credits to bought boxes, coins and turntable spins, both in
 * a running game and across sudden ends of it. The Offerwall fixture plays one in-process session
 * and reads the ledger after each button. The OfferwallKill fixture runs the game as a separate
 * process, kills it at a chosen moment and starts it again on the same data folder, so what the
 * new start reports is what had been saved. Both first bring a returning player to the table,
 * since the panels are opened from there.
 */
#include "GameProcess.h"
#include "GameSession.h"
#include "RunServices.h"
#include "ads/OfferwallSDK.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using nlohmann::json;

namespace {

// The offerwall's boxes and turntable in the running game, headless, played through the automation
// protocol by a returning player at the table.
class Offerwall : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The services and the offerwall are shared by the sessions of a run, so they are reset
        // before the game is built and would otherwise carry over an earlier test's ledger.
        ResetRunServices();
        OfferwallSDK::ResetForTests();
        session = std::make_unique<GameSession>(7);
        Do({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
        Wait(2.1);
        Wait(6.5);
    }
    void TearDown() override
    {
        // The game is destroyed before the state it uses is reset.
        session.reset();
        OfferwallSDK::ResetForTests();
        ResetRunServices();
    }

    json Do(const json& command) { return session->Do(command); }
    void Wait(double s) { Do({ { "op", "wait" }, { "s", s } }); }
    // Panels pop in before their buttons hold still; taps count towards the reward offers, which the
    // player turns down.
    void Press(const std::string& button)
    {
        Do({ { "op", "press" }, { "button", button } });
        Wait(0.5);
        session->DeclineRewardOffers();
    }
    // Takes json rather than an int so that a test can send values that do not fit an int. The
    // frame afterwards lets the game run once before the ledger is read.
    void Credit(json credits)
    {
        Do({ { "op", "offerwall_credit" }, { "credits", credits } });
        Do({ { "op", "frames" }, { "n", 1 } });
    }
    json Ledger() { return session->State()["ads"]["offerwall"]; }
    json BoxPanel() { return Ledger()["boxPanel"]; }

    // Buys the box from the list, opens it and waits for the touch card; the award it shows.
    int OpenToTheCard(const std::string& buy)
    {
        Press("OpenPlatformListPanelBtn");
        Press(buy);
        EXPECT_EQ(BoxPanel()["stage"], "prepared");
        Press("getButton");
        Wait(2);
        json panel = BoxPanel();
        EXPECT_EQ(panel["stage"], "opened");
        EXPECT_TRUE(panel["touchCardButton"]);
        return panel["lastAwardCoin"].get<int>();
    }

    std::unique_ptr<GameSession> session;
};

TEST_F(Offerwall, CopperBox_TakesTheCreditsAndPaysOneCoinWhenCollected)
{
    Credit(1000);
    Press("OpenPlatformListPanelBtn");
    EXPECT_EQ(Ledger()["listPanel"]["creditsText"], "1000");
    Press("BuyCopperEvent");
    json ledger = Ledger();
    EXPECT_EQ(ledger["TotalCredits"], 0);
    EXPECT_EQ(ledger["CopperUsedCount"], 1);
    EXPECT_FALSE(ledger["listPanel"]["shown"]);
    EXPECT_EQ(ledger["boxPanel"]["lastBoxType"], "Copper");

    Press("getButton");
    Wait(2);
    EXPECT_EQ(BoxPanel()["awardCoinText"], "+1");
    // Opening the box shows the award without paying it; the coin is added by the press on the
    // touch card.
    EXPECT_EQ(Ledger()["TotalPlatformCoin"], 0);
    Press("touchCardButton");
    EXPECT_EQ(Ledger()["TotalPlatformCoin"], 1);
    EXPECT_EQ(session->State()["menu"]["coinText"], "1");
    // Nothing is pressed here: the box panel closes by itself after the coin is collected.
    Wait(4);
    EXPECT_FALSE(session->State()["panels"]["OfferwallBoxPanel"]);
    EXPECT_EQ(Ledger()["unopenedBox"], nullptr);
}

TEST_F(Offerwall, SilverBox_NeedsItsWholePriceAndOffersTheOfferwallWhenShort)
{
    // One credit short of the silver price of 5000. The refusal must leave all 4999 in place, so
    // that the single credit added later makes exactly 5000 and the purchase empties the balance.
    Credit(4999);
    Press("OpenPlatformListPanelBtn");
    Press("BuySilverEvent");
    json state = session->State();
    EXPECT_EQ(state["tip"]["text"], "Not enough stars");
    EXPECT_EQ(state["tip"]["no"], "Get Stars");
    EXPECT_EQ(state["tip"]["ok"], nullptr);
    EXPECT_EQ(state["ads"]["offerwall"]["TotalCredits"], 4999);
    EXPECT_EQ(state["ads"]["offerwall"]["SilverUsedCount"], 0);

    Press("noBtn");
    state = session->State();
    EXPECT_EQ(state["ads"]["showing"], "offerwall");
    EXPECT_FALSE(state["panels"]["OfferwallListPanel"]);
    // The offerwall must be closed before the box list can be used again.
    Do({ { "op", "press" }, { "button", "OfferwallClose" } });

    Credit(1);
    Press("OpenPlatformListPanelBtn");
    Press("BuySilverEvent");
    EXPECT_EQ(Ledger()["TotalCredits"], 0);
    EXPECT_EQ(Ledger()["SilverUsedCount"], 1);
    EXPECT_EQ(BoxPanel()["stage"], "prepared");
}

TEST_F(Offerwall, ForcedDraws_PayTheirBand)
{
    struct Case {
        const char* buy;
        int credits;
        int point;
        // The awards accepted for this draw point; a set, because some bands leave the exact
        // amount open.
        std::set<int> pays;
    };
    std::set<int> gold;
    for (int award = 100; award < 150; ++award)
        gold.insert(award);
    // The silver cases sit on the edges of the bands: 50 still pays 5, 51 already falls to 1 to 3,
    // and 100 pays 10. Gold pays 100 to 149 at both ends of the range, so its band does not depend
    // on the point.
    const Case cases[] = {
        { "BuySilverEvent", 5000, 50, { 5 } },
        { "BuySilverEvent", 5000, 51, { 1, 2, 3 } },
        { "BuySilverEvent", 5000, 100, { 10 } },
        { "BuyGoldEvent", 10000, 0, gold },
        { "BuyGoldEvent", 10000, 100, gold },
    };
    int coins = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buy) + " at " + std::to_string(c.point));
        // Copied for the lambda to hold by value, because the SDK keeps the function beyond this
        // pass of the loop.
        int point = c.point;
        OfferwallSDK::Instance().drawPoint = [point] { return point; };
        Credit(c.credits);
        int award = OpenToTheCard(c.buy);
        EXPECT_TRUE(c.pays.count(award)) << award;
        EXPECT_EQ(BoxPanel()["awardCoinText"], "+" + std::to_string(award));
        Press("touchCardButton");
        // One session plays all the cases and coins add up. After the first case the total is 5,
        // and after the second it is 6, 7 or 8.
        coins += award;
        EXPECT_EQ(Ledger()["TotalPlatformCoin"], coins);
        Wait(6);
        ASSERT_FALSE(session->State()["panels"]["OfferwallBoxPanel"]);
    }
}

// Leaving a bought box unopened gives nothing back: its use stays counted, no coin is paid, and no
// unopened box remains to be paid later.
TEST_F(Offerwall, BackBeforeOpening_ForfeitsTheBox)
{
    Credit(1000);
    Press("OpenPlatformListPanelBtn");
    Press("BuyCopperEvent");
    Press("OfferwallBoxPanel/backButton");
    Wait(0.5);
    json state = session->State();
    EXPECT_FALSE(state["panels"]["OfferwallBoxPanel"]);
    EXPECT_EQ(state["ads"]["offerwall"]["unopenedBox"], nullptr);
    EXPECT_EQ(state["ads"]["offerwall"]["TotalPlatformCoin"], 0);
    EXPECT_EQ(state["ads"]["offerwall"]["CopperUsedCount"], 1);
}

TEST_F(Offerwall, Turntable_SpinsForAHundredCoinsAndTellsWhenThereAreFewer)
{
    Do({ { "op", "set_store" }, { "key", "TotalPlatformCoin" }, { "int", 100 } });
    Press("OpenPlatformTurntablePanelBtn");
    EXPECT_EQ(Ledger()["turntable"]["coinText"], "100");
    // Sent without Press, whose half-second wait and declined offers would come between the tap
    // and the reading. The price must be gone and both buttons hidden as soon as the spin starts,
    // not when it ends.
    Do({ { "op", "press" }, { "button", "TurntableBox/playButton" } });
    json table = Ledger()["turntable"];
    EXPECT_EQ(Ledger()["TotalPlatformCoin"], 0);
    EXPECT_EQ(table["coinText"], "0");
    EXPECT_TRUE(table["spinning"]);
    EXPECT_FALSE(table["playButton"] || table["backButton"]);
    Wait(4);
    table = Ledger()["turntable"];
    EXPECT_FALSE(table["spinning"]);
    EXPECT_TRUE(table["playButton"] && table["backButton"]);

    // One coin below the price, the nearest balance that must be refused without being touched.
    Do({ { "op", "set_store" }, { "key", "TotalPlatformCoin" }, { "int", 99 } });
    Press("TurntableBox/playButton");
    json state = session->State();
    EXPECT_EQ(state["tip"]["text"], "Coins is less than 100");
    EXPECT_EQ(state["ads"]["offerwall"]["TotalPlatformCoin"], 99);
    EXPECT_FALSE(state["ads"]["offerwall"]["turntable"]["spinning"]);
    Wait(4);
    Press("TurntableBox/backButton");
    EXPECT_FALSE(session->State()["panels"]["TurntableBox"]);
}

TEST_F(Offerwall, BadCredits_AddNothing)
{
    Credit(300);
    // Negative amounts, one too large for 32 bits, and the largest 32-bit int, which is valid
    // alone but would overflow when added to the 300 already held (2147483947). Each must be
    // dropped whole, neither wrapped nor capped.
    for (const json& credits : { json(-5), json(-1000000), json(int64_t(99999999999)), json(2147483647) })
        Credit(credits);
    EXPECT_EQ(Ledger()["TotalCredits"], 300);
}

// Each test plays up to a chosen moment, kills the process so that no orderly shutdown can save
// anything, and reads the ledger from a new process on the same folder. GameProcess objects sit in
// inner blocks, so one is gone before the next opens the folder.
class OfferwallKill : public ::testing::Test {
protected:
    // Taps a button and lets its panel answer.
    static void Press(GameProcess& game, const std::string& button)
    {
        game.Send({ { "op", "press" }, { "button", button } });
        game.Wait(0.5);
    }
    static json Ledger(GameProcess& game) { return game.State()["ads"]["offerwall"]; }

    // A returning player at the table.
    static void ReachTable(GameProcess& game)
    {
        game.Send({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
        game.Send({ { "op", "set_store" }, { "key", "SO_GuidePanel_Key" }, { "int", 1 } });
        game.Wait(2.1);
        game.Wait(6.5);
    }
    void Credit(GameProcess& game, int credits)
    {
        game.Send({ { "op", "offerwall_credit" }, { "credits", credits } });
        game.Send({ { "op", "frames" }, { "n", 1 } });
    }
    // The ledger a fresh start of the game finds.
    json AfterRestart()
    {
        GameProcess again(dataDir);
        again.Wait(2.5);
        return Ledger(again);
    }

    // Belongs to the fixture and not to a process, so the saved data lasts through all the starts
    // of one test.
    TestFolder dataDir { "offerwall-kill" };
};

TEST_F(OfferwallKill, CreditsAndABoxJustBought_SurviveAKillAndTheBoxIsPaid)
{
    {
        GameProcess game(dataDir);
        ReachTable(game);
        Credit(game, 1500);
        ASSERT_EQ(Ledger(game)["TotalCredits"], 1500);
        game.Kill();
    }
    EXPECT_EQ(AfterRestart()["TotalCredits"], 1500);
    {
        GameProcess game(dataDir);
        ReachTable(game);
        Press(game, "OpenPlatformListPanelBtn");
        Press(game, "BuyCopperEvent");
        json ledger = Ledger(game);
        ASSERT_EQ(ledger["TotalCredits"], 500);
        ASSERT_EQ(ledger["boxPanel"]["stage"], "prepared");
        game.Kill();
    }
    // The first start finds the copper box unopened and pays its one coin. The second must find
    // the same total, which shows that the box was cleared along with the payment. Credits stay at
    // 1500 - 1000 = 500 both times.
    for (int start = 0; start < 2; ++start) {
        json ledger = AfterRestart();
        EXPECT_EQ(ledger["TotalCredits"], 500) << "start " << start;
        EXPECT_EQ(ledger["CopperUsedCount"], 1);
        EXPECT_EQ(ledger["TotalPlatformCoin"], 1) << "the box bought is paid once";
        EXPECT_EQ(ledger["unopenedBox"], nullptr);
    }
}

TEST_F(OfferwallKill, AnAwardShownOrCollected_IsPaidExactlyOnceAfterAKill)
{
    // The total the ledger should hold, built from the awards the cards showed because the silver
    // draw is not forced here. With awards of 5 and then 2 it would be 5 after the first restart
    // and 7 after the second.
    int shown = 0;
    {
        GameProcess game(dataDir);
        ReachTable(game);
        Credit(game, 10000);
        Press(game, "OpenPlatformListPanelBtn");
        Press(game, "BuySilverEvent");
        Press(game, "getButton");
        game.Wait(2);
        json panel = Ledger(game)["boxPanel"];
        ASSERT_EQ(panel["stage"], "opened");
        shown = panel["lastAwardCoin"].get<int>();
        // Killed with the award on the card but not collected. The next start must pay this same
        // amount and not draw a new one.
        game.Kill();
    }
    json ledger = AfterRestart();
    EXPECT_EQ(ledger["TotalPlatformCoin"], shown) << "the award the card showed";
    EXPECT_EQ(ledger["TotalCredits"], 5000);
    {
        GameProcess game(dataDir);
        ReachTable(game);
        Press(game, "OpenPlatformListPanelBtn");
        Press(game, "BuySilverEvent");
        Press(game, "getButton");
        game.Wait(2);
        int second = Ledger(game)["boxPanel"]["lastAwardCoin"].get<int>();
        Press(game, "touchCardButton");
        ASSERT_EQ(Ledger(game)["TotalPlatformCoin"], shown + second);
        shown += second;
        // Killed right after collecting, the opposite risk: the coins are already in the total, so
        // the next start must not pay the box again.
        game.Kill();
    }
    ledger = AfterRestart();
    EXPECT_EQ(ledger["TotalPlatformCoin"], shown);
    EXPECT_EQ(ledger["SilverUsedCount"], 2);
    EXPECT_EQ(ledger["unopenedBox"], nullptr);
}

TEST_F(OfferwallKill, CoinsPaidForASpin_StayPaidAfterAKill)
{
    {
        GameProcess game(dataDir);
        game.Send({ { "op", "set_store" }, { "key", "TotalPlatformCoin" }, { "int", 150 } });
        ReachTable(game);
        Press(game, "OpenPlatformTurntablePanelBtn");
        game.Send({ { "op", "press" }, { "button", "TurntableBox/playButton" } });
        ASSERT_EQ(Ledger(game)["TotalPlatformCoin"], 50);
        // Killed as the spin begins. The 100 coins were taken at the press, 150 - 100 = 50, and
        // the restart must neither return them nor take them twice.
        game.Kill();
    }
    EXPECT_EQ(AfterRestart()["TotalPlatformCoin"], 50);
}

} // namespace
