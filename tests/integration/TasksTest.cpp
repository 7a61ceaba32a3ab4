/*
 * Plays whole runs by pressing named buttons and reading the state snapshot, with time moved on by
 * frames or by a set local clock. StartRun opens a session on dataDir and waits for the table;
 * NextDeal and Win carry the run on. A quit followed by another StartRun meets the store the first
 * run left, because the folder is cleared once for each test and not for each run. A new deal
 * replaces the board and its panels, so the helpers look them up afresh, and an engine::Ref to the
 * old board that reads null marks the change.
 */
#include "GameSession.h"
#include "RewardsDriver.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "rewards/BalluteButtonPanel.h"
#include "shell/UIManager.h"
#include "table/CardController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Turns seconds into frame counts, as in kFps * 10 for a limit of ten seconds. StartRun leaves
// options.fps alone, so this has to match the rate the session runs at.
constexpr int kFps = 60;

} // namespace

// The daily task, the cash-out tasks and display with their guide and record, and the balloon, in
// the headless game driven through the automation protocol. A run can be restarted on the same
// player's store, as a player who quits and comes back.
class Tasks : public RewardsDriver {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        dataDir = std::filesystem::path(::testing::TempDir())
            / ("lk-tasks-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }

    void TearDown() override
    {
        // The session ends before its folder is removed, so it no longer works on files there. The
        // error code overload keeps a failed removal from throwing out of TearDown.
        session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // A new run on the player's store in the data folder, on a local day, up to the first
    // frame of the table; `before` runs at frame 0, before the game scene is built.
    void StartRun(const std::string& localTime, const std::function<void()>& before = {})
    {
        GameSession::Options options = GameSession::With(5, false);
        options.logLevel = "warn";
        options.dataDir = dataDir;
        ASSERT_TRUE(StartSession(options));
        // Set before any time passes, so the game scene is built on the given day and its first
        // reading of the date is the right one.
        Do({ { "op", "clock" }, { "local", localTime } });
        EarnVideos(2);
        if (before)
            before();
        Wait(2.1);
        // FramesUntil returns how many frames it took, where 0 means the condition held at once. A
        // negative result stands for the limit running out.
        ASSERT_GE(FramesUntil([] { return TableShown(); }, kFps * 10), 0);
    }

    // Hands back the raw reply unchecked, for commands a test expects to be refused, such as a
    // press on a button that is gone.
    json Try(const json& command) { return session->Send(command); }
    json State() { return Do({ { "op", "state" } }); }
    void SetInt(const std::string& key, int value)
    {
        Do({ { "op", "set_store" }, { "key", key }, { "int", value } });
    }
    void Screenshot(const std::string& name)
    {
        // Without LK_SHOTS the pictures go to the data folder and disappear with it in TearDown.
        std::filesystem::path shots
            = Env("LK_SHOTS").empty() ? dataDir : std::filesystem::path(Env("LK_SHOTS"));
        // A screenshot never replaces a file, so the last run's picture goes first.
        std::filesystem::remove(shots / ("tasks-" + name + ".png"));
        Do({ { "op", "screenshot" }, { "path", (shots / ("tasks-" + name + ".png")).string() } });
    }
    [[nodiscard]] static bool TableShown()
    {
        // Polled while one board is being replaced by the next, so each link is checked: the
        // board, its table and the controller can each be absent for some frames.
        UIManager* board = UIManager::Instance.get();
        engine::GameObject* table = board ? board->cardController.get() : nullptr;
        return table && table->ActiveInHierarchy() && CardController::instance;
    }
    [[nodiscard]] static BalluteButtonPanel* Balloon()
    {
        UIManager* board = UIManager::Instance.get();
        engine::GameObject* panel = board ? board->BalluteButtonPanel.get() : nullptr;
        // A panel that has been destroyed but is still referenced counts as no balloon.
        return panel && !panel->IsDestroyed() ? panel->GetComponent<BalluteButtonPanel>() : nullptr;
    }
    [[nodiscard]] static bool BalloonFlying()
    {
        BalluteButtonPanel* balloon = Balloon();
        return balloon && balloon->gameObject().ActiveInHierarchy();
    }

    // The next deal, as the settings panel starts it, up to the new table.
    void NextDeal()
    {
        // TableShown alone would hold at once for the table being left. Waiting for this reference
        // to read null as well proves that the old board is gone.
        engine::Ref<UIManager> old(UIManager::Instance.get());
        UIManager::Instance->PlayNext();
        ASSERT_GE(FramesUntil([&] { return !old.get() && TableShown(); }, kFps * 5), 0);
    }

    // The table's own win; the win sequence records the daily task.
    void Win()
    {
        // Declares the win directly instead of playing the deal out, then waits for the victory
        // panel, up to three seconds.
        CardController::instance->win();
        ASSERT_GE(
            FramesUntil([] { return UIManager::Instance->VictoryPanel->ActiveInHierarchy(); }, kFps * 3), 0);
    }

    // Opens the daily task panel afresh, so it reads the task state again.
    json DailyTask()
    {
        UIManager::Instance->EverydayTaskPanel->SetActive(false);
        UIManager::Instance->OpenEverydayTaskPanel();
        Frames(1);
        return State()["tasks"]["EverydayTaskPanel"];
    }

    // What the player holds of every prize type, the wallet's gold and cash included.
    [[nodiscard]] static std::map<std::string, int> PrizesHeld()
    {
        // Comparing the whole map before and after shows a payment made in the wrong type as well
        // as a wrong amount.
        std::map<std::string, int> held;
        for (const char* type : { "sonytv", "macbook", "lv", "samsung", "applepad", "dyson", "switch",
                 "philips", "gbp100ml", "rouge", "gold", "cash" })
            held[type] = DataManager::Instance().GetPiecesAmount(type);
        return held;
    }

    std::filesystem::path dataDir;
};

TEST_F(Tasks, DailyTask_PlayThenWinCompletesTodayOnce)
{
    StartRun("2027-03-10T10:00:00");
    Press("OnOpenEverydayTask");
    json daily = State()["tasks"]["EverydayTaskPanel"];
    EXPECT_EQ(daily["shown"], true);
    EXPECT_EQ(daily["playTaskBtn"]["interactable"], true);
    EXPECT_EQ(daily["trophyBtn"]["interactable"], false);
    Screenshot("daily-open");

    // Play disables both at once, and the next deal comes one second later.
    engine::Ref<UIManager> old(UIManager::Instance.get());
    Press("playTaskBtn");
    json state = State();
    EXPECT_EQ(state["tasks"]["EverydayTaskPanel"]["playTaskBtn"]["interactable"], false);
    EXPECT_EQ(state["tasks"]["EverydayTaskPanel"]["trophyBtn"]["interactable"], false);
    EXPECT_EQ(state["economy"]["IsEverydayTask"], true);
    int toReload = FramesUntil([&] { return !old.get(); }, kFps * 3);
    // One second is 60 frames, and 57 to 63 are accepted.
    EXPECT_NEAR(toReload, kFps, 3);
    ASSERT_GE(FramesUntil([] { return TableShown(); }, kFps * 5), 0);
    // Started but not yet won: neither playing nor the trophy is on offer.
    daily = DailyTask();
    EXPECT_EQ(daily["playTaskBtn"]["interactable"], false);
    EXPECT_EQ(daily["trophyBtn"]["interactable"], false);
    UIManager::Instance->EverydayTaskPanel->SetActive(false);

    Win();
    daily = DailyTask();
    EXPECT_EQ(daily["trophyBtn"]["interactable"], true);
    EXPECT_EQ(daily["playTaskBtn"]["interactable"], false);
    // Finished days are stored as a JSON array of local dates, so one win adds one entry for the
    // day the clock shows.
    EXPECT_EQ(State()["store"]["SO_EverydayTask_Key"], R"(["2027-03-10"])");
    Screenshot("daily-done");
    Press("EverydayTaskPanel/trophyBtn");
    json tip = State()["tip"];
    EXPECT_EQ(tip["shown"], true);
    // Matching a part of the message leaves the rest of its wording free to change.
    EXPECT_NE(tip["text"].get<std::string>().find("task is done"), std::string::npos) << tip.dump();

    // The next local day is open again: not done, and the run's started task completes it.
    Do({ { "op", "clock" }, { "local", "2027-03-11T09:00:00" } });
    daily = DailyTask();
    EXPECT_EQ(daily["trophyBtn"]["interactable"], false);
    EXPECT_EQ(daily["playTaskBtn"]["interactable"], false) << "the task was started in this run";

    // A clock set back to the finished day finds it done and offers no second play.
    Do({ { "op", "clock" }, { "local", "2027-03-10T12:00:00" } });
    daily = DailyTask();
    EXPECT_EQ(daily["trophyBtn"]["interactable"], true);
    EXPECT_EQ(daily["playTaskBtn"]["interactable"], false);
    Press("EverydayTaskPanel/OnCloseBtn");
    EXPECT_EQ(State()["panels"]["EverydayTaskPanel"], false);
}

TEST_F(Tasks, DailyTask_CompletedDatesSurviveARestart)
{
    StartRun("2027-03-10T10:00:00");
    Press("OnOpenEverydayTask");
    Press("playTaskBtn");
    // The old table has to go before the new one is awaited; otherwise the second wait would end
    // at once on the table being left, and the win would land on the wrong deal.
    ASSERT_GE(FramesUntil([] { return !TableShown(); }, kFps * 3), 0);
    ASSERT_GE(FramesUntil([] { return TableShown(); }, kFps * 5), 0);
    Win();
    Do({ { "op", "quit" } });

    // Back later the same day: done, and play is not offered.
    StartRun("2027-03-10T20:00:00");
    Press("OnOpenEverydayTask");
    json daily = State()["tasks"]["EverydayTaskPanel"];
    EXPECT_EQ(daily["trophyBtn"]["interactable"], true);
    EXPECT_EQ(daily["playTaskBtn"]["interactable"], false);
    Do({ { "op", "quit" } });

    // The next day in a new run: a new task to play.
    StartRun("2027-03-11T08:00:00");
    Press("OnOpenEverydayTask");
    daily = State()["tasks"]["EverydayTaskPanel"];
    EXPECT_EQ(daily["trophyBtn"]["interactable"], false);
    EXPECT_EQ(daily["playTaskBtn"]["interactable"], true);
}

TEST_F(Tasks, DailyTask_UnreadableDatesReadAsNoneAndPlayIsOffered)
{
    StartRun("2027-03-10T10:00:00", [&] {
        // Written before the scene is built, so the game meets it as something an earlier run
        // saved. The array is opened and not closed, which makes it invalid JSON; it has to count
        // as no finished days.
        Do({ { "op", "set_store" }, { "key", "SO_EverydayTask_Key" }, { "text", "[\"2027310\"" } });
    });
    Press("OnOpenEverydayTask");
    json daily = State()["tasks"]["EverydayTaskPanel"];
    EXPECT_EQ(daily["trophyBtn"]["interactable"], false);
    EXPECT_EQ(daily["playTaskBtn"]["interactable"], true);
}

TEST_F(Tasks, TaskPanel_ShowsProgressOncePerDeal)
{
    StartRun("2027-03-10T10:00:00");
    struct Case {
        int videos;
        int days;
        int cents;
        const char* cashText;
        const char* videoText;
        float videoSlider;
        const char* dayText;
        float daySlider;
    };
    // The goals are 100 videos and 7 days. Past the goal the video text keeps counting, 250/100,
    // while its slider stops at 1; the day text stops too, so 10 days read 7/7. Cash is stored in
    // cents and shown without trailing zeros: 12345 gives $123.45 and 250 gives $2.5.
    const Case cases[] = {
        { 0, 1, 0, "$0", "0/100", 0, "1/7", 1.0f / 7 },
        { 250, 10, 12345, "$123.45", "250/100", 1, "7/7", 1 },
        { 37, 3, 250, "$2.5", "37/100", 0.37f, "3/7", 3.0f / 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cashText);
        SetInt("SO_TotalVideoAd", c.videos);
        SetInt("SO_TotalDay", c.days);
        SetInt("SO_Cash", c.cents);
        // The panel takes its numbers once per deal, so each row needs a new one to be seen.
        NextDeal();
        Press("OnCashBtn");
        json task = State()["tasks"]["TaskPanel"];
        EXPECT_EQ(task["shown"], true);
        EXPECT_EQ(task["cashText"], c.cashText);
        EXPECT_EQ(task["videoText"], c.videoText);
        EXPECT_NEAR(task["videoSlider"].get<float>(), c.videoSlider, 1e-5);
        EXPECT_EQ(task["dayText"], c.dayText);
        EXPECT_NEAR(task["daySlider"].get<float>(), c.daySlider, 1e-5);
        EXPECT_EQ(task["tipShown"], false);
        if (c.videos == 250)
            Screenshot("task-panel");
        Press("TaskPanel/OnCloseBtn");
        EXPECT_EQ(State()["panels"]["TaskPanel"], false);

        // Within the same deal the panel keeps what it first showed.
        SetInt("SO_TotalVideoAd", c.videos + 1);
        // A fresh reading would be visible: the last row would turn from 37/100 and $2.5 into
        // 38/100 and $3.5.
        SetInt("SO_Cash", c.cents + 100);
        Press("OnCashBtn");
        task = State()["tasks"]["TaskPanel"];
        EXPECT_EQ(task["cashText"], c.cashText);
        EXPECT_EQ(task["videoText"], c.videoText);
        Press("TaskPanel/OnCloseBtn");
    }
}

TEST_F(Tasks, TaskPanel_CashOutMessageShowsForHalfASecond)
{
    StartRun("2027-03-10T10:00:00");
    Press("OnCashBtn");
    Press("OnCashOutBtn");
    EXPECT_EQ(State()["tasks"]["TaskPanel"]["tipShown"], true);
    Screenshot("task-message");
    // The two waits lie on either side of the half second: the message is still up at 0.4 and gone
    // at 0.55, while the panel itself stays open.
    Wait(0.4);
    EXPECT_EQ(State()["tasks"]["TaskPanel"]["tipShown"], true);
    Wait(0.15);
    EXPECT_EQ(State()["tasks"]["TaskPanel"]["tipShown"], false);
    EXPECT_EQ(State()["panels"]["TaskPanel"], true);
}

TEST_F(Tasks, CashOut_LabelsItemsGuideAndRecord)
{
    StartRun("2027-03-10T10:00:00");
    SetInt("SO_Gold", 1234);
    SetInt("SO_Cash", 250);
    SetInt("SO_GetAmazonTimes", 3);
    Press("OnGoldBtn");
    json state = State();
    json cashOut = state["cashOut"]["CashOutPanel"];
    EXPECT_EQ(cashOut["shown"], true);
    EXPECT_EQ(cashOut["gold"], json::array({ "(1234/5000000)" }));
    // Shown here in stored units, 250 of 100000, where the task panel writes the same balance as
    // $2.5.
    EXPECT_EQ(cashOut["cash"], json::array({ "(250/100000)" }));
    EXPECT_EQ(cashOut["amazon"], json::array({ "(3/100)" }));
    // The guide is marked as seen when it opens, before either bubble is dismissed, so quitting at
    // this point still keeps it from showing in the next run.
    EXPECT_EQ(state["store"]["SO_GuideCashOut_Key"], 1);

    // The guide's first bubble at its mark, then the second, then gone for good.
    json guide = state["cashOut"]["GuideCashOutPanel"];
    EXPECT_EQ(guide["shown"], true);
    EXPECT_EQ(guide["guide1"], true);
    EXPECT_EQ(guide["guide2"], false);
    EXPECT_EQ(guide["guide1At"], guide["gt1"]);
    Screenshot("cashout-guide1");
    Press("GuideCashOutPanel/OnNextBtn");
    guide = State()["cashOut"]["GuideCashOutPanel"];
    EXPECT_EQ(guide["guide1"], false);
    EXPECT_EQ(guide["guide2"], true);
    EXPECT_EQ(guide["guide2At"], guide["gt2"]);
    Screenshot("cashout-guide2");
    Press("GuideCashOutPanel/OnNextBtn");
    // One frame lets the removal take effect. A panel that was removed reads as null in the
    // snapshot, while one that is merely hidden reads as false.
    Frames(1);
    state = State();
    EXPECT_TRUE(state["panels"]["GuideCashOutPanel"].is_null());
    EXPECT_TRUE(state["cashOut"]["GuideCashOutPanel"].is_null());
    Screenshot("cashout");

    // Every item shows the message for half a second.
    for (const char* item : { "GoldItem", "CashItem", "AmazonItem" }) {
        SCOPED_TRACE(item);
        Press(item);
        EXPECT_EQ(State()["cashOut"]["CashOutPanel"]["tipShown"], true);
        Wait(0.55);
        EXPECT_EQ(State()["cashOut"]["CashOutPanel"]["tipShown"], false);
    }

    // The record: back returns to the cash-out panel, close leaves both.
    Press("OnRecordBtn");
    EXPECT_EQ(State()["panels"]["RecordPanel"], true);
    Screenshot("record");
    Press("RecordPanel/OnBackBtn");
    json panels = State()["panels"];
    EXPECT_EQ(panels["RecordPanel"], false);
    EXPECT_EQ(panels["CashOutPanel"], true);
    Press("OnRecordBtn");
    Press("RecordPanel/OnCloseBtn");
    panels = State()["panels"];
    EXPECT_EQ(panels["RecordPanel"], false);
    EXPECT_EQ(panels["CashOutPanel"], false);

    // Balances past the goals are shown as they are, at every showing.
    SetInt("SO_Gold", 7000000);
    SetInt("SO_Cash", 250000);
    SetInt("SO_GetAmazonTimes", 150);
    // This button opens the same panel as OnGoldBtn, and the labels are read from the store again,
    // unlike the task panel's within one deal.
    Press("OnAmazonBtn");
    cashOut = State()["cashOut"]["CashOutPanel"];
    EXPECT_EQ(cashOut["gold"], json::array({ "(7000000/5000000)" }));
    EXPECT_EQ(cashOut["cash"], json::array({ "(250000/100000)" }));
    EXPECT_EQ(cashOut["amazon"], json::array({ "(150/100)" }));
}

TEST_F(Tasks, CashOut_GuideIsNotShownAgainOnTheNextRun)
{
    StartRun("2027-03-10T10:00:00");
    Press("OnGoldBtn");
    EXPECT_EQ(State()["panels"]["GuideCashOutPanel"], true);
    Do({ { "op", "quit" } });

    StartRun("2027-03-10T11:00:00");
    Press("OnGoldBtn");
    json panels = State()["panels"];
    EXPECT_EQ(panels["CashOutPanel"], true);
    // False rather than null: the new run has the guide panel again, but it stays hidden.
    EXPECT_EQ(panels["GuideCashOutPanel"], false);
    // Nothing lies over the cash-out panel's buttons.
    EXPECT_EQ(Press("OnRecordBtn")["hit"], "OnRecordBtn");
}

TEST_F(Tasks, Balloon_FliesItsLegsWithTheSameTimesOnEveryLap)
{
    StartRun("2027-03-10T10:00:00");
    // The count starts where StartRun returns, at the first frame of the table, and the launch is
    // expected three seconds later, give or take 3 frames.
    int toLaunch = FramesUntil([] { return BalloonFlying(); }, kFps * 10);
    ASSERT_GE(toLaunch, 0);
    EXPECT_NEAR(toLaunch, kFps * 3, 3) << "a few seconds after the table";
    BalluteButtonPanel* balloon = Balloon();
    ASSERT_TRUE(balloon);

    // Every frame: the leg the balloon is on, and the whole balloon inside the canvas.
    std::vector<std::pair<int, int>> legStarts; // leg, frame
    int frame = 0;
    // No leg has this number, so the first look already records leg 0 as a start.
    int lastLeg = -1;
    bool inside = true;
    // Serves as both stop condition and recorder: each call notes a change of leg and advances the
    // frame count. It ends at the start of lap 4, or at once if the balloon is gone, in which case
    // too few legs are found below.
    auto watch = [&] {
        BalluteButtonPanel* b = Balloon();
        if (!b || !b->btn)
            return true;
        engine::Vec3 at = b->btn->transform().LocalPosition();
        // The canvas reaches 540 and 960 from its centre, and the balloon 95 and 130 from its own.
        // Its centre may therefore go no further than 445 sideways and 830 up or down.
        if (std::abs(at.x) + 95 > 540 || std::abs(at.y) + 130 > 960)
            inside = false;
        if (b->Leg() != lastLeg) {
            lastLeg = b->Leg();
            legStarts.emplace_back(lastLeg, frame);
        }
        ++frame;
        return b->Lap() == 4;
    };
    ASSERT_GE(FramesUntil(watch, kFps * 200), 0);
    EXPECT_TRUE(inside);

    float first = balloon->FirstDuration();
    EXPECT_GE(first, BalluteButtonPanel::kFirstLegMin);
    EXPECT_LE(first, BalluteButtonPanel::kFirstLegMax);
    // One opening leg, three laps of six legs, and the first leg of lap 4, whose start gives the
    // last of the 18 its end: 1 + 18 + 1 = 20.
    ASSERT_GE(legStarts.size(), 2u + 18u);
    EXPECT_EQ(legStarts[0].first, 0);
    EXPECT_NEAR(legStarts[1].second - legStarts[0].second, first * kFps, 2.5);
    const auto& durations = balloon->Durations();
    // Starts after the opening leg, which is flown once and has its own duration. A leg's length
    // is the gap to the next start, so the last recorded entry cannot be measured.
    for (size_t i = 1; i + 1 < legStarts.size() && i <= 18; ++i) {
        int leg = legStarts[i].first;
        SCOPED_TRACE("leg " + std::to_string(leg) + " of lap " + std::to_string((i - 1) / 6 + 1));
        // Legs 1 to 6 repeat: i = 6 is leg 6 of lap 1, and i = 7 is leg 1 of lap 2.
        EXPECT_EQ(leg, static_cast<int>((i - 1) % 6) + 1);
        // The same six durations are used for each lap, which is what proves that the times do not
        // change between laps.
        float seconds = durations[static_cast<size_t>(leg - 1)];
        EXPECT_GE(seconds, BalluteButtonPanel::kLegMin);
        EXPECT_LE(seconds, BalluteButtonPanel::kLegMax);
        EXPECT_NEAR(legStarts[i + 1].second - legStarts[i].second, seconds * kFps, 2.5);
    }
    Screenshot("balloon-flight");
}

TEST_F(Tasks, Balloon_TouchOpensTheRewardAndAnEarnedVideoPaysOnePiece)
{
    StartRun("2027-03-10T10:00:00");
    ASSERT_GE(FramesUntil([] { return BalloonFlying(); }, kFps * 10), 0);
    Wait(2);
    Press("BalluteButtonPanel/btn");
    Frames(1);
    json state = State();
    EXPECT_EQ(state["store"]["SO_Touch_Ballute_Key"], 1);
    EXPECT_TRUE(state["balloon"]["BalluteButtonPanel"]["btn"].is_null());
    EXPECT_EQ(state["panels"]["BallutePanel"], true);
    Screenshot("balloon-reward");
    EXPECT_EQ(Try({ { "op", "press" }, { "button", "BalluteButtonPanel/btn" } })["ok"], false)
        << "the balloon is gone for good";

    // Both are read before the video is asked for, so they are the balances and the request count
    // that one reward is measured against.
    std::map<std::string, int> held = PrizesHeld();
    int requests = State()["ads"]["rewardedRequests"];
    Press("BallutePanel/OnOpenAD");
    Frames(2);
    // A second press while the video plays asks for no second video.
    Try({ { "op", "press" }, { "button", "BallutePanel/OnOpenAD" } });
    // The reward panel goes away once the prize is paid, so its reference reading null marks the
    // end of the video.
    ASSERT_GE(FramesUntil([] { return !UIManager::Instance->BallutePanel.get(); }, kFps * 10), 0);
    ASSERT_TRUE(DataManager::Instance().lastPiecesItem);
    // Copied, so a later draw could not change the prize the expected amounts are built from.
    const PiecesItem prize = *DataManager::Instance().lastPiecesItem;
    std::map<std::string, int> expected = held;
    // The condition covers both tests: a type held at zero pays prize.first unless that is -1, and
    // in the other cases prize.num is paid.
    expected[prize.type] += held[prize.type] == 0 && prize.first != -1 ? prize.first : prize.num;
    EXPECT_EQ(PrizesHeld(), expected) << "one draw of " << prize.type;
    // Time enough for a second video to play and pay if the repeated press had been accepted; the
    // prizes and the request count must stay as they are.
    Wait(5);
    state = State();
    EXPECT_EQ(PrizesHeld(), expected);
    EXPECT_EQ(state["ads"]["rewardedRequests"], requests + 1);
    EXPECT_TRUE(state["panels"]["BallutePanel"].is_null());

    // The next deal has its own balloon.
    NextDeal();
    EXPECT_GE(FramesUntil([] { return BalloonFlying(); }, kFps * 10), 0);
}

TEST_F(Tasks, Balloon_AnUnearnedVideoLeavesTheRewardOpen)
{
    StartRun("2027-03-10T10:00:00");
    ASSERT_GE(FramesUntil([] { return BalloonFlying(); }, kFps * 10), 0);
    Press("BalluteButtonPanel/btn");
    // StartRun set videos to be earned, so this has to come after it and before the reward is
    // opened.
    Do({ { "op", "ads" }, { "rewarded", "skip" } });
    std::map<std::string, int> held = PrizesHeld();
    Press("BallutePanel/OnOpenAD");
    Wait(4);
    json state = State();
    EXPECT_EQ(state["panels"]["BallutePanel"], true);
    // The panel is open and no longer waiting, so a skipped video does not leave the offer stuck.
    EXPECT_EQ(state["balloon"]["BallutePanel"]["waiting"], false);
    EXPECT_EQ(PrizesHeld(), held);

    // Closing without an earned video removes the panel for good, hence the null, and pays
    // nothing.
    Press("BallutePanel/OnCloseBtn");
    Frames(1);
    EXPECT_TRUE(State()["panels"]["BallutePanel"].is_null());
    EXPECT_EQ(PrizesHeld(), held);
}
